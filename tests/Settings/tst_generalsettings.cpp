/*
 * Checks the general settings page model against the fake rig, with a fresh SettingsPagesRig and
 * GeneralSettingsModel per test and the page dropped before the rig. The fake providers record
 * each start and stop as a line and keep a running count per provider. The fake login item records
 * its calls and can be told to fail, and the fake updater counts starts and checks. The tests
 * cover feature switches, launch at login, the expand choice and its gesture texts, plain
 * switches, the notification duration text, update controls, an updater that cannot check, and the
 * welcome tour.
 */
#include "Services/Update/LinuxUpdater.h"
#include "Settings/Pages/GeneralSettingsModel.h"
#include "fakes/SettingsPagesRig.h"

#include <QSignalSpy>
#include <QTest>

class TestGeneralSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<SettingsPagesRig> m_rig;
    std::unique_ptr<GeneralSettingsModel> m_page;

private Q_SLOTS:
    void init()
    {
        m_rig = std::make_unique<SettingsPagesRig>();
        m_page = std::make_unique<GeneralSettingsModel>(m_rig->services());
    }

    void cleanup()
    {
        m_page.reset();
        QCoreApplication::processEvents();
        m_rig.reset();
    }

    // A feature switch written on the page brings the providers up within the call, and the
    // store's own reaction, one turn later, finds nothing left to do.
    void featureToggleActsAtOnce()
    {
        // Turning devices on starts both the Devices and Bluetooth providers before the call
        // returns.
        m_page->setFeatureEnabled("devices", true);
        QVERIFY(m_rig->settings.devicesEnabled());
        QCOMPARE(m_rig->providers->lines, (QStringList{"Devices:start", "Bluetooth:start"}));
        // After the store's queued reaction has run, the line count is still 2, so nothing was
        // started twice.
        QCoreApplication::processEvents();
        QCOMPARE(m_rig->providers->lines.size(), 2);

        m_page->setFeatureEnabled("devices", false);
        QCOMPARE(m_rig->providers->running.value("Devices"), 0);
        QCOMPARE(m_rig->providers->running.value("Bluetooth"), 0);

        // An unknown feature changes nothing: the four lines are the two starts and the two stops
        // above.
        m_page->setFeatureEnabled("teleport", true);
        QCOMPARE(m_rig->providers->lines.size(), 4);
    }

    // The page's feature switches follow the settings wherever they were written.
    void featureRowsFollowTheSettings()
    {
        // Writing the setting on the store directly, not through the page, still makes the page
        // emit changed.
        QSignalSpy changed(m_page.get(), &SettingsPageModel::changed);
        m_rig->settings.setWeatherEnabled(true);
        QVERIFY(changed.count() >= 1);
        const QVariantList rows = m_page->features();
        // Four rows, with music first under the title Now Playing and weather last.
        QCOMPARE(rows.size(), 4);
        const QVariantMap music = rows.at(0).toMap();
        QCOMPARE(music.value("title").toString(), QString("Now Playing"));
        QCOMPARE(music.value("description").toString(),
                 QString("Track, artwork and controls for Spotify, other players and any browser "
                         "tab."));
        QCOMPARE(rows.at(3).toMap().value("feature").toString(), QString("weather"));
        // featureStates maps each feature key to whether it is on; only weather was switched on.
        const QVariantMap on{{"music", false}, {"devices", false}, {"meetings", false},
                             {"weather", true}};
        QCOMPARE(m_page->featureStates(), on);
        QCOMPARE(rows.at(1).toMap().value("description").toString(),
                 QString("AirPods, iPhone and Apple Watch battery levels in the island. Needs "
                         "Bluetooth access."));
    }

    // Launch at login goes through the store, which registers the autostart entry; a failure
    // is logged and the setting keeps the written value.
    void launchAtLogin()
    {
        // Each call to the login item is recorded with the value asked for.
        m_page->setLaunchAtLogin(true);
        QCOMPARE(m_rig->loginItem.calls, QList<bool>{true});
        QVERIFY(m_page->launchAtLogin());

        // The next registration fails with this message; it is logged with a prefix, and the
        // setting still reads the written false.
        m_rig->loginItem.failWith = "permission denied";
        m_page->setLaunchAtLogin(false);
        QCOMPARE(m_rig->loginItem.calls, (QList<bool>{true, false}));
        QCOMPARE(m_rig->systemLog.lines, QStringList{"Login item error: permission denied"});
        QVERIFY(!m_page->launchAtLogin());
    }

    void expandChoiceChangesItsTexts()
    {
        // Hover to expand is on by default, and the first gesture offers scroll or hover.
        QVERIFY(m_page->hoverToExpand());
        QCOMPARE(m_page->expandDescription(),
                 QString("Pointing at the notch opens the full card; moving away collapses it."));
        QCOMPARE(m_page->gestures().first().toMap().value("value").toString(),
                 QString("Scroll down or hover"));

        QSignalSpy changed(m_page.get(), &SettingsPageModel::changed);
        // One change signal; the description and the gesture rows switch to click wording.
        m_page->setHoverToExpand(false);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!m_rig->settings.hoverToExpand());
        QCOMPARE(m_page->expandDescription(),
                 QString("The card opens on a click and stays until you click again — pointing "
                         "at it does nothing."));
        QStringList gestures;
        for (const QVariant &row : m_page->gestures())
            gestures << row.toMap().value("label").toString() + "=" + row.toMap().value("value").toString();
        QCOMPARE(gestures, (QStringList{"Expand=Scroll down or click", "Collapse=Scroll up",
                                        "Switch activity=Scroll left / right", "Toggle open=Click"}));
    }

    // Haptic feedback is stored like any switch, and its row says that nothing here acts on
    // it, whichever way it is set.
    void plainSwitchesWriteTheirSettings()
    {
        m_page->setYieldToMenuBar(true);
        m_page->setHapticFeedback(false);
        QVERIFY(m_rig->settings.yieldToMenuBar());
        QVERIFY(!m_rig->settings.hapticFeedback());
        QVERIFY(m_page->yieldToMenuBar());
        QVERIFY(!m_page->hapticFeedback());
        // Read through the QObject property system, the same way the view reads it.
        QCOMPARE(m_page->property("hapticDescription").toString(),
                 QString("Has no effect on this desktop, which has no haptic trackpad."));
    }

    // The capsule shows whatever is stored, also outside the slider's range; a stored value
    // that is not a number falls back to the default.
    void notificationDuration()
    {
        // 2.5 s is the default, and values show with one decimal.
        QCOMPARE(m_page->toastDurationText(), QString("2.5 s"));
        m_page->setToastDuration(4.5);
        QCOMPARE(m_rig->settings.toastDuration(), 4.5);
        QCOMPARE(m_page->toastDurationText(), QString("4.5 s"));

        // 42 lies outside the slider's range yet is shown as stored; the strings nan and soon fall
        // back to the default.
        m_rig->backend.m_values.insert("toastDuration", 42.0);
        QCOMPARE(m_page->toastDurationText(), QString("42.0 s"));
        m_rig->backend.m_values.insert("toastDuration", QStringLiteral("nan"));
        QCOMPARE(m_page->toastDurationText(), QString("2.5 s"));
        m_rig->backend.m_values.insert("toastDuration", QStringLiteral("soon"));
        QCOMPARE(m_page->toastDurationText(), QString("2.5 s"));
    }

    // "Check now" starts the updater first and is enabled only while a check is possible.
    void updates()
    {
        QVERIFY(m_page->updatesSupported());
        // Check now is disabled while the fake cannot check, but a direct call still starts the
        // updater and checks once.
        QVERIFY(!m_page->canCheckNow());
        m_page->checkNow();
        QCOMPARE(m_rig->updater.startCount, 1);
        QCOMPARE(m_rig->updater.checkCount, 1);

        QSignalSpy changed(m_page.get(), &SettingsPageModel::changed);
        // The page follows the updater's canCheck with one change signal, and a second check does
        // not start the updater again.
        m_rig->updater.setCanCheck(true);
        QVERIFY(m_page->canCheckNow());
        QCOMPARE(changed.count(), 1);
        m_page->checkNow();
        QCOMPARE(m_rig->updater.startCount, 1);
        QCOMPARE(m_rig->updater.checkCount, 2);

        // The automatic setting is passed through to the updater.
        m_page->setAutomaticUpdateChecks(true);
        QVERIFY(m_rig->updater.automatic);
        QVERIFY(m_page->automaticUpdateChecks());
        QCOMPARE(m_page->automaticUpdatesDescription(),
                 QString("Once a day, in the background. Every update is signature-checked "
                         "before it installs."));
    }

    // On Linux the package manager updates the program: both update rows say so and do nothing.
    void linuxUpdaterCannotCheck()
    {
        LinuxUpdater linuxUpdater;
        // A real LinuxUpdater, wrapped in an UpdateService on the rig's settings and policy, takes
        // the fake's place.
        UpdateService service(UpdateService::Environment{linuxUpdater, m_rig->settings, m_rig->policy,
                                                         [] { return false; }, {}, {}});
        SettingsPageServices services = m_rig->services();
        services.updater = &service;
        GeneralSettingsModel page(services);
        QVERIFY(!page.updatesSupported());
        QVERIFY(!page.canCheckNow());
        QVERIFY(!page.automaticUpdateChecks());
        // Turning automatic checks on is ignored, and the description is the updater's own reason,
        // which must be non-empty for the comparison to mean anything.
        page.setAutomaticUpdateChecks(true);
        QVERIFY(!page.automaticUpdateChecks());
        QCOMPARE(page.automaticUpdatesDescription(), linuxUpdater.unavailableReason());
        QVERIFY(!page.automaticUpdatesDescription().isEmpty());
    }

    void showsTheTour()
    {
        // The rig counts each time the tour is shown.
        m_page->showWelcomeTour();
        QCOMPARE(m_rig->tourShown, 1);
    }
};

QTEST_GUILESS_MAIN(TestGeneralSettings)
#include "tst_generalsettings.moc"
