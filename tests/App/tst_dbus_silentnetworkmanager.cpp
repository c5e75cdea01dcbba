// The application's own start-up and settings window while NetworkManager owns its name on the
// system bus but never answers (a private bus stands in for the system bus here): the main
// thread goes on answering throughout.

#include "Core/ActivityEngine.h"
#include "Onboarding/FeatureGate.h"
#include "Platform/Linux/NetworkManagerReachability.h"
#include "Services/Weather/WeatherService.h"
#include "Settings/SettingsStore.h"
#include "Settings/SettingsWindowController.h"
#include "fakes/DevicesDbusMock.h"
#include "fakes/StallMeter.h"

#include <QDBusConnection>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>

namespace {

// A call to a silent daemon holds a waiting thread for the bus's default 25 s, or for the
// watch's own read time-out (3 s). The longest turns allowed lie far below the first, and
// below the second where no window is made; above them is a busy machine's turn, or the
// settings window's first making in a sanitizer build.
constexpr qint64 kWorstTurnMs = 1000;
constexpr qint64 kWorstWindowTurnMs = 10000;

} // namespace

class TestDbusSilentNetworkManager : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    std::unique_ptr<DevicesDbusMock> m_daemon;

    void expectNoStall(StallMeter &meter, const char *what, qint64 boundMs)
    {
        const qint64 worst = meter.worstMs();
        qInfo("%s: the longest turn took %lld ms", what, worst);
        QVERIFY2(worst < boundMs, qPrintable(QStringLiteral("%1: the main thread waited %2 ms")
                                                 .arg(QLatin1String(what)).arg(worst)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (DevicesDbusMock::python().isEmpty())
            QSKIP("python3-dbusmock is not installed");
        QVERIFY(m_home.isValid());
        // Before anything reads them: the system bus is this test's private bus, and the
        // settings live in a throwaway home.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", qgetenv("DBUS_SESSION_BUS_ADDRESS"));
        for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            qputenv(name, m_home.path().toLocal8Bit());
        m_daemon = std::make_unique<DevicesDbusMock>();
        QVERIFY2(m_daemon->start(QStringLiteral("networkmanager"), NetworkManagerReachability::kService),
                 qPrintable(m_daemon->output()));
        QVERIFY(m_daemon->freeze());
    }

    void cleanupTestCase() { m_daemon.reset(); }

    // The settings window makes the weather service whatever the feature's state; with
    // weather off nothing of it may wait for the network.
    void settingsWindowWithWeatherOff()
    {
        StallMeter meter;
        meter.start();
        SettingsWindowController::shared().show();
        QVERIFY(SettingsWindowController::shared().window());
        QTest::qWait(500);
        expectNoStall(meter, "settings window", kWorstWindowTurnMs);
        SettingsWindowController::shared().window()->close();
    }

    // Weather is on: the start-up's step for the optional features (the engine started, the
    // feature switches applied, as once the tour was finished by this copy) starts the weather
    // service and with it the network watch, whose read never gets an answer. The island
    // itself is left out: it is the same with any network.
    void startUpWithWeatherOn()
    {
        SettingsStore::shared().setWeatherEnabled(true);

        StallMeter meter;
        meter.start();
        ActivityEngine::shared().start();
        FeatureGate::shared().apply();
        QTRY_VERIFY_WITH_TIMEOUT(WeatherService::shared().isRunning(), 10000);
        // Past the time the watch's read waits for its answer.
        QTest::qWait(NetworkManagerReachability::kReadTimeoutMs + 500);
        expectNoStall(meter, "start-up", kWorstTurnMs);
    }
};

QTEST_MAIN(TestDbusSilentNetworkManager)
#include "tst_dbus_silentnetworkmanager.moc"
