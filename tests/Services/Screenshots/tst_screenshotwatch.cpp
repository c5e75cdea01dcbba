// The Linux capture source over real folders (a temporary Pictures and Desktop), watched
// through inotify: which new files count as captures, and the toasts the service makes of them.
//
// To show that something is NOT reported, a test does it and then saves a sentinel capture:
// inotify delivers in order, so once the sentinel is reported everything before it has been
// seen, and the sentinel must be all that was reported.

#include "Core/EventBus.h"
#include "Services/Screenshots/Linux/CaptureFileNames.h"
#include "Services/Screenshots/Linux/InotifyScreenCaptureSource.h"
#include "Services/Screenshots/ScreenshotService.h"
#include "fakes/FakeWorkspace.h"
#include "fakes/ManualScheduler.h"
#include "fakes/PowerEventLog.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray pictureBytes(const char *format = "PNG")
{
    QImage image(16, 9, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

void makeOld(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
}

// A temporary home with Pictures/Screenshots, Pictures and Desktop, and a source over them that
// records every update.
struct Folders {
    QTemporaryDir home;
    QString screenshots = home.filePath(QStringLiteral("Pictures/Screenshots"));
    QString pictures = home.filePath(QStringLiteral("Pictures"));
    QString desktop = home.filePath(QStringLiteral("Desktop"));
    QString elsewhere = home.filePath(QStringLiteral("elsewhere"));
    std::unique_ptr<InotifyScreenCaptureSource> source;
    QList<QStringList> updates;
    int sentinels = 0;

    explicit Folders(bool create = true)
    {
        QDir root(home.path());
        if (create) {
            root.mkpath(QStringLiteral("Pictures/Screenshots"));
            root.mkpath(QStringLiteral("Desktop"));
        }
        root.mkpath(QStringLiteral("elsewhere"));
        source = std::make_unique<InotifyScreenCaptureSource>(QList<CaptureFolder>{
            {screenshots, true}, {pictures, false}, {desktop, false}});
    }

    void start()
    {
        source->start([this](const QStringList &paths) { updates.append(paths); });
    }

    QStringList reported() const
    {
        QStringList all;
        for (const QStringList &u : updates)
            all += u;
        return all;
    }

    // Saves a capture into the Screenshots folder and waits for it; returns what was reported
    // before it, and clears the record.
    QStringList reportedBeforeSentinel()
    {
        const QString sentinel =
            screenshots + QStringLiteral("/sentinel %1.png").arg(++sentinels);
        if (!writeFile(sentinel, pictureBytes()))
            return {QStringLiteral("<sentinel not written>")};
        if (!QTest::qWaitFor([&] { return reported().contains(sentinel); }, 5000))
            return {QStringLiteral("<sentinel not reported>")};
        QStringList before = reported();
        before.removeAll(sentinel);
        updates.clear();
        return before;
    }
};

// Passes the real source's updates on, keeping them for the test to wait on.
class RecordingSource final : public ScreenCaptureSource {
public:
    explicit RecordingSource(ScreenCaptureSource &inner) : m_inner(inner) {}
    void start(Handler onAdded) override
    {
        m_inner.start([this, onAdded](const QStringList &paths) {
            seen += paths;
            onAdded(paths);
        });
    }
    void stop() override { m_inner.stop(); }
    bool isWatching() const override { return m_inner.isWatching(); }

    QStringList seen;

private:
    ScreenCaptureSource &m_inner;
};

} // namespace

class TestScreenshotWatch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nameTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("anyName");
        QTest::addColumn<bool>("capture");
        QTest::newRow("GNOME") << "Screenshot from 2026-03-10 10-30-12.png" << false << true;
        QTest::newRow("Spectacle") << "Screenshot_20260310_103012.png" << false << true;
        QTest::newRow("lower case") << "screenshot-1.jpg" << false << true;
        QTest::newRow("Mac") << "Screen Shot 2020-01-01 at 10.00.00.png" << false << true;
        QTest::newRow("GNOME in French") << "Capture d\u2019\u00e9cran du 2026-03-10.png" << false << true;
        QTest::newRow("scrot") << "2026-03-10-103012_1920x1080_scrot.png" << false << true;
        QTest::newRow("grim") << "20260310_10h30m12s_grim.png" << false << true;
        QTest::newRow("upper-case extension") << "Screenshot.PNG" << false << true;
        QTest::newRow("a photo") << "holiday.png" << false << false;
        QTest::newRow("a photo in Screenshots") << "holiday.png" << true << true;
        QTest::newRow("screencast") << "Screencast from 2026-03-10.webm" << false << false;
        QTest::newRow("video in Screenshots") << "Screenshot.mp4" << true << false;
        QTest::newRow("vector drawing") << "Screenshot.svg" << false << false;
        QTest::newRow("animation") << "Screenshot.gif" << true << false;
        QTest::newRow("hidden temporary") << ".Screenshot.png" << true << false;
        QTest::newRow("temporary suffix") << "Screenshot.png.Xa12bC" << true << false;
        QTest::newRow("partial download") << "Screenshot.png.part" << false << false;
        QTest::newRow("no extension") << "Screenshot" << true << false;
    }
    void nameTable()
    {
        QFETCH(QString, name);
        QFETCH(bool, anyName);
        QFETCH(bool, capture);
        QCOMPARE(CaptureFileNames::mayBeCapture(name, anyName), capture);
    }

    void defaultFoldersFollowTheUsersFolders()
    {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
        QDir(home.path()).mkpath(".config");
        writeFile(home.filePath(".config/user-dirs.dirs"),
                  "XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
        const QList<CaptureFolder> folders = InotifyScreenCaptureSource::defaultFolders();
        qputenv("HOME", oldHome);
        oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);
        QCOMPARE(folders.size(), 3);
        QCOMPARE(folders[0].path, home.filePath("Bilder/Screenshots"));
        QVERIFY(folders[0].anyName);
        QCOMPARE(folders[1].path, home.filePath("Bilder"));
        QVERIFY(!folders[1].anyName);
        QCOMPARE(folders[2].path, home.filePath("Schreibtisch"));
        QVERIFY(!folders[2].anyName);
    }

    // A FIFO in place of user-dirs.dirs: start-up must not wait on it; the usual folders stand.
    void aFifoForTheUsersFoldersFileIsPassedOver()
    {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
        QDir(home.path()).mkpath(".config");
        const QByteArray fifo = QFile::encodeName(home.filePath(".config/user-dirs.dirs"));
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);

        std::atomic<bool> done{false};
        QList<CaptureFolder> folders;
        std::thread reader([&] {
            folders = InotifyScreenCaptureSource::defaultFolders();
            done = true;
        });
        QElapsedTimer waited;
        waited.start();
        while (!done && waited.elapsed() < 5000)
            QThread::msleep(10);
        const bool hung = !done;
        // A reader stuck on the FIFO gets an end of file from a writer that comes and goes.
        for (int i = 0; !done && i < 500; ++i) {
            if (const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK); fd >= 0)
                ::close(fd);
            QThread::msleep(10);
        }
        done ? reader.join() : reader.detach();
        qputenv("HOME", oldHome);
        oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);
        QVERIFY2(!hung, "reading the user's folders waited on the FIFO");
        QCOMPARE(folders.size(), 3);
        QCOMPARE(folders[1].path, home.filePath("Pictures"));
        QCOMPARE(folders[2].path, home.filePath("Desktop"));
    }

    // Files there when watching begins are never reported, even thousands of them, whatever
    // then happens to them: rewritten, renamed, moved between the folders.
    void filesPresentAtStartAreNeverNew()
    {
        Folders f;
        const QByteArray png = pictureBytes();
        for (int i = 0; i < 2000; ++i)
            QVERIFY(writeFile(f.screenshots + QStringLiteral("/old %1.png").arg(i), png));
        QVERIFY(writeFile(f.pictures + "/Screenshot old.png", png));
        QVERIFY(writeFile(f.desktop + "/Screenshot on desk.png", png));
        f.start();
        QCOMPARE(f.source->watchedFolders(), (QStringList{f.screenshots, f.pictures, f.desktop}));

        QVERIFY(writeFile(f.screenshots + "/old 7.png", png));                        // rewritten
        QVERIFY(QFile::rename(f.screenshots + "/old 8.png", f.screenshots + "/new name.png"));
        QVERIFY(QFile::rename(f.pictures + "/Screenshot old.png", f.pictures + "/Screenshot 2.png"));
        QVERIFY(QFile::rename(f.desktop + "/Screenshot on desk.png", f.screenshots + "/filed.png"));
        QVERIFY(QFile::remove(f.screenshots + "/old 9.png"));
        QCOMPARE(f.reportedBeforeSentinel(), QStringList());
    }

    // One file made after the start, in each way; whether it is a capture.
    void newFiles_data()
    {
        QTest::addColumn<QString>("folder");   // screenshots, pictures or desktop
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("how");      // write, temp-rename, qsavefile, move-in, move-in-old, symlink
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("reported");
        const QByteArray png = pictureBytes();
        const QByteArray jpeg = pictureBytes("JPEG");
        const QByteArray text("not a picture at all\n");
        QTest::newRow("any picture in Screenshots") << "screenshots" << "shot.png" << "write" << png << true;
        QTest::newRow("tool's name in Pictures") << "pictures" << "Screenshot from 2026-03-10 10-30-12.png" << "write" << png << true;
        QTest::newRow("tool's name on the Desktop") << "desktop" << "Screenshot_20260310_103012.png" << "write" << png << true;
        QTest::newRow("a photo in Pictures") << "pictures" << "holiday.png" << "write" << png << false;
        QTest::newRow("text named Screenshot.png") << "screenshots" << "Screenshot.png" << "write" << text << false;
        QTest::newRow("an empty file") << "screenshots" << "Screenshot.png" << "write" << QByteArray() << false;
        QTest::newRow("jpeg under a png name") << "pictures" << "Screenshot.png" << "write" << jpeg << true;
        QTest::newRow("screencast") << "pictures" << "Screencast from 2026-03-10.webm" << "write" << png << false;
        QTest::newRow("hidden file") << "screenshots" << ".shot.png" << "write" << png << false;
        QTest::newRow("temporary name, then renamed") << "screenshots" << "shot.png" << "temp-rename" << png << true;
        QTest::newRow("saved by QSaveFile") << "desktop" << "Screenshot_1.png" << "qsavefile" << png << true;
        QTest::newRow("moved in, just written") << "pictures" << "Screenshot 3.png" << "move-in" << png << true;
        QTest::newRow("moved in, days old") << "screenshots" << "old.png" << "move-in-old" << png << false;
        QTest::newRow("a link to a picture") << "screenshots" << "link.png" << "symlink" << png << false;
    }
    void newFiles()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, how);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, reported);
        Folders f;
        f.start();
        const QString dir = folder == "screenshots" ? f.screenshots : folder == "pictures" ? f.pictures : f.desktop;
        const QString path = dir + '/' + name;
        if (how == "write") {
            QVERIFY(writeFile(path, bytes));
        } else if (how == "temp-rename") {
            QVERIFY(writeFile(dir + "/." + name + ".tmp", bytes));
            QVERIFY(QFile::rename(dir + "/." + name + ".tmp", path));
        } else if (how == "qsavefile") {
            QSaveFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            QVERIFY(file.commit());
        } else if (how.startsWith("move-in")) {
            const QString outside = f.elsewhere + '/' + name;
            QVERIFY(writeFile(outside, bytes));
            if (how == "move-in-old")
                makeOld(outside);
            QVERIFY(QFile::rename(outside, path));
        } else if (how == "symlink") {
            QVERIFY(writeFile(f.elsewhere + "/target.png", bytes));
            QVERIFY(QFile::link(f.elsewhere + "/target.png", path));
        }
        QCOMPARE(f.reportedBeforeSentinel(), reported ? QStringList{path} : QStringList());
    }

    // A capture still being written is reported once, when its writer closes it; opening it
    // again for writing later is a change, not a new capture.
    void reportedOnceWhenComplete()
    {
        Folders f;
        f.start();
        const QByteArray png = pictureBytes();
        const QString path = f.screenshots + "/slow.png";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(png.left(20)) == 20);
        QVERIFY(file.flush());
        QTest::qWait(50);
        QVERIFY(f.reported().isEmpty());
        file.write(png.mid(20));
        file.close();
        QTRY_COMPARE(f.reported(), QStringList{path});
        f.updates.clear();
        QVERIFY(writeFile(path, png));
        QCOMPARE(f.reportedBeforeSentinel(), QStringList());
    }

    // Without Pictures at the start, the watch waits on the nearest folder there is; when the
    // folders appear, captures in them are reported, including one saved into the Screenshots
    // folder in the moment it was made. A folder moved in with old pictures brings none.
    void foldersThatAppearLater()
    {
        Folders f(false);
        f.start();
        QVERIFY(f.source->watchedFolders().isEmpty());
        QVERIFY(QDir().mkpath(f.screenshots));
        QVERIFY(writeFile(f.screenshots + "/first.png", pictureBytes()));
        QTRY_COMPARE(f.reported(), QStringList{f.screenshots + "/first.png"});
        QTRY_COMPARE(f.source->watchedFolders(), (QStringList{f.screenshots, f.pictures}));
        f.updates.clear();

        // Removed and made again: watched again.
        QVERIFY(QDir(f.screenshots).removeRecursively());
        QTRY_COMPARE(f.source->watchedFolders(), QStringList{f.pictures});
        QVERIFY(QDir().mkpath(f.screenshots));
        QTRY_COMPARE(f.source->watchedFolders(), (QStringList{f.screenshots, f.pictures}));
        QCOMPARE(f.reportedBeforeSentinel(), QStringList());

        // Moved away, and an old folder of pictures moved into its place.
        QVERIFY(QDir().rename(f.screenshots, f.elsewhere + "/gone"));
        QVERIFY(QDir().mkpath(f.elsewhere + "/archive"));
        QVERIFY(writeFile(f.elsewhere + "/archive/ancient.png", pictureBytes()));
        makeOld(f.elsewhere + "/archive/ancient.png");
        QVERIFY(QDir().rename(f.elsewhere + "/archive", f.screenshots));
        QTRY_COMPARE(f.source->watchedFolders(), (QStringList{f.screenshots, f.pictures}));
        QVERIFY(writeFile(f.elsewhere + "/gone/not watched.png", pictureBytes()));
        QCOMPARE(f.reportedBeforeSentinel(), QStringList());
    }

    void stopEndsTheWatch()
    {
        Folders f;
        f.start();
        f.source->stop();
        QVERIFY(!f.source->isWatching());
        QVERIFY(f.source->watchedFolders().isEmpty());
        QVERIFY(writeFile(f.screenshots + "/after stop.png", pictureBytes()));
        QTest::qWait(50);
        QVERIFY(f.reported().isEmpty());
        // Started again: what was saved meanwhile was there at the start.
        f.start();
        QCOMPARE(f.reportedBeforeSentinel(), QStringList());
    }

    // The whole road: captures saved into the folders become toasts (one per burst), and the
    // toast's click hands the file to the desktop.
    void capturesBecomeToasts()
    {
        Folders f;
        QVERIFY(writeFile(f.screenshots + "/there before.png", pictureBytes()));
        EventBus bus;
        PowerEventLog log(bus);
        ManualScheduler scheduler;  // time stands still: everything below is one burst
        FakeWorkspace workspace;
        RecordingSource source(*f.source);
        ScreenshotService service(source, bus, workspace, scheduler);
        service.start();

        const QString first = f.pictures + "/Screenshot from 2026-03-10 10-30-12.png";
        QVERIFY(writeFile(first, pictureBytes()));
        QTRY_COMPARE(log.toasts().size(), 1);
        QCOMPARE(log.toasts(), QStringList{QStringLiteral(
            "toast:camera.viewfinder|Screenshot saved|Screenshot from 2026-03-10 10-30-12.png|3.5|2")});

        // A burst: three more close behind make no further toast.
        QVERIFY(writeFile(f.screenshots + "/not a picture.png", "text"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(writeFile(f.screenshots + QStringLiteral("/burst %1.png").arg(i), pictureBytes()));
        QTRY_COMPARE(source.seen.size(), 4);
        QCOMPARE(source.seen.first(), first);
        QCOMPARE(log.toasts().size(), 1);

        scheduler.advance(ScreenshotService::burstSeconds);
        const QString later = f.desktop + "/Screenshot_20260310_103100.png";
        QVERIFY(writeFile(later, pictureBytes()));
        QTRY_COMPARE(log.toasts().size(), 2);
        QVERIFY(log.toasts().last().contains("|Screenshot_20260310_103100.png|"));

        std::get<IslandEvent::Notification>(log.events.last().value).toast.action();
        QCOMPARE(workspace.openedFiles, QList<QUrl>{QUrl::fromLocalFile(later)});
    }
};

QTEST_GUILESS_MAIN(TestScreenshotWatch)
#include "tst_screenshotwatch.moc"
