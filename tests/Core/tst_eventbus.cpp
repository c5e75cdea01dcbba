/*
 * Tests two pieces in one executable: EventBus, which delivers posted events through its events
 * signal on the main thread, and DebugTrace, which appends timestamped lines to a trace file. The
 * bus tests post from the main thread and from worker threads and check when, where and in what
 * order events arrive. The trace tests point DebugTrace at files in a shared temporary directory
 * and check the line format, owner-only permissions, size caps, and refusal of links, hard links
 * and FIFOs. The custom main runs both test objects and fails if either fails.
 */
#include "Core/DebugTrace.h"
#include "Core/EventBus.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

class TestEventBus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mainThreadPostIsSentAtOnce()
    {
        EventBus bus;
        int seen = 0;
        connect(&bus, &EventBus::events, this, [&] { ++seen; });
        // Posted on the main thread, the event reaches the slot before post returns, so the count
        // is already 1 on the next line.
        bus.post(IslandEvent::ended(QStringLiteral("x")));
        QCOMPARE(seen, 1);
    }

    void backgroundPostArrivesOnMainThread()
    {
        EventBus bus;
        QList<QThread *> threads;
        QStringList ids;
        connect(&bus, &EventBus::events, this, [&](const IslandEvent &e) {
            threads.append(QThread::currentThread());
            ids.append(std::get<IslandEvent::ActivityEnded>(e.value).id);
        });
        // The worker only posts; every slot call must still happen on the test's thread, which the
        // checks below confirm.
        QThread *worker = QThread::create([&bus] {
            for (int i = 0; i < 100; ++i)
                bus.post(IslandEvent::ended(QString::number(i)));
        });
        worker->start();
        worker->wait();
        delete worker;
        QVERIFY(ids.isEmpty());  // nothing is sent on the posting thread
        // Delivery happens once this thread's event loop runs, which QTRY_COMPARE lets it do while
        // waiting.
        QTRY_COMPARE(ids.size(), 100);
        for (QThread *t : threads)
            QCOMPARE(t, QThread::currentThread());
        for (int i = 0; i < 100; ++i)
            QCOMPARE(ids.at(i), QString::number(i));  // order of posting kept
    }

    void sharedBusBelongsToMainThread()
    {
        EventBus *fromWorker = nullptr;
        // The first call to shared() may come from a worker; the bus must still be owned by the
        // application thread.
        QThread *worker = QThread::create([&] { fromWorker = &EventBus::shared(); });
        worker->start();
        worker->wait();
        delete worker;
        QCOMPARE(fromWorker->thread(), QCoreApplication::instance()->thread());
    }
};

