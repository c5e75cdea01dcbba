/*
 * Tests the settings window's tab table, its sidebar sections, SettingsWindowModel's selection and
 * page models, and SettingsValueText formatting. The tab data table is shared by two test
 * functions through tabLooks_data. Section and selection tests check that tabs are grouped by
 * section title in order of first appearance. The selection test drives the model with select,
 * selectNext and selectPrevious, checking signals, the page view name and that page models are
 * cached.
 */
#include "Settings/SettingsTab.h"
#include "Settings/SettingsValueText.h"
#include "Settings/SettingsWindowModel.h"
#include "Settings/Pages/GeneralSettingsModel.h"
#include "fakes/SettingsPagesRig.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <limits>

class TestSettingsWindowModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One row per tab: raw value, title, icon name and section title.
    void tabTable_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("section");
        QTest::newRow("general") << "general" << "General" << "gearshape.fill" << "App";
        QTest::newRow("appearance") << "appearance" << "Appearance" << "paintbrush.fill" << "App";
        QTest::newRow("battery") << "battery" << "Battery" << "bolt.fill" << "Notifications";
        QTest::newRow("nowPlaying") << "nowPlaying" << "Now Playing" << "play.fill" << "Live Activities";
        QTest::newRow("calendar") << "calendar" << "Calendar" << "calendar" << "Live Activities";
        QTest::newRow("weather") << "weather" << "Weather" << "cloud.sun.fill" << "Live Activities";
        QTest::newRow("clipboard") << "clipboard" << "Clipboard" << "doc.on.clipboard.fill" << "Notifications";
        QTest::newRow("focus") << "focus" << "Focus" << "hourglass" << "Live Activities";
        QTest::newRow("systemHUD") << "systemHUD" << "System HUD"
                                   << "gauge.with.dots.needle.67percent" << "Live Activities";
        QTest::newRow("about") << "about" << "About" << "info" << "Vorel";
    }

    void tabTable()
    {
        QFETCH(QString, raw);
        QFETCH(QString, title);
        // fromRawValue gives an empty result for unknown names; a known one must round-trip to the
        // same raw value.
        const auto tab = SettingsTabs::fromRawValue(raw);
        QVERIFY(tab);
        QCOMPARE(SettingsTabs::rawValue(*tab), raw);
        QCOMPARE(SettingsTabs::title(*tab), title);
    }

    void tabLooks()
    {
        QFETCH(QString, raw);
        QFETCH(QString, icon);
        QFETCH(QString, section);
        // Dereferenced without a check; tabTable checks that each raw value parses.
        const auto tab = *SettingsTabs::fromRawValue(raw);
        QCOMPARE(SettingsTabs::icon(tab), icon);
        QCOMPARE(SettingsTabs::sectionTitle(tab), section);
        QVERIFY(SettingsTabs::tint(tab).isValid());
    }
    void tabLooks_data() { tabTable_data(); }

    void unknownRawValuesAreNone()
    {
        // Matching is exact: case, a shorter name and a leading blank all fail. Ten tabs exist.
        for (const QString raw : {"", "General", "hud", " general"})
            QVERIFY(!SettingsTabs::fromRawValue(raw));
        QCOMPARE(SettingsTabs::allCases().size(), 10);
    }

    void sectionsKeepFirstSeenOrder()
    {
        using T = SettingsTab;
        // Within each section the tabs keep the table's order, and sections follow the order in
        // which their first tab appears.
        const QList<SettingsTabs::Section> expected{
            {"App", {T::general, T::appearance}},
            {"Notifications", {T::battery, T::clipboard}},
            {"Live Activities", {T::nowPlaying, T::calendar, T::weather, T::focus, T::systemHUD}},
            {"Vorel", {T::about}},
        };
        QCOMPARE(SettingsTabs::sections(), expected);
    }

    // The window's model starts on General, moves through the sidebar in its order and ignores
    // names it does not know; each page model is made once per window.
    void selection()
    {
        SettingsPagesRig rig;
        SettingsWindowModel model(rig.services());
        // A new model starts on general with its page view and model ready.
        QCOMPARE(model.selection(), QString("general"));
        QCOMPARE(model.pageView(), QString("GeneralSettings"));
        QObject *general = model.pageModel();
        QVERIFY(qobject_cast<GeneralSettingsModel *>(general));

        QSignalSpy changed(&model, &SettingsWindowModel::selectionChanged);
        // An unknown name and the current selection both leave selectionChanged silent.
        model.select("nope");
        model.select("general");
        QCOMPARE(changed.count(), 0);

        QStringList order{model.selection()};
        // Twelve steps for nine moves; only changes are recorded, so extra steps at the end show
        // selectNext stops on about instead of wrapping to general.
        for (int i = 0; i < 12; ++i) {
            model.selectNext();
            if (order.last() != model.selection())
                order << model.selection();
        }
        // The order is the sidebar's, grouped by section: clipboard follows battery, before
        // nowPlaying.
        QCOMPARE(order, (QStringList{"general", "appearance", "battery", "clipboard", "nowPlaying",
                                     "calendar", "weather", "focus", "systemHUD", "about"}));
        QCOMPARE(model.selectionTitle(), QString("About"));
        QCOMPARE(model.pageView(), QString("AboutSettings"));
        QVERIFY(model.pageModel());

        model.select("general");
        // selectPrevious on the first tab stays there.
        model.selectPrevious();
        QCOMPARE(model.selection(), QString("general"));
        // The same pointer as before: the general page model is built once and reused.
        QCOMPARE(model.pageModel(), general);
    }

    void sidebarEntries()
    {
        // Static list of section maps; index 2 is Live Activities, and each tab entry is a map
        // with id, title and icon.
        const QVariantList sections = SettingsWindowModel::sections();
        QCOMPARE(sections.size(), 4);
        const QVariantMap live = sections.at(2).toMap();
        QCOMPARE(live.value("title").toString(), QString("Live Activities"));
        const QVariantMap first = live.value("tabs").toList().first().toMap();
        QCOMPARE(first.value("id").toString(), QString("nowPlaying"));
        QCOMPARE(first.value("title").toString(), QString("Now Playing"));
        QCOMPARE(first.value("icon").toString(), QString("play.fill"));
    }

    void valueText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // format(value, 1, "s") gives one decimal and the unit without clamping to any range; -0.0
        // loses its sign, 1e300 uses exponent form, and infinity or NaN become a dash.
        QTest::newRow("default") << 2.5 << "2.5 s";
        QTest::newRow("lower end") << 1.0 << "1.0 s";
        QTest::newRow("upper end") << 8.0 << "8.0 s";
        QTest::newRow("above the range") << 20.0 << "20.0 s";
        QTest::newRow("negative") << -3.5 << "-3.5 s";
        QTest::newRow("negative zero") << -0.0 << "0.0 s";
        QTest::newRow("huge") << 1e300 << "1e+300 s";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "– s";
        QTest::newRow("nan") << std::nan("") << "– s";
    }

    void valueText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(SettingsValueText::format(value, 1, "s"), text);
    }
};

QTEST_GUILESS_MAIN(TestSettingsWindowModel)
#include "tst_settingswindowmodel.moc"
