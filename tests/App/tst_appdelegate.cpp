/*
 * Drives AppDelegate's start-up against fakes and checks the order of its steps through one shared
 * log, to which the island, the provider starts, the menu, status item, tour and settings each
 * append a line. init recreates the collaborators before each slot, and build assembles the update
 * service and the delegate from them. The delegate is handed a hook that stores the work meant for
 * after the island's first frame instead of running it. launch runs the start-up and then that
 * stored work, standing in for the first frame. The slots check which features start, when the
 * tour opens and the updater starts, and that a second launch repeats nothing.
 */
#include "App/AppDelegate.h"
#include "Core/ActivityEngine.h"
#include "Core/EventBus.h"
#include "Onboarding/FeatureGate.h"
#include "Platform/ActivationPolicy.h"
#include "Services/Update/UpdateService.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeActivityProvider.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeScreenProvider.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/FakeUpdater.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/ManualScheduler.h"

#include <QTest>

namespace {

// Records show and reanchor into the shared log, so their order against the provider starts can be
// checked; it holds a reference, so the list must outlive it.
class FakeIsland final : public IslandWindow {
public:
    explicit FakeIsland(QStringList &log) : m_log(log) {}
    void show() override { m_log << "island:show"; }
    void reanchor() override { m_log << "island:reanchor"; }

private:
    QStringList &m_log;
};

// The providers that run whatever the settings and the tour; optional ones such as Now Playing
// start only once the features are applied.
const QStringList kAlwaysPresent{"Battery", "Screenshots", "Clipboard", "System", "Focus"};
// What comes before the island's first frame, and the common part of what comes after.
const QStringList kBeforeFrame{"island:show", "Battery:start", "Screenshots:start",
                               "Clipboard:start", "System:start", "Focus:start"};
// Menu and status item, in this order, once the first frame has passed.
const QStringList kAfterFrame{"mainMenu", "statusItem"};

} // namespace

class TestAppDelegate : public QObject {
    Q_OBJECT

    InMemoryDefaultsBackend m_backend;
    FakeLoginItem m_loginItem;
    FakeSystemLog m_systemLog;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<EventBus> m_bus;
    std::unique_ptr<ManualScheduler> m_scheduler;
    std::unique_ptr<ActivityEngine> m_engine;
    // Shared by every fake provider the factories create and by the callbacks build installs, so
    // one list records the whole sequence.
    std::shared_ptr<FakeActivityProvider::Log> m_log;
    std::unique_ptr<FeatureGate> m_gate;
    std::unique_ptr<FakeUpdater> m_updater;
    std::unique_ptr<ActivationPolicy> m_policy;
    std::unique_ptr<UpdateService> m_updates;
    std::unique_ptr<FakeScreenProvider> m_screens;
    std::unique_ptr<AppDelegate> m_delegate;
    // The install identity the delegate and update service read through callbacks; slots compare
    // the onboarding setting with it to see whether this copy finished the tour.
    QString m_identity = QStringLiteral("2.0(31)-42.917.100.7");
    // The work the delegate defers until the island's first frame; empty until the hook is called
    // and again after launch runs it.
    std::function<void()> m_afterFirstFrame;

    // The start-up and the island's first frame.
    void launch()
    {
        m_delegate->applicationDidFinishLaunching();
        // std::exchange empties the slot before running the work, so a second launch finds nothing
        // to run.
        if (auto work = std::exchange(m_afterFirstFrame, {}))
            work();
    }

    void build(const QString &runningTag = QStringLiteral("2.0(31)"))
    {
        // runningTag is the version the update service takes as running;
        // tourAcrossCopiesAndUpdates varies it against the version the updater recorded.
        m_updates = std::make_unique<UpdateService>(UpdateService::Environment{
            *m_updater, *m_settings, *m_policy, [] { return false; },
            [this] { return m_identity; }, runningTag});
        // The callbacks capture this list by reference; it lives as long as m_log, which init
        // replaces only before the next delegate is built.
        QStringList &log = m_log->lines;
        // The last entry is the first-frame hook: it keeps the work instead of running it, so each
        // slot decides when the first frame happens.
        m_delegate = std::make_unique<AppDelegate>(AppDelegate::Environment{
            [&log] { log << "mainMenu"; },
            [&log] { log << "statusItem"; },
            *m_engine,
            FakeActivityProvider::factory(m_log),
            kAlwaysPresent,
            [&log](ActivityEngine &) { return std::make_unique<FakeIsland>(log); },
            *m_updates,
            *m_settings,
            [this] { return m_identity; },
            *m_gate,
            [&log] { log << "tour"; },
            [&log] { log << "settings"; },
            *m_screens,
            [this](std::function<void()> work) { m_afterFirstFrame = std::move(work); }});
    }

private Q_SLOTS:
    void init()
    {
        // Empty settings make every slot start as a first launch with no completed tour.
        m_backend.m_values.clear();
        m_settings = std::make_unique<SettingsStore>(m_backend, m_loginItem, m_systemLog);
        m_bus = std::make_unique<EventBus>();
        m_scheduler = std::make_unique<ManualScheduler>();
        m_engine = std::make_unique<ActivityEngine>(*m_bus, *m_scheduler);
        m_log = std::make_shared<FakeActivityProvider::Log>();
        m_gate = std::make_unique<FeatureGate>(*m_engine, *m_settings,
                                               FakeActivityProvider::factory(m_log));
        m_updater = std::make_unique<FakeUpdater>();
        m_policy = std::make_unique<ActivationPolicy>();
        m_screens = std::make_unique<FakeScreenProvider>();
        // With media and devices on, applying the features starts the optional providers this test
        // expects: Now Playing, Devices and Bluetooth.
        m_settings->setMediaEnabled(true);
        m_settings->setDevicesEnabled(true);
    }

