/*
 * Tests SystemHUDSettingsModel, the page for the system card and its HUD statistic switches, built
 * on SettingsPagesRig services. init records only start and end events for the systemStats
 * activity from the rig's bus. The tests read whether the card sits in the carousel from the last
 * recorded event. The card switch writes through the store, and the statistic switches write their
 * own settings only while the card is on. Row labels come from the model's static stats list.
 */
#include "Activities/Activity.h"
#include "Services/SystemStats/HUDStat.h"
#include "Settings/Pages/SystemHUDSettingsModel.h"
#include "fakes/SettingsPagesRig.h"

#include <QSignalSpy>
#include <QTest>

class TestSystemHUDSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<SettingsPagesRig> m_rig;
    // Built from the rig's services, so it is destroyed before the rig.
    std::unique_ptr<SystemHUDSettingsModel> m_page;

    // "started" or "ended" for each systemStats event, in order.
    QStringList m_cardEvents;

    // Whether the last word on the bus about the system card started it.
    bool cardInCarousel() const
    {
        // With no events the card counts as out of the carousel.
        return !m_cardEvents.isEmpty() && m_cardEvents.last() == "started";
    }

private Q_SLOTS:
    void init()
    {
        m_rig = std::make_unique<SettingsPagesRig>();
        m_page = std::make_unique<SystemHUDSettingsModel>(m_rig->services());
        m_cardEvents.clear();
        // Events for other activities are ignored.
        connect(&m_rig->bus, &EventBus::events, this, [this](const IslandEvent &e) {
            if (auto *s = std::get_if<IslandEvent::ActivityStarted>(&e.value);
                s && s->activity.id == ActivityIds::systemStats)
                m_cardEvents << "started";
            else if (auto *d = std::get_if<IslandEvent::ActivityEnded>(&e.value);
                     d && d->id == ActivityIds::systemStats)
                m_cardEvents << "ended";
        });
    }

    void cleanup()
    {
        // The page goes first and queued events run while the rig still exists.
        m_page.reset();
        QCoreApplication::processEvents();
        m_rig.reset();
    }

    // The card switch goes through the store, whose reaction puts the card into the carousel
    // or ends it at once; the statistic switches follow it and keep their values meanwhile.
    void cardSwitchMovesTheCard()
    {
        // The card starts inside the write, with no event-loop turn needed.
        m_page->setSystemCardEnabled(true);
        QVERIFY(cardInCarousel());
        // Turned off before the card is disabled, so the test can check the value survives.
        m_page->setStatEnabled("swap", false);

        QSignalSpy changed(m_page.get(), &SettingsPageModel::changed);
        m_page->setSystemCardEnabled(false);
        // At least one change signal is expected; the exact count is not fixed.
        QVERIFY(changed.count() >= 1);
        QVERIFY(!cardInCarousel());
        QVERIFY(!m_rig->settings.systemCardEnabled());
        QVERIFY(!m_page->statsEnabled());

        // Disabled switches change nothing.
        m_page->setStatEnabled("cpu", false);
        m_page->setStatEnabled("swap", true);
        QVERIFY(m_rig->settings.hudCPU());
        QVERIFY(!m_rig->settings.hudSwap());

        m_page->setSystemCardEnabled(true);
        QVERIFY(cardInCarousel());
        QVERIFY(m_page->statsEnabled());
        // Switching the card back on restores the switches with their earlier values.
        QCOMPARE(m_page->statStates().value("swap"), QVariant(false));
        QCOMPARE(m_page->statStates().value("cpu"), QVariant(true));
    }

    // Each switch writes its own statistic's setting, so the HUD follows; all off is allowed,
    // and an unknown name changes nothing.
    void statSwitchesWriteTheirSettings()
    {
        const QVariantList rows = SystemHUDSettingsModel::stats();
        // Eight statistics; turning every one off is allowed and does not end or start the card.
        QCOMPARE(rows.size(), 8);
        for (const QVariant &row : rows)
            m_page->setStatEnabled(row.toMap().value("stat").toString(), false);
        QVERIFY(HUDStats::enabled(m_rig->settings).isEmpty());
        QVERIFY(m_cardEvents.isEmpty());

        m_page->setStatEnabled("disk", true);
        // Only disk is enabled after switching it back on.
        QCOMPARE(HUDStats::enabled(m_rig->settings), QList<HUDStat>{HUDStat::disk});
        QVERIFY(m_rig->settings.hudDisk());
        QVERIFY(m_page->isStatEnabled("disk"));

        // "fans" is not one of the eight names, so it is neither stored nor added to statStates.
        m_page->setStatEnabled("fans", true);
        QVERIFY(!m_page->isStatEnabled("fans"));
        QCOMPARE(m_page->statStates().size(), 8);
    }

    void rowLabels()
    {
        const QVariantList rows = SystemHUDSettingsModel::stats();
        QStringList titles, symbols, stats;
        for (const QVariant &row : rows) {
            stats << row.toMap().value("stat").toString();
            titles << row.toMap().value("title").toString();
            symbols << row.toMap().value("symbol").toString();
        }
        // Row order is fixed by the model; the titles and the symbols list follow that order.
        QCOMPARE(stats, (QStringList{"cpu", "gpu", "memory", "swap", "storage", "network", "disk",
                                     "power"}));
        QCOMPARE(titles, (QStringList{"CPU", "GPU", "Memory", "Swap", "Storage", "Network",
                                      "Disk I/O", "Power & Thermal"}));
        QCOMPARE(symbols.last(), QString("battery.75"));
        QCOMPARE(symbols.at(1), QString("cpu.fill"));
    }
};

QTEST_GUILESS_MAIN(TestSystemHUDSettings)
#include "tst_systemhudsettings.moc"
