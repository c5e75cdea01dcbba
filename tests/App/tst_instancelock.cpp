// The lock that backs the bus name: whatever sits under its name, and where it lives.

#include "App/InstanceLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t lockModeOf(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : mode_t(0);
}

} // namespace

Q_DECLARE_METATYPE(InstanceLock::State)

class TestInstanceLock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A file of our own is used (made owner-only); a link is not followed and nothing is made
    // where it points; anything else under the name is not used.
    void whatSitsUnderTheName_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<InstanceLock::State>("state");
        QTest::newRow("nothing") << "" << InstanceLock::State::taken;
        QTest::newRow("a file others may read") << "file" << InstanceLock::State::taken;
        QTest::newRow("a link") << "link" << InstanceLock::State::unavailable;
        QTest::newRow("a folder") << "folder" << InstanceLock::State::unavailable;
    }

    void whatSitsUnderTheName()
    {
        QFETCH(QString, planted);
        QFETCH(InstanceLock::State, state);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("vorel.lock"));
        const QString target = dir.filePath(QStringLiteral("elsewhere"));
        if (planted == QLatin1String("file")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        } else if (planted == QLatin1String("link")) {
            QVERIFY(QFile::link(target, path));
        } else if (planted == QLatin1String("folder")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("vorel.lock")));
        }
        {
            InstanceLock lock(path);
            QCOMPARE(lock.state(), state);
            QCOMPARE(lock.error().isEmpty(), state == InstanceLock::State::taken);
            if (state == InstanceLock::State::taken) {
                QCOMPARE(lockModeOf(path), mode_t(0600));
                QCOMPARE(InstanceLock(path).state(), InstanceLock::State::heldElsewhere);
            }
        }
        QVERIFY(!QFile::exists(target));
        if (state == InstanceLock::State::taken)
            QCOMPARE(InstanceLock(path).state(), InstanceLock::State::taken);
    }

    // One lock for every spelling of one session's bus, its socket gone as when its daemon was
    // killed: the server's guid, `.`, `..` and linked folders in the socket's path, escapes, an
    // unset address for the default bus; and a lock of its own for each other bus.
    void oneLockPerBus_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        const QString bus = QStringLiteral("unix:path=$R/bus");
        QTest::newRow("with and without the guid") << "unix:path=$R/bus.sock,guid=0123abcd" << "unix:path=$R/bus.sock" << true;
        QTest::newRow("through .") << "unix:path=$R/./bus.sock" << "unix:path=$R/bus.sock" << true;
        QTest::newRow("through ..") << "unix:path=$R/gone/../bus.sock" << "unix:path=$R/bus.sock" << true;
        QTest::newRow("through a linked folder") << "unix:path=$R/linked/bus.sock" << "unix:path=$R/real/bus.sock" << true;
        QTest::newRow("escaped") << "unix:path=$R/bus%2esock" << "unix:path=$R/bus.sock" << true;
        QTest::newRow("first of a list") << "unix:path=$R/bus.sock;unix:path=$R/other" << "unix:path=$R/bus.sock" << true;
        QTest::newRow("unset: the default bus") << "" << bus + ",guid=0123abcd" << true;
        QTest::newRow("runtime=yes: the default bus") << "unix:runtime=yes" << bus << true;
        QTest::newRow("abstract, with and without the guid") << "unix:abstract=/tmp/dbus-x,guid=1" << "unix:abstract=/tmp/dbus-x" << true;
        QTest::newRow("tcp, keys in any order") << "tcp:port=4000,host=localhost,guid=1" << "tcp:host=localhost,port=4000" << true;
        QTest::newRow("another socket") << "unix:path=$R/bus.sock" << "unix:path=$R/other.sock" << false;
        QTest::newRow("unset and another socket") << "" << "unix:path=$R/bus.sock" << false;
        QTest::newRow("a path and an abstract name") << "unix:path=$R/bus.sock" << "unix:abstract=$R/bus.sock" << false;
        QTest::newRow("another abstract name") << "unix:abstract=/tmp/dbus-x" << "unix:abstract=/tmp/dbus-y" << false;
        QTest::newRow("another port") << "tcp:host=localhost,port=4000" << "tcp:host=localhost,port=4001" << false;
    }

    void oneLockPerBus()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QTemporaryDir runtime;
        QVERIFY(QDir(runtime.path()).mkdir(QStringLiteral("real")));
        QVERIFY(QFile::link(runtime.filePath(QStringLiteral("real")), runtime.filePath(QStringLiteral("linked"))));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        a.replace(QLatin1String("$R"), runtime.path());
        b.replace(QLatin1String("$R"), runtime.path());
        InstanceLock first(InstanceLock::pathFor(a));
        QCOMPARE(first.state(), InstanceLock::State::taken);
        QCOMPARE(InstanceLock(InstanceLock::pathFor(b)).state(),
                 same ? InstanceLock::State::heldElsewhere : InstanceLock::State::taken);
    }

    // In XDG_RUNTIME_DIR, one per bus; without it, in an owner-only folder of the
    // user's own in the temporary folder, and nowhere when that name is taken by something else.
    void where()
    {
        QTemporaryDir runtime;
        QTemporaryDir temporary;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        const QString a = InstanceLock::pathFor(QStringLiteral("unix:path=/run/user/1000/bus"));
        const QString b = InstanceLock::pathFor(QStringLiteral("unix:abstract=/tmp/dbus-x,guid=1"));
        QCOMPARE(QFileInfo(a).path(), runtime.path());
        QVERIFY(a != b);
        QCOMPARE(QFileInfo(InstanceLock::pathFor({})).path(), runtime.path());

        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        const QString own = temporary.filePath(QStringLiteral("vorel-%1").arg(::geteuid()));
        QCOMPARE(QFileInfo(InstanceLock::pathFor({})).path(), own);
        QVERIFY(QFileInfo(own).isDir() && !QFileInfo(own).isSymLink());
        QCOMPARE(lockModeOf(own), mode_t(0700));

        QVERIFY(QDir(own).removeRecursively());
        QVERIFY(QFile::link(runtime.path(), own));
        QCOMPARE(InstanceLock::pathFor({}), QString());
        qunsetenv("TMPDIR");
    }
};

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "tst_instancelock.moc"
