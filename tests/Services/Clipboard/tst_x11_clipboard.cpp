// The clipboard watch against a real X clipboard: another process owns the clipboard with the
// formats a program (or a password manager) would set, and the service reads it through
// QClipboard on xcb. Runs on its own Xvfb (see tests/CMakeLists.txt).

#include "Core/DebugTrace.h"
#include "Platform/Linux/QtPasteboard.h"
#include "Platform/Linux/ThemeFileIcons.h"
#include "fakes/ClipboardOwnerProcess.h"
#include "fakes/ClipboardRig.h"
#include "fakes/StallMeter.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <sys/stat.h>

namespace {

QStringList g_messages;

void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_messages.append(message);
}

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header claims width × height pixels and whose data is one empty chunk.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    const auto chunk = [](const char *type, const QByteArray &body) {
        QByteArray out(4, 0);
        qToBigEndian(quint32(body.size()), out.data());
        const QByteArray typed = QByteArray(type) + body;
        QByteArray crc(4, 0);
        qToBigEndian(crc32(typed), crc.data());
        return out + typed + crc;
    };
    QByteArray header(13, 0);
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 8;  // bit depth
    header[9] = 6;  // RGBA
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", QByteArray())
        + chunk("IEND", QByteArray());
}

// A picture bomb: a small PNG of width × height pixels of one colour, which decodes to
// width × height × 4 bytes.
QByteArray bombPng(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(20, 120, 140));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

