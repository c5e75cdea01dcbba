#include "Settings/Pages/BatterySettingsModel.h"
#include "Settings/Pages/CalendarSettingsModel.h"
#include "Settings/Pages/NowPlayingSettingsModel.h"
#include "Settings/SettingsValueText.h"
#include "fakes/SettingsPagesRig.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <limits>

// The Battery, Now Playing and Calendar pages.
class TestFeatureSettingsPages : public QObject {
    Q_OBJECT

    std::unique_ptr<SettingsPagesRig> m_rig;

private Q_SLOTS:
    void init() { m_rig = std::make_unique<SettingsPagesRig>(); }

    void cleanup()
    {
        QCoreApplication::processEvents();
        m_rig.reset();
    }

    // Every control of the three pages writes its own setting through the store, and the page
    // announces the change.
    void controlsWriteTheirSettings_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("written");
        QTest::newRow("charging toasts") << "battery" << "batteryToasts" << "batteryToasts" << QVariant(false);
        QTest::newRow("low warning") << "battery" << "lowBatteryWarn" << "lowBatteryWarn" << QVariant(false);
        QTest::newRow("threshold") << "battery" << "lowBatteryThreshold" << "lowBatteryThreshold" << QVariant(35.0);
        QTest::newRow("browser media") << "nowPlaying" << "browserMedia" << "browserMedia" << QVariant(false);
        QTest::newRow("track toast") << "nowPlaying" << "trackChangeToast" << "trackChangeToast" << QVariant(false);
        QTest::newRow("glow") << "nowPlaying" << "artworkGlow" << "artworkGlow" << QVariant(false);
        QTest::newRow("calendar") << "calendar" << "calendarEnabled" << "calendarEnabled" << QVariant(true);
        QTest::newRow("lead time") << "calendar" << "leadMinutes" << "calendarLeadMinutes" << QVariant(120.0);
    }

    void controlsWriteTheirSettings()
    {
        QFETCH(QString, page);
        QFETCH(QString, property);
        QFETCH(QString, key);
        QFETCH(QVariant, written);
        const SettingsPageServices services = m_rig->services();
        std::unique_ptr<SettingsPageModel> model;
        if (page == "battery")
            model = std::make_unique<BatterySettingsModel>(services);
        else if (page == "nowPlaying")
            model = std::make_unique<NowPlayingSettingsModel>(services);
        else
            model = std::make_unique<CalendarSettingsModel>(services);
        QVERIFY(m_rig->settings.value(key) != written);
        QSignalSpy changed(model.get(), &SettingsPageModel::changed);
        QVERIFY(model->setProperty(property.toUtf8().constData(), written));
        QCOMPARE(m_rig->settings.value(key), written);
        QCOMPARE(model->property(property.toUtf8().constData()), written);
        QVERIFY(changed.count() >= 1);
    }

    // The threshold slider is live only while the warning is on; switching the warning off
    // and on again keeps the chosen level.
    void thresholdFollowsTheWarning()
    {
        BatterySettingsModel page(m_rig->services());
        QVERIFY(page.thresholdEnabled());
        QCOMPARE(page.lowBatteryThresholdText(), QString("20 %"));
        page.setLowBatteryThreshold(35);
        page.setLowBatteryWarn(false);
        QVERIFY(!page.thresholdEnabled());
        QCOMPARE(page.lowBatteryThreshold(), 35.0);
        page.setLowBatteryWarn(true);
        QVERIFY(page.thresholdEnabled());
        QCOMPARE(page.lowBatteryThresholdText(), QString("35 %"));
        QCOMPARE(page.thresholdMinimum(), 5.0);
        QCOMPARE(page.thresholdMaximum(), 50.0);
        QCOMPARE(page.thresholdStep(), 5.0);
    }

    // The calendar switch goes through the store, whose reaction brings the calendar provider
    // up and down; the lead-time slider follows the switch.
    void calendarSwitchRunsTheProvider()
    {
        CalendarSettingsModel page(m_rig->services());
        QVERIFY(!page.leadEnabled());
        QCOMPARE(page.leadMinutesText(), QString("30 m"));

        page.setCalendarEnabled(true);
        QVERIFY(page.leadEnabled());
        QTRY_COMPARE(m_rig->providers->running.value("Calendar"), 1);

        page.setCalendarEnabled(false);
        QVERIFY(!page.leadEnabled());
        QTRY_COMPARE(m_rig->providers->running.value("Calendar"), 0);
        QCOMPARE(m_rig->providers->lines, (QStringList{"Calendar:start", "Calendar:stop"}));

        page.setLeadMinutes(page.leadMaximum());
        QCOMPARE(page.leadMinutesText(), QString("120 m"));
    }

    // Glow written on the Now Playing page is the one setting every page reads.
    void glowIsOneSetting()
    {
        NowPlayingSettingsModel nowPlaying(m_rig->services());
        nowPlaying.setArtworkGlow(false);
        QVERIFY(!m_rig->settings.artworkGlow());
        m_rig->settings.setArtworkGlow(true);
        QVERIFY(nowPlaying.artworkGlow());
    }

    // Whole-number texts truncate toward zero; a stored value that is not finite or lies
    // beyond the whole numbers shows a dash, never an undefined conversion.
    void wholeNumberTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        constexpr double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("default") << 20.0 << "20 %";
        QTest::newRow("lower end") << 5.0 << "5 %";
        QTest::newRow("upper end") << 50.0 << "50 %";
        QTest::newRow("fraction") << 22.9 << "22 %";
        QTest::newRow("small negative") << -0.5 << "0 %";
        QTest::newRow("negative") << -7.9 << "-7 %";
        QTest::newRow("beyond the range") << 1e12 << "1000000000000 %";
        QTest::newRow("beyond the whole numbers") << 1e300 << "– %";
        QTest::newRow("infinite") << -inf << "– %";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "– %";
    }

    void wholeNumberTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        BatterySettingsModel page(m_rig->services());
        // The store refuses a value that is not finite and keeps the one it had.
        page.setLowBatteryThreshold(value);
        if (std::isfinite(value))
            QCOMPARE(page.lowBatteryThresholdText(), text);
        QCOMPARE(SettingsValueText::whole(value, "m"), QString(text).replace("%", "m"));
    }
};

QTEST_GUILESS_MAIN(TestFeatureSettingsPages)
#include "tst_featuresettingspages.moc"
