/*
 * Tests SettingsStore. It covers first-launch defaults, a weather unit that follows the locale
 * until stored, and stored values of the wrong type reading as defaults. It also checks change
 * signals, the login item and persistence through a QSettings ini file. Most tests use the shared
 * in-memory backend, which init empties together with its write counter, the login fake and the
 * log. The file tests give QSettingsDefaultsBackend a real path and check that corrupt content, a
 * directory or a FIFO at that path leave defaults readable. In the FIFO cases the backend keeps
 * its values in memory without blocking.
 */
#include "Platform/Linux/QSettingsDefaultsBackend.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class TestSettingsStore : public QObject {
    Q_OBJECT

    InMemoryDefaultsBackend m_backend;
    // Login item fake; its registration state and failure text are read back by the tests.
    FakeLoginItem m_login;
    FakeSystemLog m_log;

private Q_SLOTS:
    void init()
    {
        m_backend.m_values.clear();
        // firstLaunchDefaultsAndNoWrites counts on this counter starting at zero.
        m_backend.writes = 0;
        // A fresh object clears registration, recorded calls and any failWith at once.
        m_login = FakeLoginItem();
        m_log.lines.clear();
    }

    void firstLaunchDefaultsAndNoWrites()
    {
        SettingsStore s(m_backend, m_login, m_log, QLocale(QLocale::German, QLocale::Germany));
        // The key table holds 45 entries; adding or removing a setting changes this count.
        QCOMPARE(SettingsStore::keys().size(), 45);
        QCOMPARE(s.islandStyle(), QStringLiteral("black"));
        QCOMPARE(s.accentMode(), QStringLiteral("adaptive"));
        QCOMPARE(s.clipboardHistoryLimit(), 30);
        QVERIFY(!s.mediaEnabled() && !s.devicesEnabled() && !s.calendarEnabled()
                && !s.weatherEnabled());
        QVERIFY(s.systemCardEnabled() && s.focusCardEnabled() && s.hoverToExpand());
        QCOMPARE(s.toastDuration(), 2.5);
        QCOMPARE(s.lowBatteryThreshold(), 20.0);
        QCOMPARE(s.weatherUnit(), QStringLiteral("celsius"));
        QCOMPARE(s.onboardingCompletedInstall(), QString());
        // Every key, not only the ones checked above, has a valid default.
        for (const auto &k : SettingsStore::keys())
            QVERIFY(s.value(QLatin1String(k.name)).isValid());
        // Reading defaults for all 45 keys must leave the backend untouched.
        QCOMPARE(m_backend.writes, 0);  // a read never writes
    }

    void weatherUnitFollowsLocaleUntilWritten()
    {
        // With nothing stored, a US locale gives fahrenheit and a French one celsius.
        SettingsStore us(m_backend, m_login, m_log, QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(us.weatherUnit(), QStringLiteral("fahrenheit"));
        SettingsStore metric(m_backend, m_login, m_log, QLocale(QLocale::French, QLocale::France));
        QCOMPARE(metric.weatherUnit(), QStringLiteral("celsius"));
        metric.setWeatherUnit(QStringLiteral("fahrenheit"));
        // A later store with a metric locale still reads the stored fahrenheit, because the locale
        // is only the default.
        SettingsStore later(m_backend, m_login, m_log, QLocale(QLocale::French, QLocale::France));
        QCOMPARE(later.weatherUnit(), QStringLiteral("fahrenheit"));
    }

    void wrongTypesReadAsDefault_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("expected");
        // Text "false" is parsed, text that is no boolean falls back to the default true, and int
        // 1 is not read as true.
        QTest::newRow("bool from text") << "hoverToExpand" << QVariant(QStringLiteral("false")) << QVariant(false);
        QTest::newRow("bool from junk") << "hoverToExpand" << QVariant(QStringLiteral("nope")) << QVariant(true);
        QTest::newRow("bool from int") << "islandHidden" << QVariant(1) << QVariant(false);
        // "50" parses as an int, but "5.5" and 2^40, which is beyond int, both fall back to the
        // default 30.
        QTest::newRow("int from text") << "clipboardHistoryLimit" << QVariant(QStringLiteral("50")) << QVariant(50);
        QTest::newRow("int from decimal text") << "clipboardHistoryLimit" << QVariant(QStringLiteral("5.5")) << QVariant(30);
        QTest::newRow("int too big") << "clipboardHistoryLimit" << QVariant(qlonglong(1) << 40) << QVariant(30);
        // An int widens to 15.0, while comma text, NaN and "inf" fall back to the defaults 20.0
        // and 2.5.
        QTest::newRow("double from int") << "lowBatteryThreshold" << QVariant(15) << QVariant(15.0);
        QTest::newRow("double from comma text") << "lowBatteryThreshold" << QVariant(QStringLiteral("15,5")) << QVariant(20.0);
        QTest::newRow("double nan") << "lowBatteryThreshold" << QVariant(std::numeric_limits<double>::quiet_NaN()) << QVariant(20.0);
        QTest::newRow("double inf text") << "toastDuration" << QVariant(QStringLiteral("inf")) << QVariant(2.5);
        // A bool is not turned into text and a list is not joined; both read as the string
        // defaults.
        QTest::newRow("string from bool") << "islandStyle" << QVariant(true) << QVariant(QStringLiteral("black"));
        QTest::newRow("string from list") << "weatherCity" << QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")}) << QVariant(QString());
    }

    void wrongTypesReadAsDefault()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, expected);
        // Stored before the store is built, so it is read as existing data.
        m_backend.m_values.insert(key, stored);
        SettingsStore s(m_backend, m_login, m_log);
        QCOMPARE(s.value(key), expected);
    }

    void everyWriteIsAnnounced()
    {
        SettingsStore s(m_backend, m_login, m_log);
        QSignalSpy changed(&s, &SettingsStore::changed);
        QSignalSpy written(&s, &SettingsStore::valueWritten);
        s.setIslandHidden(true);
        s.setIslandHidden(true);  // same value still announced
        s.setValue(QStringLiteral("clipboardHistoryLimit"), 12.0);  // QML hands numbers as doubles
        s.setValue(QStringLiteral("noSuchKey"), 1);
        s.setValue(QStringLiteral("islandStyle"), QVariant(QStringList{}));  // wrong type ignored
        // Three announcements: both islandHidden writes and the clipboard write; the unknown key
        // and the list for a string key raise none.
        QCOMPARE(changed.count(), 3);
        // valueWritten carries the key name as its first argument.
        QCOMPARE(written.at(0).at(0).toString(), QStringLiteral("islandHidden"));
        QVERIFY(s.islandHidden());
        // The double 12.0 is stored as the int 12.
        QCOMPARE(s.clipboardHistoryLimit(), 12);
    }

    // The weather service switches to the typed city without the setting's own reaction.
    void storedValueRunsNoReaction()
    {
        SettingsStore s(m_backend, m_login, m_log);
        QSignalSpy changed(&s, &SettingsStore::changed);
        QSignalSpy written(&s, &SettingsStore::valueWritten);
        s.setStoredValue(QStringLiteral("weatherLocationMode"), QStringLiteral("manual"));
        s.setStoredValue(QStringLiteral("noSuchKey"), 1);
        QCOMPARE(s.weatherLocationMode(), QStringLiteral("manual"));
        // setStoredValue raises changed for the known key only and never valueWritten.
        QCOMPARE(written.count(), 0);
        QCOMPARE(changed.count(), 1);
    }

    void accentChoices()
    {
        QCOMPARE(SettingsStore::accentChoices().size(), 7);
        // The first choice is white, and fixedAccentColor of "purple" matches the third entry.
        QCOMPARE(SettingsStore::accentChoices().first().name, QStringLiteral("white"));
        QCOMPARE(SettingsStore::fixedAccentColor(QStringLiteral("purple")),
                 SettingsStore::accentChoices().at(2).color);
        const QColor white = SettingsStore::fixedAccentColor(QStringLiteral("white"));
        // Names match exactly: a capitalised name, "adaptive" and an empty name all give the white
        // color.
        for (const char *name : {"Purple", "adaptive", ""})
            QCOMPARE(SettingsStore::fixedAccentColor(QLatin1String(name)), white);
    }

    void loginItemFollowsTheSetting()
    {
        SettingsStore s(m_backend, m_login, m_log);
        s.setLaunchAtLogin(true);
        QVERIFY(m_login.isRegistered);
        // Registration follows both directions, and success writes nothing to the log.
        s.setLaunchAtLogin(false);
        QVERIFY(!m_login.isRegistered);
        QVERIFY(m_log.lines.isEmpty());

        m_login.failWith = QStringLiteral("denied");
        s.setLaunchAtLogin(true);
        // The setting keeps true even though registration failed.
        QVERIFY(s.launchAtLogin());
        QCOMPARE(m_log.lines, QStringList{QStringLiteral("Login item error: denied")});
    }

    void persistsAcrossStoresThroughIniFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Vorel.conf"));
        {
            QSettingsDefaultsBackend backend(file);
            SettingsStore s(backend, m_login, m_log);
            s.setWeatherCity(QStringLiteral("Portland, OR"));
            // Written as an int and read back as 35.0.
            s.setLowBatteryThreshold(35);
            s.setFocusAutoAdvance(true);
            s.setClipboardHistoryLimit(7);
        }
        QSettingsDefaultsBackend backend(file);
        SettingsStore s(backend, m_login, m_log);
        QCOMPARE(s.weatherCity(), QStringLiteral("Portland, OR"));
        QCOMPARE(s.lowBatteryThreshold(), 35.0);
        QVERIFY(s.focusAutoAdvance());
        QCOMPARE(s.clipboardHistoryLimit(), 7);
    }

    void corruptOrUnreadableFileReadsDefaults()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Vorel.conf"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The length is given explicitly because the literal holds NUL bytes that would end a
            // C string.
            f.write("\x00\xff\xfe[General\n=\n\x01islandStyle=@Variant(\\0\\0\\0\\x7f\\0\\0\\0)\nclipboardHistoryLimit=lots\n",
                    80);
        }
        QSettingsDefaultsBackend corrupt(file);
        SettingsStore s(corrupt, m_login, m_log);
        // Every key reads exactly its default from the corrupt file.
        for (const auto &k : SettingsStore::keys())
            QCOMPARE(s.value(QLatin1String(k.name)), s.defaultValue(QLatin1String(k.name)));

        // A directory at the path also leaves defaults readable.
        QSettingsDefaultsBackend directory(dir.path());  // a folder where the file should be
        SettingsStore d(directory, m_login, m_log);
        QCOMPARE(d.islandStyle(), QStringLiteral("black"));
    }

    // Reading a FIFO blocks until a writer comes, so start-up would hang for good.
    void fifoAtThePathKeepsSettingsInMemory()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Vorel.ini"));
        // mkfifo returns 0 on success; the FIFO takes the file's place before the backend opens
        // it.
        QCOMPARE(::mkfifo(file.toLocal8Bit().constData(), 0600), 0);
        QSettingsDefaultsBackend backend(file);
        // The backend sees the FIFO and keeps values in memory instead of reading it.
        QVERIFY(backend.isInMemory());
        SettingsStore s(backend, m_login, m_log);
        QCOMPARE(s.islandStyle(), QStringLiteral("black"));
        s.setValue(QStringLiteral("islandStyle"), QStringLiteral("graphite"));
        // Writes still work and read back from memory.
        QCOMPARE(s.islandStyle(), QStringLiteral("graphite"));
        struct stat st {};
        QCOMPARE(::stat(file.toLocal8Bit().constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));  // left alone
    }

    // A FIFO swapped in for the file while running: the next write must not wait on it.
    void fifoSwappedInWhileRunningSendsWritesToMemory()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Vorel.ini"));
        const QByteArray native = file.toLocal8Bit();
        QSettingsDefaultsBackend backend(file);
        // The first write goes to a regular file, so the backend starts in file mode.
        backend.setValue(QStringLiteral("islandStyle"), QStringLiteral("graphite"));
        QVERIFY(!backend.isInMemory());
        // The file is swapped for a FIFO while the backend lives.
        QVERIFY(QFile::remove(file));
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);

        std::atomic<bool> done{false};
        // The write runs on its own thread so a hang can be detected instead of freezing the test.
        std::thread writer([&] {
            backend.setValue(QStringLiteral("accentMode"), QStringLiteral("blue"));
            done = true;
        });
        QElapsedTimer waited;
        waited.start();
        // Polls every 10 ms for up to 5 seconds.
        while (!done && waited.elapsed() < 5000)
            QThread::msleep(10);
        // Recorded before the unblocking loop below, which could otherwise let a stuck write
        // finish and hide the hang.
        const bool hung = !done;
        // A reader stuck on the FIFO gets an end of file from a writer that comes and goes.
        for (int i = 0; !done && i < 500; ++i) {
            // A non-blocking open for writing fails while no reader has the FIFO open, so the loop
            // retries every 10 ms up to 500 times.
            if (const int fd = ::open(native.constData(), O_WRONLY | O_NONBLOCK); fd >= 0)
                ::close(fd);
            QThread::msleep(10);
        }
        // A joinable std::thread must be joined or detached before destruction, or std::terminate
        // is called.
        if (done)
            writer.join();
        else
            writer.detach();
        QVERIFY2(!hung, "the settings write waited on the FIFO");
        QVERIFY(backend.isInMemory());
        // The value written after the swap and the one written before it are both readable from
        // memory.
        QCOMPARE(backend.value(QStringLiteral("accentMode")).toString(), QStringLiteral("blue"));
        QCOMPARE(backend.value(QStringLiteral("islandStyle")).toString(), QStringLiteral("graphite"));
        struct stat st {};
        QCOMPARE(::stat(native.constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));  // left alone
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
