// The clipboard reader against owners it stops reading before they are done: a copy larger
// than it keeps, an answer that comes after it gave up, and owners that never answer. Each
// owner must be left able to serve the next program. Runs on its own Xvfb (see
// tests/CMakeLists.txt), with no other reader of the clipboard.

#include "Platform/Linux/X11Connection.h"
#include "Platform/Linux/X11SelectionReader.h"
#include "Platform/Linux/X11TransferDrain.h"
#include "fakes/ClipboardOwnerProcess.h"
#include "fakes/StallMeter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <xcb/xcb.h>

namespace {

// The readers' requestor windows on the display now: input-only windows of one pixel just off
// the screen's corner, which nothing else here makes.
int readerWindowCount()
{
    xcb_connection_t *c = applicationX11Connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!tree)
        return -1;
    const xcb_window_t *children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    QList<xcb_get_geometry_cookie_t> geometries;
    QList<xcb_get_window_attributes_cookie_t> attributes;
    for (int i = 0; i < count; ++i) {
        geometries.append(xcb_get_geometry(c, children[i]));
        attributes.append(xcb_get_window_attributes(c, children[i]));
    }
    std::free(tree);
    int found = 0;
    for (int i = 0; i < count; ++i) {
        xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, geometries[i], nullptr);
        xcb_get_window_attributes_reply_t *a = xcb_get_window_attributes_reply(c, attributes[i], nullptr);
        if (g && a && a->_class == XCB_WINDOW_CLASS_INPUT_ONLY && g->x == -1 && g->y == -1 && g->width == 1
            && g->height == 1)
            ++found;
        std::free(g);
        std::free(a);
    }
    return found;
}

bool clipboardHasOwner()
{
    xcb_connection_t *c = applicationX11Connection();
    xcb_get_selection_owner_reply_t *reply = xcb_get_selection_owner_reply(
        c, xcb_get_selection_owner(c, internX11Atom(c, "CLIPBOARD")), nullptr);
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
}

// The bytes a flooding owner has sent so far, from the last "sent BYTES" it printed.
qint64 sentByOwner(QProcess &owner, qint64 known)
{
    while (owner.canReadLine()) {
        const QByteArray line = owner.readLine().trimmed();
        if (line.startsWith("sent "))
            known = line.mid(5).toLongLong();
    }
    return known;
}

// Waits until owner has sent nothing more for quietMs, or at most timeoutMs; returns what it
// sent, known when it printed nothing more.
qint64 sentOnceStill(QProcess &owner, int quietMs, int timeoutMs, qint64 known = 0)
{
    qint64 sent = sentByOwner(owner, known);
    QElapsedTimer waited;
    waited.start();
    QElapsedTimer still;
    still.start();
    while (still.elapsed() < quietMs && waited.elapsed() < timeoutMs) {
        QTest::qWait(100);
        const qint64 now = sentByOwner(owner, sent);
        if (now != sent) {
            sent = now;
            still.restart();
        }
    }
    return sent;
}

constexpr qint64 MiB = 1024 * 1024;
constexpr qint64 kFloodChunk = 256 * 1024;  // about: clipboard_owner's flood sends 32 bytes less

} // namespace

