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

    // In XDG_RUNTIME_DIR, one per bus address; without it, in an owner-only folder of the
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
        QCOMPARE(InstanceLock::pathFor({}), runtime.filePath(QStringLiteral("vorel.lock")));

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