class TestDebugTrace : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void lineFormat()
    {
        // QTimeZone(3600) is one hour ahead of UTC, so 17:05:09 local becomes 16:05:09 +0000 in
        // the line.
        const QDateTime when(QDate(2026, 12, 14), QTime(17, 5, 9), QTimeZone(3600));
        QCOMPARE(DebugTrace::formatLine(when, QStringLiteral("hello")),
                 QStringLiteral("2026-12-14 16:05:09 +0000 hello\n"));
    }

    void createsOwnerOnlyAndAppends()
    {
        const QString path = m_dir.filePath(QStringLiteral("trace.log"));
        DebugTrace::setPath(path);
        vorelDbg(QStringLiteral("one"));
        // A message with a newline produces two file lines, and only the first gets the timestamp
        // prefix.
        vorelDbg(QStringLiteral("two\nlines"));
        DebugTrace::flush();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines.size(), 4);  // one, two, lines, and the empty tail
        QVERIFY(lines[0].endsWith(" +0000 one"));
        QVERIFY(lines[1].endsWith(" +0000 two"));
        QCOMPARE(lines[2], QByteArray("lines"));
        struct stat st {};
        QCOMPARE(::stat(path.toLocal8Bit().constData(), &st), 0);
        // Only the owner's read and write bits may be set, whatever the process umask is.
        QCOMPARE(st.st_mode & 0777, 0600u);
    }

    void plantedLinkIsNotFollowed()
    {
        const QString target = m_dir.filePath(QStringLiteral("victim"));
        const QString link = m_dir.filePath(QStringLiteral("link.log"));
        {
            QFile v(target);
            QVERIFY(v.open(QIODevice::WriteOnly));
            v.write("precious\n");
        }
        QVERIFY(QFile::link(target, link));
        // Calling appendLine directly shows the refusal; the vorelDbg path through setPath must
        // also leave the target untouched.
        QVERIFY(!DebugTrace::appendLine(link, QStringLiteral("x\n")));
        DebugTrace::setPath(link);
        vorelDbg(QStringLiteral("should not land"));
        DebugTrace::flush();
        QFile v(target);
        QVERIFY(v.open(QIODevice::ReadOnly));
        QCOMPARE(v.readAll(), QByteArray("precious\n"));
    }

    // What another local user can plant at the shared path: none of it may hang the caller,
    // receive our lines or stay readable by others.
    void plantedFifoIsRefusedWithoutBlocking()
    {
        const QString fifo = m_dir.filePath(QStringLiteral("fifo.log"));
        // The FIFO has no reader, so an ordinary blocking open for writing would never return.
        QCOMPARE(::mkfifo(fifo.toLocal8Bit().constData(), 0666), 0);
        QVERIFY(!DebugTrace::appendLine(fifo, QStringLiteral("x\n")));  // would block forever
    }

    void hardLinkIsRefused()
    {
        const QString target = m_dir.filePath(QStringLiteral("victim2"));
        const QString link = m_dir.filePath(QStringLiteral("hard.log"));
        {
            QFile v(target);
            QVERIFY(v.open(QIODevice::WriteOnly));
            v.write("precious\n");
        }
        // A hard link shares the target's inode, so appending through it would change the precious
        // file.
        QCOMPARE(::link(target.toLocal8Bit().constData(), link.toLocal8Bit().constData()), 0);
        QVERIFY(!DebugTrace::appendLine(link, QStringLiteral("x\n")));
        QFile v(target);
        QVERIFY(v.open(QIODevice::ReadOnly));
        QCOMPARE(v.readAll(), QByteArray("precious\n"));
    }

    void existingWorldReadableFileBecomesOwnerOnly()
    {
        const QString path = m_dir.filePath(QStringLiteral("open.log"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // The file exists already with group and other read bits; appendLine must still succeed
        // and narrow it to 0600.
        QCOMPARE(::chmod(path.toLocal8Bit().constData(), 0644), 0);
        QVERIFY(DebugTrace::appendLine(path, QStringLiteral("x\n")));
        struct stat st {};
        QCOMPARE(::stat(path.toLocal8Bit().constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
    }

    void fileIsCappedAndLongMessagesCut()
    {
        const QString path = m_dir.filePath(QStringLiteral("big.log"));
        DebugTrace::setPath(path);
        // 200000 characters per message, written 20 times, far exceed the cap, forcing both
        // message cutting and the file limit.
        const QString huge(200000, QLatin1Char('t'));
        for (int i = 0; i < 20; ++i)
            vorelDbg(huge);  // a player with a huge changing title
        DebugTrace::flush();
        const qint64 size = QFileInfo(path).size();
        QVERIFY(size > 0);
        QVERIFY(size <= DebugTrace::kMaxFileBytes);
        // A rotated ".1" file, if present, is held to the same limit.
        QVERIFY(QFileInfo(path + QStringLiteral(".1")).size() <= DebugTrace::kMaxFileBytes);
        const QString line = DebugTrace::formatLine(QDateTime::currentDateTimeUtc(), huge);
        // The sample timestamp only supplies the prefix length, 26 characters; the message is cut
        // to kMaxMessageLength plus an ellipsis character, then the newline.
        QCOMPARE(line.size(), QStringLiteral("2026-12-14 17:51:12 +0000 ").size()
                                  + DebugTrace::kMaxMessageLength + 2);  // the ellipsis, the newline
        // A thousand more huge lines check that the cap holds under sustained writing, not only
        // once.
        for (int i = 0; i < 1000; ++i)
            vorelDbg(huge);
        DebugTrace::flush();
        QVERIFY(QFileInfo(path).size() <= DebugTrace::kMaxFileBytes);
    }

    void unwritableLocationIsHarmless()
    {
        DebugTrace::setPath(m_dir.filePath(QStringLiteral("missing/dir/trace.log")));
        vorelDbg(QStringLiteral("lost"));  // returns normally
        DebugTrace::flush();
        // Nothing may be created at the path when its directory does not exist, and the logging
        // call must not fail the caller.
        QVERIFY(!QFile::exists(DebugTrace::path()));
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestEventBus bus;
    TestDebugTrace trace;
    // The bitwise OR, not ||, makes both test objects run even when the first fails, and any
    // non-zero result fails the run.
    return QTest::qExec(&bus, argc, argv) | QTest::qExec(&trace, argc, argv);
}
#include "tst_eventbus.moc"
