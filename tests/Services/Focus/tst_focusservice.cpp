#include "Core/EventBus.h"
#include "Services/Focus/FocusService.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/ManualScheduler.h"

#include <QTest>

class TestFocusService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startAndStop()
    {
        InMemoryDefaultsBackend backend;
        FakeLoginItem login;
        FakeSystemLog log;
        SettingsStore settings(backend, login, log);
        EventBus bus;
        ManualScheduler scheduler;
        FocusService focus(bus, settings, scheduler);

        QList<IslandEvent> events;
        connect(&bus, &EventBus::events, this, [&](const IslandEvent &e) { events.append(e); });

        settings.setFocusWorkMinutes(0);  // a phase is at least one minute
        focus.start();
        QCOMPARE(events.size(), 1);
        const auto &started = std::get<IslandEvent::ActivityStarted>(events[0].value).activity;
        QCOMPARE(started.id, QStringLiteral("focus.session"));
        QVERIFY(started.kind == ActivityKind::timer);
        QVERIFY(started.priority == ActivityPriority::low);
        const auto &info = std::get<FocusInfo>(started.payload);
        QCOMPARE(info.remaining, 60.0);
        QVERIFY(!info.isRunning);
        QCOMPARE(info.completedSessions, 0);

        focus.stop();
        QCOMPARE(std::get<IslandEvent::ActivityEnded>(events[1].value).id,
                 QStringLiteral("focus.session"));

        settings.setFocusCardEnabled(false);
        focus.start();
        QCOMPARE(events.size(), 2);  // the card is off: nothing posted
    }
};

QTEST_GUILESS_MAIN(TestFocusService)
#include "tst_focusservice.moc"