class TestX11Clipboard : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QtPasteboard *m_pasteboard = nullptr;
    ThemeFileIcons m_icons;
    FakeWorkspace m_workspace;
    std::unique_ptr<ClipboardRig> m_rig;  // for its settings and bus
    std::unique_ptr<ClipboardService> m_service;
    std::unique_ptr<QProcess> m_owner;
    std::vector<std::unique_ptr<QProcess>> m_previousOwners;
    QStringList m_asked;  // what the current owner was asked for

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return {};
        return path;
    }

    // Another process takes the clipboard (see clipboard_owner for the options); the previous
    // owner goes unless keepPrevious.
    bool startOwner(const QStringList &arguments, bool keepPrevious = false)
    {
        if (keepPrevious && m_owner)
            m_previousOwners.push_back(std::move(m_owner));
        stopOwner();
        m_owner = startClipboardOwner(arguments);
        return m_owner != nullptr;
    }

    // Waits until the pasteboard has announced a change since `before` and no read is under
    // way (a read of a previous owner may be announced first), then polls.
    bool announcedSince(qint64 before, int timeoutMs = 30000)
    {
        QElapsedTimer waited;
        waited.start();
        while ((m_pasteboard->changeCount() == before || m_pasteboard->isReading()) && waited.elapsed() < timeoutMs)
            QTest::qWait(20);
        m_service->poll();
        return m_pasteboard->changeCount() != before;
    }

    // Another process copies; returns once our clipboard has seen the change and the watch
    // has polled. A meter starts once the owner holds the clipboard: the test's own wait for
    // the owner's process to start blocks the main thread, the island's never does.
    bool copyFromAnotherProcess(const QStringList &arguments, StallMeter *meter = nullptr)
    {
        const qint64 before = m_pasteboard->changeCount();
        if (!startOwner(arguments))
            return false;
        if (meter)
            meter->start();
        return announcedSince(before);
    }

    // The formats the current owner has been asked for so far, in order.
    QStringList askedOfOwner()
    {
        while (m_owner->canReadLine()) {
            const QByteArray line = m_owner->readLine().trimmed();
            if (line.startsWith("asked "))
                m_asked.append(QString::fromLatin1(line.mid(6)));
        }
        return m_asked;
    }

    bool ownerIsAskedFor(const QString &format, int timeoutMs = 10000)
    {
        QElapsedTimer waited;
        waited.start();
        while (!askedOfOwner().contains(format) && waited.elapsed() < timeoutMs)
            QTest::qWait(50);
        return m_asked.contains(format);
    }

    void stopOwner()
    {
        m_asked.clear();
        if (!m_owner)
            return;
        const qint64 before = m_pasteboard->changeCount();
        m_owner->terminate();
        m_owner->waitForFinished(5000);
        m_owner.reset();
        // The clipboard it leaves empty is a change of its own, read and announced a moment
        // later: seen here, it is never taken for the next owner's copy. An owner that had
        // lost the clipboard already leaves no change.
        QElapsedTimer waited;
        waited.start();
        while ((m_pasteboard->changeCount() == before || m_pasteboard->isReading()) && waited.elapsed() < 2000)
            QTest::qWait(20);
    }

    void verifyNothingRecorded(const QByteArray &secret)
    {
        QVERIFY(m_service->entries().isEmpty());
        QVERIFY(m_rig->events.isEmpty());
        for (const QString &message : std::as_const(g_messages))
            QVERIFY2(!message.contains(QString::fromUtf8(secret)), "a message carried the copy");
        QFile trace(DebugTrace::path());
        if (trace.open(QIODevice::ReadOnly))
            QVERIFY(!trace.readAll().contains(secret));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs the xcb platform (run through CTest, which starts an Xvfb)");
        DebugTrace::setPath(m_dir.filePath("trace.log"));
        qInstallMessageHandler(captureMessage);
        m_pasteboard = new QtPasteboard(this);
    }

    void init()
    {
        g_messages.clear();
        m_rig = std::make_unique<ClipboardRig>();
        m_rig->settings.setClipboardHistoryLimit(50);
        m_service = std::make_unique<ClipboardService>(
            m_rig->bus, m_rig->settings, m_rig->scheduler,
            ClipboardPlatform{*m_pasteboard, m_icons, m_workspace, QDir::homePath(), m_dir.path()});
    }

    void cleanup()
    {
        stopOwner();
        for (auto &owner : m_previousOwners) {
            owner->terminate();
            owner->waitForFinished(5000);
        }
        m_previousOwners.clear();
        m_service.reset();
        m_rig.reset();
    }

    void cleanupTestCase() { qInstallMessageHandler(nullptr); }

    void copiesOfEachKind_data()
    {
        QTest::addColumn<QStringList>("formats");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("link") << QStringList{"text/plain=https://www.example.com/notes"} << "link" << "example.com";
        QTest::newRow("colour") << QStringList{"text/plain=#FF8800"} << "color" << "#FF8800";
        QTest::newRow("code") << QStringList{"text/plain=123 456"} << "otp" << "123456";
        QTest::newRow("invalid UTF-8") << QStringList{"text/plain=@" + file("bad.txt", "ab\xff\xfe cd")}
                                       << "text" << QString("ab\ufffd\ufffd cd");
        QTest::newRow("a remote URL is no file")
            << QStringList{"text/uri-list=https://example.com/a\r\n", "text/plain=https://example.com/a"}
            << "link" << "example.com";
        QTest::newRow("a local file") << QStringList{"text/uri-list=file:///etc/hosts\r\n"} << "file" << "hosts";
    }

    void copiesOfEachKind()
    {
        QFETCH(QStringList, formats);
        QVERIFY(copyFromAnotherProcess(formats));
        QCOMPARE(m_service->entries().size(), 1);
        QTEST(ClipboardKinds::rawValue(m_service->entries().first().kind), "kind");
        QTEST(m_service->entries().first().title, "title");
        QCOMPARE(m_rig->toasts().size(), 1);
        // A file shows its type's icon from the icon theme.
        if (m_service->entries().first().kind == ClipboardKind::file)
            QCOMPARE(m_service->entries().first().thumbnail.value_or(QImage()).size(), QSize(32, 32));
    }

    void anImage()
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"));
        QVERIFY(copyFromAnotherProcess({"image/png=@" + file("shot.png", png)}));
        QCOMPARE(m_service->entries().size(), 1);
        const ClipboardEntry entry = m_service->entries().first();
        QCOMPARE(entry.title, QStringLiteral("Screenshot 64 \u00d7 48"));
        QCOMPARE(entry.imageData, std::optional<QByteArray>(png));
        QVERIFY(m_rig->toasts().first().thumbnail);
    }

    // Our own write-back owns the clipboard with the transient marker and never comes back
    // as a copy.
    void ourOwnWritesAreNotRecorded()
    {
        QVERIFY(copyFromAnotherProcess({"text/plain=write me back"}));
        const ClipboardEntry entry = m_service->entries().first();
        m_rig->events.clear();
        m_service->copyToPasteboard(entry);
        QTest::qWait(200);
        m_service->poll();
        QCOMPARE(m_service->entries().size(), 1);
        QVERIFY(m_rig->events.isEmpty());
        QVERIFY(m_pasteboard->types().contains(ClipboardService::transient()));
        QCOMPARE(m_pasteboard->string(), QStringLiteral("write me back"));
        QVERIFY(QGuiApplication::clipboard()->ownsClipboard());
    }

    void secretsAreNeverRecorded_data()
    {
        QTest::addColumn<QStringList>("formats");
        QTest::newRow("concealed") << QStringList{"text/plain=hunter2-concealed", "org.nspasteboard.ConcealedType="};
        QTest::newRow("transient") << QStringList{"text/plain=hunter2-transient", "org.nspasteboard.TransientType="};
        QTest::newRow("password manager hint")
            << QStringList{"text/plain=hunter2-hinted", "x-kde-passwordManagerHint=secret"};
        // The markers are looked for in the whole list of formats, not only in those whose
        // names are read.
        QTest::newRow("concealed after 600 formats")
            << QStringList{"text/plain=hunter2-late-concealed", "--formats=600", "org.nspasteboard.ConcealedType="};
        QTest::newRow("transient after 600 formats")
            << QStringList{"text/plain=hunter2-late-transient", "--formats=600", "org.nspasteboard.TransientType="};
        // A hint that cannot be read might have said "secret".
        QTest::newRow("password manager hint never answered")
            << QStringList{"text/plain=hunter2-unanswered-hint", "x-kde-passwordManagerHint=secret",
                           "--unanswered=x-kde-passwordManagerHint"};
    }

    void secretsAreNeverRecorded()
    {
        QFETCH(QStringList, formats);
        QVERIFY(copyFromAnotherProcess(formats));
        verifyNothingRecorded(formats.first().mid(11).toUtf8());
    }

    // An owner that never answers, or lists thousands of formats and never sends one, costs
    // the island no waiting: it is asked once per change, off the main thread, with short
    // deadlines, and its copy makes no entry.
    void anOwnerThatNeverAnswersStallsNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("deaf") << QStringList{"--deaf", "text/plain=never sent"};
        QTest::newRow("3000 formats, no data") << QStringList{"--mute", "--formats=3000", "text/plain=never sent"};
    }

    void anOwnerThatNeverAnswersStallsNothing()
    {
        QFETCH(QStringList, arguments);
        StallMeter meter;
        QVERIFY(copyFromAnotherProcess(arguments, &meter));
        // The views and the watch read the content again and again.
        for (int i = 0; i < 3; ++i) {
            m_service->poll();
            (void)m_pasteboard->types();
            (void)m_pasteboard->string();
            (void)m_pasteboard->image();
            QTest::qWait(50);
        }
        const qint64 worst = meter.worstMs();
        QVERIFY2(worst < 1000, qPrintable(QStringLiteral("the main thread waited %1 ms").arg(worst)));
        QVERIFY(m_service->entries().isEmpty());
    }

    // An owner offering many pictures that never come, or never decode, is asked for a few,
    // PNG first, and its text still makes the entry.
    void aCopyTriesAFewPictures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        const QString garbage = file("garbage.png", "\x89PNG\r\n\x1a\n" + QByteArray(200000, 'g'));
        QStringList pictures{"image/png=@" + garbage};
        for (int i = 0; i < 60; ++i)
            pictures.append(QStringLiteral("image/x-picture-%1=@").arg(i) + garbage);
        pictures.append("text/plain=the words beside them");
        QTest::newRow("pictures that never answer") << QStringList(pictures) + QStringList{"--unanswered=image/*"};
        QTest::newRow("pictures that do not decode") << pictures;
    }

    void aCopyTriesAFewPictures()
    {
        QFETCH(QStringList, arguments);
        QVERIFY(copyFromAnotherProcess(arguments));
        QCOMPARE(m_service->entries().size(), 1);
        QCOMPARE(m_service->entries().first().text, QStringLiteral("the words beside them"));
        // Each read of the copy (the change may be announced twice) begins with its formats.
        const QStringList asked = askedOfOwner();
        QVERIFY(asked.startsWith(QStringLiteral("TARGETS")));
        QStringList pictures;
        int readsWithPictures = 0;
        for (const QString &format : asked + QStringList{"TARGETS"}) {
            if (format == QLatin1String("TARGETS") && !pictures.isEmpty()) {
                QVERIFY2(pictures.size() <= 3, qPrintable(pictures.join(' ')));
                QCOMPARE(pictures.first(), QStringLiteral("image/png"));
                pictures.clear();
                ++readsWithPictures;
            } else if (format.startsWith(QLatin1String("image/"))) {
                pictures.append(format);
            }
        }
        QVERIFY(readsWithPictures > 0);
    }

    // A copy whose pictures trickle in forever holds the reader only until another copy is
    // made: that copy is read at once, and the abandoned one is never announced.
    void aNewerCopyWinsOverASlowOne()
    {
        QVERIFY(startOwner({"text/plain=the slow copy", "image/png=x", "image/bmp=x", "--trickle=image/*"}));
        QVERIFY(ownerIsAskedFor(QStringLiteral("image/png")));
        const qint64 before = m_pasteboard->changeCount();
        QVERIFY(startOwner({"text/plain=the newer copy"}, true));
        // The slow copy alone would hold the reader for seconds more.
        QVERIFY(announcedSince(before, 5000));
        QCOMPARE(m_service->entries().size(), 1);
        QCOMPARE(m_service->entries().first().text, QStringLiteral("the newer copy"));
    }

    // However its owner drags it out, one copy is read within its deadline; a text still
    // arriving then keeps what came, as a text cut at the size limit does, and a picture
    // still arriving is left out.
    void aCopyEndsAtItsDeadline_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");  // text is where the text read begins
        QTest::newRow("a picture trickles")
            << QStringList{"text/plain=read in time", "image/png=x", "--trickle=image/png"} << "read in time" << false;
        QTest::newRow("the text trickles")
            << QStringList{"text/plain=x", "--trickle=text/*", "--trickle=UTF8_STRING"}
            << QString::fromUtf8("\ufffdPNG\r\n\x1a\n-never-ending-\ufffdPNG") << true;
    }

    void aCopyEndsAtItsDeadline()
    {
        QFETCH(QStringList, arguments);
        X11SelectionReader::Limits limits;
        limits.copyTimeoutMs = 1000;
        auto reader = X11SelectionReader::create(limits);
        QVERIFY(reader);
        QVERIFY(startOwner(arguments));
        QSignalSpy read(reader.get(), &X11SelectionReader::snapshotRead);
        reader->request(1);
        // A trickled transfer alone runs for limits.transferTimeoutMs (10 s).
        QVERIFY(read.wait(7000));
        const auto snapshot = read.first().at(1).value<ClipboardSnapshot>();
        QFETCH(QString, text);
        QFETCH(bool, cut);
        if (cut)
            QVERIFY2(snapshot.text.startsWith(text), qPrintable(snapshot.text.left(60)));
        else
            QCOMPARE(snapshot.text, text);
        QVERIFY(snapshot.image.isNull());
    }

    // A picture just under the decoder's allocation limit is decoded off the main thread.
    void aPictureBombDecodesOffTheMainThread()
    {
        const QByteArray png = bombPng(5600, 5600);  // 125 MB of pixels, under the 128 MiB limit
        QElapsedTimer decoding;
        decoding.start();
        QVERIFY(!QImage::fromData(png, "PNG").isNull());
        const qint64 decodeMs = decoding.elapsed();

        StallMeter meter;
        QVERIFY(copyFromAnotherProcess({"image/png=@" + file("bomb.png", png)}, &meter));
        const qint64 worst = meter.worstMs();
        QVERIFY2(worst < decodeMs / 2,
                 qPrintable(QStringLiteral("stalled %1 ms; decoding takes %2 ms").arg(worst).arg(decodeMs)));
        QCOMPARE(m_service->entries().size(), 1);
        QCOMPARE(m_service->entries().first().title, QStringLiteral("Screenshot 5600 \u00d7 5600"));
    }

    // 100 MB of text: read without stalling the island, and not recorded: the history does not
    // keep so long a text, so nothing announces it as copied into it, and no card of nothing
    // shows.
    void a100MBTextIsNotRecorded()
    {
        QByteArray big(100 * 1000 * 1000, 'b');
        for (qsizetype i = 5; i < big.size(); i += 6)
            big[i] = ' ';
        const QString path = file("huge.txt", big);
        big.clear();
        StallMeter meter;
        QVERIFY(copyFromAnotherProcess({"text/plain=@" + path}, &meter));
        // Reading it on the main thread stalled the island 3-9 s, counting its words there
        // another second or more under load.
        const qint64 worst = meter.worstMs();
        QVERIFY2(worst < 2000, qPrintable(QStringLiteral("the main thread waited %1 ms").arg(worst)));
        QVERIFY(m_service->entries().isEmpty());
        QVERIFY(m_rig->events.isEmpty());
    }

    // A large copy from a real program: one longer than the history keeps is not recorded (no
    // toast calls it copied, no card of nothing shows), a shorter one is; either way the island
    // takes nothing from the owner, and the next programs paste the whole copy.
    void aLargeCopyFromXselIsPastedWhole_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("kept");
        QTest::newRow("4 MB, kept") << qint64(4'000'000) << true;
        QTest::newRow("12 MB, beyond the history's text") << qint64(12'000'000) << false;
        QTest::newRow("50 MB, beyond what is read of a copy") << qint64(50'000'000) << false;
    }

    void aLargeCopyFromXselIsPastedWhole()
    {
        const QString xsel = QStandardPaths::findExecutable(QStringLiteral("xsel"));
        if (xsel.isEmpty())
            QSKIP("needs xsel");
        const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
        if (xclip.isEmpty())
            QSKIP("needs xclip");
        QFETCH(qint64, size);
        QFETCH(bool, kept);
        QByteArray copy(size, 'x');
        for (qsizetype i = 6; i < copy.size(); i += 7)
            copy[i] = i % 700 == 6 ? '\n' : ' ';
        copy[copy.size() - 1] = 'x';
        const QString path = file(QStringLiteral("xsel.txt"), copy);
        QVERIFY(!path.isEmpty());

        const qint64 before = m_pasteboard->changeCount();
        QProcess owner;
        owner.setStandardInputFile(path);
        owner.setStandardOutputFile(QProcess::nullDevice());
        owner.setStandardErrorFile(QProcess::nullDevice());
        // As a user types xsel -ib, kept in the foreground for the test to end it.
        owner.start(xsel, {"--nodetach", "--input", "--clipboard"});
        QVERIFY(owner.waitForStarted());
        // The going of the last test's owner may be announced first.
        QTRY_VERIFY_WITH_TIMEOUT(m_pasteboard->changeCount() != before && !m_pasteboard->isReading()
                                     && m_pasteboard->string().startsWith(QLatin1String("xxxxxx")),
                                 60000);
        m_service->poll();
        QCOMPARE(m_service->entries().size(), kept ? 1 : 0);
        if (kept) {
            QCOMPARE(m_service->entries().first().text.size(), copy.size());
            QCOMPARE(m_rig->toasts().size(), 1);
            QCOMPARE(m_rig->toasts().first().title, QStringLiteral("Copied"));
            QCOMPARE(m_rig->updates().size(), 1);
            QCOMPARE(m_rig->updates().first().count, 1);
        } else {
            QVERIFY(m_rig->events.isEmpty());
        }
        QVERIFY(!QGuiApplication::clipboard()->ownsClipboard());

        const auto paste = [](const QString &program, const QStringList &arguments) {
            QProcess paster;
            paster.setStandardErrorFile(QProcess::nullDevice());
            paster.start(program, arguments);
            if (!paster.waitForFinished(100000)) {
                paster.kill();
                paster.waitForFinished();
                return QByteArray("(no answer)");
            }
            return paster.readAllStandardOutput();
        };
        const QByteArray bySel = paste(xsel, {"--output", "--clipboard"});
        const QByteArray byClip = paste(xclip, {"-o", "-selection", "clipboard"});
        owner.kill();
        owner.waitForFinished();
        QCOMPARE(bySel.size(), copy.size());
        QVERIFY(bySel == copy);
        QCOMPARE(byClip.size(), copy.size());
        QVERIFY(byClip == copy);
    }

    void hostileContent_data()
    {
        QTest::addColumn<QStringList>("formats");
        QTest::addColumn<QString>("title");  // empty: no entry
        QTest::newRow("corrupt PNG beside text")
            << QStringList{"image/png=@" + file("corrupt.png", "\x89PNG\r\n\x1a\nnot really"), "text/plain=fallback"}
            << "fallback";
        QTest::newRow("a picture claiming 100000 x 100000")
            << QStringList{"image/png=@" + file("huge.png", pngClaiming(100000, 100000))} << "";
        QString uris;
        for (int i = 0; i < 10000; ++i)
            uris += QUrl::fromLocalFile(QStringLiteral("/tmp/file %1").arg(i)).toString() + "\r\n";
        QTest::newRow("10000 files")
            << QStringList{"text/uri-list=@" + file("uris", uris.toUtf8())} << "10000 files";
        const QString fifo = m_dir.filePath("pipe");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QTest::newRow("a pipe") << QStringList{"text/uri-list=" + QUrl::fromLocalFile(fifo).toString()} << "pipe";
        QByteArray big(5 * 1000 * 1000, 'a');
        for (qsizetype i = 0; i < big.size(); i += 7)
            big[i] = ' ';
        QTest::newRow("5 MB of text") << QStringList{"text/plain=@" + file("big.txt", big)}
                                      << QString("aaaaaa ").repeated(13).left(90) + QChar(0x2026);
    }

    void hostileContent()
    {
        QFETCH(QStringList, formats);
        QFETCH(QString, title);
        QVERIFY(copyFromAnotherProcess(formats));
        QCOMPARE(m_service->entries().size(), title.isEmpty() ? 0 : 1);
        if (!title.isEmpty())
            QCOMPARE(m_service->entries().first().title, title);
    }
};

QTEST_MAIN(TestX11Clipboard)
#include "tst_x11_clipboard.moc"
