/*
 * Tests the update service that sits between an updater and the settings, the activation policy
 * and the onboarding tour. It checks that start runs the updater once, that the can-check flag is
 * followed only after start, and that an announced install records its version tag. It also checks
 * that the tag is used once to carry the tour's completion across an update, and that the update
 * window makes the application regular. init rebuilds the settings over a cleared backend, and
 * makes a fresh fake updater and policy, before each test.
 */
#include "Services/Update/LinuxUpdater.h"
#include "Platform/ActivationPolicy.h"
#include "Services/Update/UpdateService.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/FakeUpdater.h"
#include "fakes/InMemoryDefaultsBackend.h"

#include <QSignalSpy>
#include <QTest>

class TestUpdateService : public QObject {
    Q_OBJECT

    InMemoryDefaultsBackend m_backend;
    FakeLoginItem m_loginItem;
    FakeSystemLog m_systemLog;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<FakeUpdater> m_updater;
    std::unique_ptr<ActivationPolicy> m_policy;
    bool m_tourOpen = false;
    // The current identity, which the "announced version runs" row expects the completion record
    // to become.
    QString m_identity = QStringLiteral("2.0(31)-42.917.1.1");

    std::unique_ptr<UpdateService> make(Updater &updater, const QString &versionTag = "2.0(31)")
    {
        // The lambdas read the members when called, so a test can change the tour flag or the
        // identity after building the service.
        return std::make_unique<UpdateService>(UpdateService::Environment{
            updater, *m_settings, *m_policy, [this] { return m_tourOpen; },
            [this] { return m_identity; }, versionTag});
    }

private Q_SLOTS:
    void init()
    {
        // The backend is a member that outlives each test, so its values are cleared to keep one
        // test's settings from reaching the next.
        m_backend.m_values.clear();
        m_settings = std::make_unique<SettingsStore>(m_backend, m_loginItem, m_systemLog);
        m_updater = std::make_unique<FakeUpdater>();
        m_policy = std::make_unique<ActivationPolicy>();
        m_tourOpen = false;
    }

    void startsOnceAndFollowsCanCheck()
    {
        auto service = make(*m_updater);
        m_updater->canCheck = true;
        QVERIFY(!service->canCheck());
        QVERIFY(!service->isStarted());

        QSignalSpy changes(service.get(), &UpdateService::canCheckChanged);
        service->start();
        // A second start is a no-op, so the updater starts once.
        service->start();
        QCOMPARE(m_updater->startCount, 1);
        QVERIFY(service->canCheck());
        // The flag turning from false to true at start is the one change so far.
        QCOMPARE(changes.count(), 1);

        // One observation: each change of the flag is seen once, and a repeat is no change.
        m_updater->setCanCheck(false);
        // The repeated false is no change and sends no signal.
        m_updater->setCanCheck(false);
        QVERIFY(!service->canCheck());
        QCOMPARE(changes.count(), 2);
    }

    void canCheckIgnoresTheUpdaterBeforeStart()
    {
        auto service = make(*m_updater);
        // Before start the service keeps reporting false, whatever the updater says.
        m_updater->setCanCheck(true);
        QVERIFY(!service->canCheck());
    }

    void linuxUpdaterCannotCheckAndSaysWhy()
    {
        LinuxUpdater updater;
        auto service = make(updater);
        service->start();
        QVERIFY(!service->canCheck());
        QVERIFY(!updater.unavailableReason().isEmpty());
        // The Linux updater ignores a request to check automatically.
        updater.setAutomaticallyChecksForUpdates(true);
        QVERIFY(!updater.automaticallyChecksForUpdates());
    }

    void willInstallRecordsTheTag()
    {
        auto service = make(*m_updater);
        // The version and build are joined as "version(build)".
        Q_EMIT m_updater->willInstallUpdate("2.0", "31");
        QCOMPARE(m_settings->installedByUpdater(), QString("2.0(31)"));
    }

    void carryAcrossUpdate_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("completed");
        QTest::addColumn<QString>("runningTag");
        QTest::addColumn<QString>("expectedCompleted");

        QTest::newRow("announced version runs") << "2.0(31)" << "1.9(30)-42.1.1.1" << "2.0(31)"
                                                << "2.0(31)-42.917.1.1";
        QTest::newRow("another build runs") << "2.0(31)" << "1.9(30)-42.1.1.1" << "2.0(30)"
                                            << "1.9(30)-42.1.1.1";
        // An empty record stays empty: a tour never finished is not marked done by an update.
        QTest::newRow("tour never completed") << "2.0(31)" << "" << "2.0(31)" << "";
        QTest::newRow("nothing announced") << "" << "1.9(30)-42.1.1.1" << "2.0(31)"
                                           << "1.9(30)-42.1.1.1";
        // Even a degenerate tag matches itself exactly, so the odd record "x" is replaced.
        QTest::newRow("tag without version values") << "0(0)" << "x" << "0(0)"
                                                    << "2.0(31)-42.917.1.1";
    }

    void carryAcrossUpdate()
    {
        QFETCH(QString, installed);
        QFETCH(QString, completed);
        QFETCH(QString, runningTag);
        QFETCH(QString, expectedCompleted);
        m_settings->setInstalledByUpdater(installed);
        m_settings->setOnboardingCompletedInstall(completed);
        auto service = make(*m_updater, runningTag);
        service->carryOnboardingAcrossUpdate();
        QCOMPARE(m_settings->onboardingCompletedInstall(), expectedCompleted);
        // The record is used once.
        QVERIFY(m_settings->installedByUpdater().isEmpty());
    }

    void updateWindowMakesTheApplicationRegularUntilTheSessionEnds_data()
    {
        QTest::addColumn<bool>("tourOpen");
        QTest::addColumn<bool>("regularAfter");
        QTest::newRow("no tour") << false << false;
        QTest::newRow("tour open") << true << true;
    }

    void updateWindowMakesTheApplicationRegularUntilTheSessionEnds()
    {
        QFETCH(bool, tourOpen);
        QFETCH(bool, regularAfter);
        auto service = make(*m_updater);
        // Showing the update window makes the policy regular with exactly one activation.
        Q_EMIT m_updater->willShowUpdate();
        QVERIFY(m_policy->isRegular());
        QCOMPARE(m_policy->activationCount(), 1);

        m_tourOpen = tourOpen;
        // When the session ends the policy leaves regular mode unless the tour is open, in which
        // case it stays regular.
        Q_EMIT m_updater->updateSessionDidEnd();
        QCOMPARE(m_policy->isRegular(), regularAfter);
    }
};

QTEST_GUILESS_MAIN(TestUpdateService)
#include "tst_updateservice.moc"
