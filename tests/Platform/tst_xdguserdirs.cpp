/*
 * Checks XdgUserDirs parsing and folder lookup with fallbacks, plus RegularFile::read, which
 * returns a file's bytes only for a regular file within a size limit. parse maps each
 * XDG_<NAME>_DIR entry to an absolute path, or leaves it out. location picks one folder for a
 * given home and config directory, falling back to the usual folder name under home.
 */
#include "Platform/Linux/RegularFile.h"
#include "Platform/Linux/XdgUserDirs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestXdgUserDirs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parses_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("pictures");  // empty: no entry
        // Only a quoted value counts, and it must begin with $HOME or with a slash; anything else
        // yields no entry.
        QTest::newRow("under home") << QByteArray("XDG_PICTURES_DIR=\"$HOME/Bilder\"\n") << "/home/u/Bilder";
        QTest::newRow("absolute") << QByteArray("XDG_PICTURES_DIR=\"/data/pics/\"") << "/data/pics";
        QTest::newRow("home itself") << QByteArray("XDG_PICTURES_DIR=\"$HOME\"") << "/home/u";
        QTest::newRow("escaped quote") << QByteArray("XDG_PICTURES_DIR=\"$HOME/a\\\"b\"") << "/home/u/a\"b";
        QTest::newRow("comment and blank lines")
            << QByteArray("# written by xdg-user-dirs-update\n\n  XDG_PICTURES_DIR=\"$HOME/P\"  \n") << "/home/u/P";
        QTest::newRow("relative") << QByteArray("XDG_PICTURES_DIR=\"Pictures\"") << "";
        QTest::newRow("unquoted") << QByteArray("XDG_PICTURES_DIR=$HOME/P") << "";
        QTest::newRow("quote left open") << QByteArray("XDG_PICTURES_DIR=\"$HOME/P") << "";
        QTest::newRow("another variable") << QByteArray("XDG_PICTURES_DIR=\"$HOMEX/P\"") << "";
        QTest::newRow("no name") << QByteArray("XDG_DIR=\"/p\"\nXDG__DIR=\"/q\"") << "";
        // Values are normalised: the .. parts collapse, so /home/u/../../etc becomes /etc, and a
        // trailing slash is dropped, as /data/pics/ shows.
        QTest::newRow("up and out") << QByteArray("XDG_PICTURES_DIR=\"$HOME/../../etc\"") << "/etc";
        // A repeated name keeps its last value.
        QTest::newRow("last one wins") << QByteArray("XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=\"/b\"") << "/b";
    }

    void parses()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, pictures);
        QCOMPARE(XdgUserDirs::parse(content, QStringLiteral("/home/u")).value(QStringLiteral("PICTURES")), pictures);
    }

    // What the file does not name, or a file that is not one, leaves the usual folders.
    void locations()
    {
        QTemporaryDir dir;
        const QString home = dir.filePath(QStringLiteral("home"));
        const QString config = dir.filePath(QStringLiteral("config"));
        QVERIFY(QDir().mkpath(config));
        using XdgUserDirs::Folder;
        // There is no user-dirs.dirs yet, so downloads falls back to home/Downloads.
        QCOMPARE(XdgUserDirs::location(Folder::downloads, home, config), home + QStringLiteral("/Downloads"));
        QFile file(config + QStringLiteral("/user-dirs.dirs"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("XDG_DOWNLOAD_DIR=\"$HOME/Fetched\"\nXDG_DESKTOP_DIR=\"$HOME/\"\n");
        file.close();
        QCOMPARE(XdgUserDirs::location(Folder::downloads, home, config), home + QStringLiteral("/Fetched"));
        // $HOME/ with a trailing slash resolves to home itself, and pictures, which the file does
        // not name, keeps home/Pictures.
        QCOMPARE(XdgUserDirs::location(Folder::desktop, home, config), home);
        QCOMPARE(XdgUserDirs::location(Folder::pictures, home, config), home + QStringLiteral("/Pictures"));

        // Too large to be one: the usual folders.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
        // Appending kMaxFileBytes bytes pushes the file past the limit, so the whole file is
        // ignored, including the entry that still names Fetched.
        file.write(QByteArray(XdgUserDirs::kMaxFileBytes, '#'));
        file.close();
        QCOMPARE(XdgUserDirs::location(Folder::downloads, home, config), home + QStringLiteral("/Downloads"));
    }

    void readsOnlyRegularFiles()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("fifo"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Opening a FIFO with no writer can block, but read returns nothing at once instead.
        QVERIFY(!RegularFile::read(fifo, 100));  // at once, with no writer
        QVERIFY(!RegularFile::read(dir.path(), 100));
        // A directory and a character device are refused like the FIFO, and a missing file gives
        // nothing as well.
        QVERIFY(!RegularFile::read(QStringLiteral("/dev/zero"), 100));
        QVERIFY(!RegularFile::read(dir.filePath(QStringLiteral("missing")), 100));
        const QString plain = dir.filePath(QStringLiteral("plain"));
        QFile f(plain);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("12345");
        f.close();
        QCOMPARE(RegularFile::read(plain, 5).value_or("none"), QByteArray("12345"));
        // The limit is inclusive: five bytes pass with a limit of 5 and fail with 4.
        QVERIFY(!RegularFile::read(plain, 4));
        const QString link = dir.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(plain, link));
        // A symbolic link to a regular file is followed and read.
        QCOMPARE(RegularFile::read(link, 5).value_or("none"), QByteArray("12345"));
    }
};

QTEST_GUILESS_MAIN(TestXdgUserDirs)
#include "tst_xdguserdirs.moc"