    void cleanup()
    {
        // The delegate goes first, as it was given the engine, settings and other objects that
        // init will replace.
        m_delegate.reset();
        m_afterFirstFrame = {};
    }

    // With no completed install recorded, the tour opens after the first frame and only the
    // always-present providers run; the updater stays stopped and no update check is possible.
    void firstLaunchOpensTheTourAndNothingOptional()
    {
        build();
        launch();
        QCOMPARE(m_log->lines, kBeforeFrame + kAfterFrame + QStringList("tour"));
        QCOMPARE(m_engine->providerNames(), kAlwaysPresent);
        QVERIFY(m_engine->isRunning());
        QCOMPARE(m_updater->startCount, 0);
        QVERIFY(!m_updates->canCheck());
    }

    void tourCompletedByThisCopyAppliesFeaturesAndStartsTheUpdater()
    {
        m_settings->setOnboardingCompletedInstall(m_identity);
        build();
        m_delegate->applicationDidFinishLaunching();
        // The island and what it shows come first; menus, status item and updater wait for
        // its first frame.
        const QStringList optional{"Now Playing:start", "Devices:start", "Bluetooth:start"};
        QCOMPARE(m_log->lines, kBeforeFrame + optional);
        QCOMPARE(m_updater->startCount, 0);
        // By the end of applicationDidFinishLaunching the delegate has handed its deferred work to
        // the hook.
        QVERIFY(m_afterFirstFrame);
        m_afterFirstFrame();
        QCOMPARE(m_log->lines, kBeforeFrame + optional + kAfterFrame);
        QCOMPARE(m_updater->startCount, 1);
    }

    void deferredStepsAreDroppedWithTheDelegate()
    {
        build();
        m_delegate->applicationDidFinishLaunching();
        m_delegate.reset();
        m_afterFirstFrame();  // the first frame after quitting: nothing to do, no crash
        QVERIFY(!m_log->lines.contains("mainMenu"));
    }

    // Another copy (moved or rebuilt) shows the tour again unless the updater has just put
    // the very version that now runs in place.
    void tourAcrossCopiesAndUpdates_data()
    {
        // An empty installedByUpdater means no update was recorded. The tour is skipped only when
        // the recorded version equals the running one, and then the completed install moves to
        // this copy's identity; in every row the record is cleared afterwards.
        QTest::addColumn<QString>("installedByUpdater");
        QTest::addColumn<QString>("runningTag");
        QTest::addColumn<bool>("tourOpens");
        QTest::newRow("moved copy") << "" << "2.0(31)" << true;
        QTest::newRow("update installed") << "2.0(31)" << "2.0(31)" << false;
        QTest::newRow("update announced, another runs") << "2.0(31)" << "2.0(30)" << true;
    }

    void tourAcrossCopiesAndUpdates()
    {
        QFETCH(QString, installedByUpdater);
        QFETCH(QString, runningTag);
        QFETCH(bool, tourOpens);
        // A completed install under another identity stands for an earlier copy.
        m_settings->setOnboardingCompletedInstall("1.9(30)-42.500.90.3");
        m_settings->setInstalledByUpdater(installedByUpdater);
        build(runningTag);
        launch();
        QCOMPARE(m_log->lines.contains("tour"), tourOpens);
        QCOMPARE(m_log->lines.contains("Now Playing:start"), !tourOpens);
        QCOMPARE(m_updater->startCount, tourOpens ? 0 : 1);
        QCOMPARE(m_settings->onboardingCompletedInstall() == m_identity, !tourOpens);
        QVERIFY(m_settings->installedByUpdater().isEmpty());
    }

    // Screen notices before launch are ignored; after launch each change of the screen list
    // reanchors once, so two changes give two lines.
    void screenChangesReanchorOncePerNotice()
    {
        build();
        Q_EMIT m_screens->screensChanged();
        QVERIFY(!m_log->lines.contains("island:reanchor"));
        launch();
        m_screens->setScreens({FakeScreenProvider::plainScreen()});
        m_screens->setScreens({FakeScreenProvider::plainScreen(),
                               FakeScreenProvider::notchedScreen()});
        QCOMPARE(m_log->lines.count("island:reanchor"), 2);
    }

    // A second launch adds no log lines and starts no second Battery provider; openSettings goes
    // straight to the settings callback.
    void launchRunsOnceAndSettingsOpens()
    {
        m_settings->setOnboardingCompletedInstall(m_identity);
        build();
        launch();
        const QStringList once = m_log->lines;
        launch();
        QCOMPARE(m_log->lines, once);
        QCOMPARE(m_engine->providerNames().count("Battery"), 1);
        QVERIFY(m_delegate->islandController());

        m_delegate->openSettings();
        QCOMPARE(m_log->lines.last(), QString("settings"));
    }
};

QTEST_GUILESS_MAIN(TestAppDelegate)
#include "tst_appdelegate.moc"
