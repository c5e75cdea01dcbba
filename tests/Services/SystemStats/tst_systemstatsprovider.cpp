/*
 * Checks that the system-stats provider posts its card onto the event bus only when the setting
 * allows it. Each row builds a settings store over in-memory fakes, sets the card flag, and
 * records the started and ended events the bus carries while the provider runs start and then
 * stop. With the card on, the test also checks the posted activity's fields against the manual
 * clock.
 */
#include "Core/EventBus.h"
#include "Services/SystemStats/SystemStatsActivityProvider.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/ManualScheduler.h"

#include <QTest>

class TestSystemStatsProvider : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void postsTheCardByTheSetting_data()
    {
        QTest::addColumn<bool>("cardEnabled");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("on") << true << QStringList{"started", "ended"};
        // With the card off, stop still posts an end for the card's id, so the only event expected
        // is "ended".
        QTest::newRow("off") << false << QStringList{"ended"};
    }

    void postsTheCardByTheSetting()
    {
        QFETCH(bool, cardEnabled);
        QFETCH(QStringList, events);
        InMemoryDefaultsBackend backend;
        FakeLoginItem loginItem;
        FakeSystemLog systemLog;
        SettingsStore settings(backend, loginItem, systemLog);
        settings.setSystemCardEnabled(cardEnabled);
        EventBus bus;
        ManualScheduler clock;
        QStringList seen;
        // Stays empty in the "off" row, which skips the field checks after the event comparison.
        std::optional<Activity> posted;
        connect(&bus, &EventBus::events, this, [&](const IslandEvent &e) {
            if (auto *s = std::get_if<IslandEvent::ActivityStarted>(&e.value)) {
                seen << "started";
                posted = s->activity;
            } else if (auto *d = std::get_if<IslandEvent::ActivityEnded>(&e.value)) {
                // Every end event must name the card's id, in both rows.
                QCOMPARE(d->id, QString("system.stats"));
                seen << "ended";
            }
        });

        SystemStatsActivityProvider provider(settings, bus, clock);
        QCOMPARE(provider.name(), QString("System"));
        provider.start();
        provider.stop();
        QCOMPARE(seen, events);
        if (posted) {
            QCOMPARE(posted->id, QString("system.stats"));
            QVERIFY(posted->kind == ActivityKind::custom);
            QVERIFY(posted->priority == ActivityPriority::low);
            // The manual clock is never advanced, so the start time must equal its current
            // reading.
            QCOMPARE(posted->startedAt, clock.now());
            QVERIFY(payloadCase(posted->payload) == PayloadCase::systemStats);
        }
    }
};

QTEST_GUILESS_MAIN(TestSystemStatsProvider)
#include "tst_systemstatsprovider.moc"