class TestX11SelectionDrain : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_owner;

    // Another process takes the clipboard (see clipboard_owner for the arguments).
    bool startOwner(const QStringList &arguments)
    {
        m_owner = startClipboardOwner(arguments);
        return m_owner != nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs the xcb platform (run through CTest, which starts an Xvfb)");
    }

    void cleanup()
    {
        if (m_owner) {
            m_owner->kill();
            m_owner->waitForFinished(5000);
            m_owner.reset();
        }
    }

    // A copy larger than the reader keeps, from an owner that serves one request at a time and
    // waits for ever for each transfer to end (as xclip does): the reader takes what it keeps
    // and sees the rest through unread, at the owner's pace and off the main thread, and keeps
    // its window until the owner has sent its last chunk; the next program gets the whole copy.
    void aLargeCopyIsLeftWholeForTheNextPaste_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<qint64>("size");
        QTest::newRow("40 MiB of text") << "UTF8_STRING" << qint64(40) * 1024 * 1024;
        // xclip announces no size: all but the 32 MiB read is drained, past the 64 MiB that an
        // owner gets beyond what it announced.
        QTest::newRow("100 MiB of text") << "UTF8_STRING" << qint64(100) * 1024 * 1024;
        QTest::newRow("a 90 MiB picture") << "image/png" << qint64(90) * 1024 * 1024;
    }

    void aLargeCopyIsLeftWholeForTheNextPaste()
    {
        QFETCH(QString, target);
        QFETCH(qint64, size);
        const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
        QVERIFY2(!xclip.isEmpty(), "needs xclip");
        QByteArray copy(size, 'w');
        for (qsizetype i = 7; i < copy.size(); i += 8)
            copy[i] = i % 1000 == 7 ? '\n' : ' ';
        const bool picture = target == QLatin1String("image/png");
        if (picture)
            copy.replace(0, 8, QByteArray("\x89PNG\r\n\x1a\n", 8));
        const QString path = m_dir.filePath(QStringLiteral("large"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(copy) == copy.size());
        }

        auto reader = X11SelectionReader::create();
        QVERIFY(reader);
        QSignalSpy read(reader.get(), &X11SelectionReader::snapshotRead);
        QProcess owner;
        owner.setStandardOutputFile(QProcess::nullDevice());
        owner.setStandardErrorFile(QProcess::nullDevice());
        // -quiet keeps it in the foreground, for the test to end it.
        owner.start(xclip, {"-quiet", "-selection", "clipboard", "-t", target, "-i", path});
        QVERIFY(owner.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(clipboardHasOwner(), 10000);
        StallMeter meter;
        meter.start();
        QElapsedTimer reading;
        reading.start();
        reader->request(1);
        QVERIFY(read.wait(20000));
        // Measured before the wait for the drain below, whose look at the windows is a round
        // trip of this thread to an X server busy with the drain. A main thread that waited for
        // the read would wait about as long as the read took; a loaded machine leaves it
        // unscheduled for a while too, so the bound grows with the read's own time.
        const qint64 worst = meter.worstMs();
        const qint64 allowed = std::max<qint64>(1000, reading.elapsed() / 2);
        QVERIFY2(worst < allowed, qPrintable(QStringLiteral("the main thread waited %1 ms of the read's %2 ms")
                                                 .arg(worst).arg(reading.elapsed())));
        const auto snapshot = read.first().at(1).value<ClipboardSnapshot>();
        if (picture) {
            QVERIFY(snapshot.formats.contains(target));
            QVERIFY(snapshot.png.isEmpty());  // beyond the reader's limit
        } else {
            QCOMPARE(snapshot.text.size(), 32 * 1024 * 1024);  // cut at the reader's limit
        }
        QTRY_COMPARE_WITH_TIMEOUT(readerWindowCount(), 0, 20000);

        QProcess paste;
        paste.start(xclip, {"-o", "-selection", "clipboard", "-t", target});
        const bool pasted = paste.waitForFinished(30000);
        if (!pasted) {
            paste.kill();
            paste.waitForFinished();
        }
        owner.kill();
        owner.waitForFinished();
        QVERIFY2(pasted, "the owner never served the next paste");
        const QByteArray got = paste.readAllStandardOutput();
        QCOMPARE(got.size(), copy.size());
        QVERIFY(got == copy);
    }

    // An owner that answers after the reader gave up on it writes to a window that still
    // exists: with Xlib's default error handler it would die of the error, and the copy with it.
    // An answer in full is cleaned up and its window goes; an incremental one is drained.
    void aLateAnswerFindsItsWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("incremental");
        QTest::newRow("in full") << QStringList{"text/plain=answered late", "--late=*"} << false;
        QTest::newRow("incremental") << QStringList{"text/plain=answered late", "--late=*", "--trickle=*"} << true;
    }

    void aLateAnswerFindsItsWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, incremental);
        X11SelectionReader::Limits limits;
        limits.patientAnswerTimeoutMs = 1000;
        auto reader = X11SelectionReader::create(limits);
        QVERIFY(reader);
        QVERIFY(startOwner(arguments));
        QSignalSpy read(reader.get(), &X11SelectionReader::snapshotRead);
        reader->request(1);
        QVERIFY(read.wait(5000));
        QVERIFY(read.first().at(1).value<ClipboardSnapshot>().formats.isEmpty());  // nothing came in time
        // The answer comes 1.5 s after the question.
        QTest::qWait(incremental ? 1500 : 1000);
        const QByteArray said = m_owner->readAll();
        QVERIFY2(!said.contains("x error"), said.constData());
        QCOMPARE(m_owner->state(), QProcess::Running);
        if (incremental) {
            // Each chunk taken asks for the next (one every 100 ms), for as long as it runs.
            QVERIFY2(said.count("chunk") >= 3, said.constData());
            QCOMPARE(readerWindowCount(), 1);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(readerWindowCount(), 0, 5000);
        }
    }

    // Copies given up on one after another keep no more windows than the bound, and none once
    // their owner has been silent long enough.
    void abandonedCopiesKeepFewWindows()
    {
        X11SelectionReader::Limits limits;
        limits.patientAnswerTimeoutMs = 100;
        limits.answerTimeoutMs = 100;
        limits.drainWindows = 3;
        limits.drainQuietMs = 3000;
        auto reader = X11SelectionReader::create(limits);
        QVERIFY(reader);
        QVERIFY(startOwner({"--deaf", "text/plain=never sent"}));
        QSignalSpy read(reader.get(), &X11SelectionReader::snapshotRead);
        for (quint64 copy = 1; copy <= 8; ++copy) {
            reader->request(copy);
            QVERIFY(read.wait(5000));
        }
        // The server may not yet have carried out the reader's last requests: another client's.
        QTRY_COMPARE_WITH_TIMEOUT(readerWindowCount(), 3, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(readerWindowCount(), 0, 5000);
    }

    // An owner that never ends an incremental transfer, sending each chunk as soon as the last
    // is taken, is drained only as far as its budget goes: what it announced and the reader
    // did not read, plus 64 MiB; then the window goes, although the owner never fell silent.
    void aDrainEndsAtItsBudget()
    {
        auto reader = X11SelectionReader::create();
        QVERIFY(reader);
        const qint64 announced = 40 * MiB;
        QVERIFY(startOwner({"text/plain=x", "--flood=text/*", "--flood=UTF8_STRING",
                            "--announce=" + QString::number(announced)}));
        QSignalSpy read(reader.get(), &X11SelectionReader::snapshotRead);
        reader->request(1);
        QVERIFY(read.wait(30000));
        // The text the reader keeps (32 MiB, unless the owner's pace cut it short); the rest
        // is the drain's.
        const qint64 kept = read.first().at(1).value<ClipboardSnapshot>().text.size();
        QVERIFY(kept > 0);
        QTRY_COMPARE_WITH_TIMEOUT(readerWindowCount(), 0, 60000);
        const qint64 drained = sentOnceStill(*m_owner, 1000, 10000) - kept;
        const qint64 budget = announced - kept + 64 * MiB;
        // The rest of the chunk the reader cut, the chunk that crossed the budget, and the one
        // sent to the window as it went.
        QVERIFY2(drained >= announced - kept && drained <= budget + 3 * kFloodChunk,
                 qPrintable(QStringLiteral("drained %1 bytes").arg(drained)));
        QCOMPARE(m_owner->state(), QProcess::Running);
    }

    // All windows together drain at most 256 MiB a minute: owners that flood them, announcing
    // no size (each window may take 256 MiB alone), are left waiting on their next chunk once
    // the minute's budget is spent, their windows kept for the next minute.
    void allDrainsShareABudgetAMinute()
    {
        auto reader = X11SelectionReader::create();
        QVERIFY(reader);
        QVERIFY(startOwner({"text/plain=x", "--flood=text/*", "--flood=UTF8_STRING"}));
        QSignalSpy read(reader.get(), &X11SelectionReader::snapshotRead);
        qint64 kept = 0;
        for (quint64 copy = 1; copy <= 3; ++copy) {
            reader->request(copy);
            QVERIFY(read.wait(30000));
            kept += read.last().at(1).value<ClipboardSnapshot>().text.size();
        }
        // Going on at full speed, three windows would drain 768 MiB before their own budgets.
        const qint64 drained = sentOnceStill(*m_owner, 2000, 45000) - kept;
        // The rest of each chunk the reader cut, one chunk over the budget at most, and one
        // waiting in each window.
        QVERIFY2(drained <= 256 * MiB + 7 * kFloodChunk,
                 qPrintable(QStringLiteral("drained %1 MiB").arg(drained / MiB)));
        QCOMPARE(readerWindowCount(), 3);
    }

    // A window whose chunk waits for the shared budget is taken on when the next period
    // begins, not released as silent, and goes once its own budget is drained.
    void aWaitingDrainGoesOnInTheNextPeriod()
    {
        X11SelectionReader::Limits limits;
        limits.drainBytesPerPeriod = 16 * MiB;
        // The wait for a period is longer than the silence that releases a window, and that
        // silence long enough for a starved owner's next chunk.
        limits.drainPeriodMs = 4000;
        limits.drainMaxBytes = 40 * MiB;
        limits.drainQuietMs = 2500;
        auto reader = X11SelectionReader::create(limits);
        QVERIFY(reader);
        QVERIFY(startOwner({"text/plain=x", "--flood=text/*", "--flood=UTF8_STRING"}));
        QSignalSpy read(reader.get(), &X11SelectionReader::snapshotRead);
        QElapsedTimer clock;
        clock.start();
        reader->request(1);
        QVERIFY(read.wait(30000));
        const qint64 kept = read.first().at(1).value<ClipboardSnapshot>().text.size();
        QTRY_COMPARE_WITH_TIMEOUT(readerWindowCount(), 0, 30000);
        // Two periods' budgets were spent before the third took the window to its own.
        QVERIFY2(clock.elapsed() >= 2 * limits.drainPeriodMs, qPrintable(QString::number(clock.elapsed())));
        const qint64 drained = sentOnceStill(*m_owner, 1000, 10000) - kept;
        QVERIFY2(drained >= limits.drainMaxBytes && drained <= limits.drainMaxBytes + 3 * kFloodChunk,
                 qPrintable(QStringLiteral("drained %1 bytes").arg(drained)));
    }

    // A chunk whose notice the connection read while waiting for a reply (a thread left
    // unscheduled meanwhile reads both at once) is no longer reported by the socket: the drain
    // must look at what the connection holds before it calls the owner silent.
    void silenceIsJudgedAfterWhatCameIsRead()
    {
        QVERIFY(startOwner({"text/plain=x", "--flood=UTF8_STRING"}));
        xcb_connection_t *c = xcb_connect(nullptr, nullptr);
        QVERIFY(c && !xcb_connection_has_error(c));
        const auto disconnect = qScopeGuard([c] { xcb_disconnect(c); });
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const xcb_window_t window = xcb_generate_id(c);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, 0, window, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                          XCB_CW_EVENT_MASK, &mask);
        const xcb_atom_t property = internX11Atom(c, "VOREL_TEST_DRAIN");
        const xcb_atom_t incr = internX11Atom(c, "INCR");
        xcb_convert_selection(c, window, internX11Atom(c, "CLIPBOARD"), internX11Atom(c, "UTF8_STRING"), property,
                              XCB_CURRENT_TIME);
        xcb_flush(c);
        // The owner's incremental answer, started here: deleting its announcement asks for
        // the first chunk.
        bool answered = false;
        while (xcb_generic_event_t *e = xcb_wait_for_event(c)) {
            answered = (e->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
            std::free(e);
            if (answered)
                break;
        }
        QVERIFY(answered);
        xcb_delete_property(c, window, property);
        xcb_flush(c);
        qint64 sent = 0;
        QTRY_VERIFY_WITH_TIMEOUT((sent = sentByOwner(*m_owner, sent)) > 0, 10000);
        // The first chunk's notice, read into the connection's queue by a round trip.
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

        X11TransferDrain::Bounds bounds;
        // Long enough for a starved owner's next chunk: the drain looks at the queue when
        // this silence ends.
        bounds.quietMs = 2500;
        bounds.maxBytes = 4 * MiB;
        X11TransferDrain drain(c, incr, bounds);
        drain.adopt(window, property, X11TransferDrain::Stage::Incremental);
        // Going on, it drains its budget and lets the window go.
        QTRY_COMPARE_WITH_TIMEOUT(drain.windowCount(), 0, 30000);
        sent = sentOnceStill(*m_owner, 1000, 10000, sent);
        QVERIFY2(sent >= bounds.maxBytes, qPrintable(QStringLiteral("sent %1 bytes").arg(sent)));
    }

    // An owner that serves one request at a time and works 1.5 s on a large copy before it
    // answers (as a Qt program under load does): the reader waits for that answer rather than
    // giving up and asking for the text again in another format, which would queue behind it,
    // hand the late answers to the drain and make the owner send the copy several times over.
    // The copy is read, and a program pasting meanwhile waits for the reader's turn only.
    void aSlowFirstAnswerIsReadAndHoldsUpNoPaste()
    {
        const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
        if (xclip.isEmpty())
            QSKIP("needs xclip");
        // Smaller than the text the reader keeps, and than the X server's largest request, so
        // that the owner sends it in one property: Qt gives up on an incremental transfer whose
        // chunk is not taken within 5 s, which a starved machine can miss, and the paste then
        // waits for ever.
        const qint64 size = 15 * MiB;
        QByteArray copy(size, 't');
        for (qsizetype i = 9; i < copy.size(); i += 10)
            copy[i] = ' ';
        const QString path = m_dir.filePath(QStringLiteral("slow"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(copy) == copy.size());
        }
        copy.clear();
        QVERIFY(startOwner({"text/plain=@" + path, "--busy=1500"}));
        const auto paste = [&xclip]() -> qint64 {
            QProcess p;
            p.start(xclip, {"-o", "-selection", "clipboard", "-t", "UTF8_STRING"});
            const bool done = p.waitForFinished(60000);
            if (!done) {
                p.kill();
                p.waitForFinished();
            }
            return done ? p.readAllStandardOutput().size() : -1;
        };
        // The paste on its own, as the machine runs now.
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(paste(), size);
        const qint64 alone = clock.elapsed();
        m_owner->readAll();

        auto reader = X11SelectionReader::create();
        QVERIFY(reader);
        QSignalSpy read(reader.get(), &X11SelectionReader::snapshotRead);
        reader->request(1);
        // Pasted while the owner works on the reader's request for the text.
        QElapsedTimer asked;
        asked.start();
        QByteArray said;
        while (!said.contains("asked UTF8_STRING") && !said.contains("asked text/") && asked.elapsed() < 10000) {
            m_owner->waitForReadyRead(50);
            said += m_owner->readAll();
        }
        clock.restart();
        QCOMPARE(paste(), size);
        const qint64 beside = clock.elapsed();
        QVERIFY(read.count() == 1 || read.wait(30000));
        QCOMPARE(read.first().at(1).value<ClipboardSnapshot>().text.size(), size);
        // The owner's work for the reader comes first (1.5 s), and its transfer runs beside
        // the paste's, at most as long again on a machine short of processors. Asked again for
        // the text in more formats, it worked 1.5 s more for each and sent the copy over again.
        QVERIFY2(beside <= 2 * alone + 1500,
                 qPrintable(QStringLiteral("pasted in %1 ms beside the reader, %2 ms alone").arg(beside).arg(alone)));
    }
};

QTEST_MAIN(TestX11SelectionDrain)
#include "tst_x11_selection_drain.moc"
