#include "Core/EventBus.h"
#include "Services/Weather/WeatherActivityProvider.h"
#include "Services/Weather/WeatherService.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/ManualScheduler.h"

#include <QTest>

class TestWeatherService : public QObject {
    Q_OBJECT

    InMemoryDefaultsBackend m_backend;
    FakeLoginItem m_loginItem;
    FakeSystemLog m_systemLog;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<EventBus> m_bus;
    std::unique_ptr<ManualScheduler> m_scheduler;
    std::unique_ptr<WeatherService> m_service;
    QStringList m_ended;

private Q_SLOTS:
    void init()
    {
        m_service.reset();
        m_backend.m_values.clear();
        m_ended.clear();
        m_settings = std::make_unique<SettingsStore>(m_backend, m_loginItem, m_systemLog);
        m_bus = std::make_unique<EventBus>();
        m_scheduler = std::make_unique<ManualScheduler>();
        m_service = std::make_unique<WeatherService>(*m_settings, *m_bus, *m_scheduler);
        connect(m_bus.get(), &EventBus::events, this, [this](const IslandEvent &e) {
            if (auto *d = std::get_if<IslandEvent::ActivityEnded>(&e.value))
                m_ended << d->id;
        });
    }

    void startDoesNothingWhileTheFeatureIsOff()
    {
        m_service->start();
        QVERIFY(!m_service->isRunning());
        QCOMPARE(m_scheduler->pendingCount(), 0);
    }

    void startingAgainKeepsOneTimer()
    {
        m_settings->setWeatherEnabled(true);
        m_service->start();
        m_service->start();
        QVERIFY(m_service->isRunning());
        QCOMPARE(m_scheduler->pendingCount(), 1);
        QCOMPARE(m_service->resolveCount(), 2);
    }

    void settingsChangedFollowsTheSwitch()
    {
        m_settings->setWeatherEnabled(true);
        m_service->settingsChanged();
        QVERIFY(m_service->isRunning());
        QCOMPARE(m_service->resolveCount(), 1);

        // A new unit while running: the place is resolved again, the timer stays one.
        m_service->settingsChanged();
        QCOMPARE(m_service->resolveCount(), 2);
        QCOMPARE(m_scheduler->pendingCount(), 1);

        m_settings->setWeatherEnabled(false);
        m_service->settingsChanged();
        QVERIFY(!m_service->isRunning());
        QCOMPARE(m_scheduler->pendingCount(), 0);
        QVERIFY(!m_service->info());
        QCOMPARE(m_ended, QStringList{"weather.current"});
    }

    // The provider hands its calls to a later turn and returns at once.
    void providerDefersToTheService()
    {
        m_settings->setWeatherEnabled(true);
        WeatherActivityProvider provider(*m_service);
        QCOMPARE(provider.name(), QString("Weather"));
        provider.start();
        QVERIFY(!m_service->isRunning());
        QCoreApplication::processEvents();
        QVERIFY(m_service->isRunning());
        provider.stop();
        QVERIFY(m_service->isRunning());
        QCoreApplication::processEvents();
        QVERIFY(!m_service->isRunning());
        QCOMPARE(m_ended, QStringList{"weather.current"});
    }
};

QTEST_GUILESS_MAIN(TestWeatherService)
#include "tst_weatherservice.moc"
