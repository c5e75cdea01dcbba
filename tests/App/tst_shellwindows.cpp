/*
 * Checks how the settings, feedback and welcome-tour windows open, close and move the shared
 * activation policy between regular and accessory. Each test gets a fresh settings store, policy
 * and onboarding controller from init, and every window controller is handed a predicate that
 * reports whether the tour window is open, so closing one window leaves the policy regular while
 * the tour still shows. The tour's apply and updater callbacks append to m_calls, so the order of
 * side effects on finishing can be compared. cleanup drops the tour and drains pending events
 * before the next test.
 */
#include "App/ShellWindow.h"
#include "Feedback/FeedbackController.h"
#include "Onboarding/OnboardingController.h"
#include "Platform/ActivationPolicy.h"
#include "Settings/SettingsStore.h"
#include "Settings/SettingsWindowController.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"

#include <QTest>

using Policy = ActivationPolicy::Policy;

class TestShellWindows : public QObject {
    Q_OBJECT

    InMemoryDefaultsBackend m_backend;
    FakeLoginItem m_loginItem;
    FakeSystemLog m_systemLog;
    // Held by pointer so init can rebuild them for every test; the tour keeps references to the
    // settings and the policy, so it must go first, as cleanup does.
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<ActivationPolicy> m_policy;
    std::unique_ptr<OnboardingController> m_tour;
    // Filled by the tour's callbacks in the order it calls them.
    QStringList m_calls;

    // The lambda reads m_tour on each call rather than capturing a window, so controllers always
    // see the tour's current window; the controllers built in a test are destroyed before cleanup
    // resets m_tour.
    std::function<bool()> tourOpen()
    {
        return [this] { return m_tour->window() != nullptr; };
    }

private Q_SLOTS:
    void init()
    {
        // m_backend is a plain member that lives across tests, so values written by one test, such
        // as the completed install, would otherwise still be there in the next.
        m_backend.m_values.clear();
        m_calls.clear();
        m_settings = std::make_unique<SettingsStore>(m_backend, m_loginItem, m_systemLog);
        m_policy = std::make_unique<ActivationPolicy>();
        // This version string is what finishing the tour stores as the completed install, as
        // checked after the close below.
        m_tour = std::make_unique<OnboardingController>(OnboardingController::Environment{
            *m_settings, *m_policy, [] { return QStringLiteral("1.0(1)-1.2.3.4"); },
            [this] { m_calls << "apply"; }, [this] { m_calls << "updater"; }});
    }

    void cleanup()
    {
        m_tour.reset();
        QCoreApplication::processEvents();
    }

    void windowsHaveTheirSizeTitleAndIcon()
    {
        SettingsWindowController settings(*m_policy, tourOpen());
        FeedbackController feedback(*m_policy, tourOpen());
        settings.show();
        feedback.show();
        m_tour->show();
        QCOMPARE(settings.window()->size(), QSize(700, 460));
        QCOMPARE(settings.window()->title(), QString("Vorel Settings"));
        // Equal minimum and maximum sizes make the window fixed-size.
        QCOMPARE(settings.window()->minimumSize(), settings.window()->maximumSize());
        QCOMPARE(m_tour->window()->size(), QSize(620, 560));
        QCOMPARE(feedback.window()->size(), QSize(460, 470));
        // The tour and the feedback form can be closed, not minimised; the settings window can.
        QVERIFY(!(feedback.window()->flags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(m_tour->window()->flags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(settings.window()->flags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(settings.window()->isVisible());
        QVERIFY(m_policy->isRegular());
        // Each carries the application's icon for the desktop to show.
        for (const ShellWindow *window : {settings.window(), m_tour->window(), feedback.window()})
            QCOMPARE(window->icon().availableSizes(), QList<QSize>{QSize(256, 256)});
    }

    // A second choice brings the same window forward; after a close the next is a new one.
    void settingsWindowIsOneAtATime()
    {
        SettingsWindowController settings(*m_policy, tourOpen());
        settings.show();
        ShellWindow *first = settings.window();
        settings.show();
        QCOMPARE(settings.window(), first);
        // Both calls to show activate the application, even though the second only brings the
        // existing window forward.
        QCOMPARE(m_policy->activationCount(), 2);

        QVERIFY(first->close());
        QVERIFY(!settings.window());
        // With no window left and no tour open, the policy drops back to accessory.
        QCOMPARE(m_policy->policy(), Policy::accessory);
        settings.show();
        QVERIFY(settings.window());
    }

    void closingSettingsKeepsTheApplicationRegularWhileTheTourIsOpen()
    {
        SettingsWindowController settings(*m_policy, tourOpen());
        m_tour->show();
        settings.show();
        settings.window()->close();
        // The tour is still open, so the predicate keeps the application regular after the
        // settings window closes.
        QCOMPARE(m_policy->policy(), Policy::regular);
    }

    // Closing the tour window on any step completes the tour.
    void closingTheTourFinishesIt()
    {
        m_tour->show();
        ShellWindow *window = m_tour->window();
        m_tour->show();
        QCOMPARE(m_tour->window(), window);
        QVERIFY(m_policy->isRegular());

        window->close();
        QVERIFY(!m_tour->window());
        QCOMPARE(m_settings->onboardingCompletedInstall(), QString("1.0(1)-1.2.3.4"));
        // Finishing runs the apply callback before the updater callback.
        QCOMPARE(m_calls, (QStringList{"apply", "updater"}));
        QCOMPARE(m_policy->policy(), Policy::accessory);

        // After finishing, the controller has forgotten its window, so a later show opens a fresh
        // one.
        m_tour->show();
        QVERIFY(m_tour->window());
    }

    void finishingTheTourAlwaysReturnsToAccessory()
    {
        SettingsWindowController settings(*m_policy, tourOpen());
        m_tour->show();
        settings.show();
        // Finishing the tour sets accessory even though the settings window stays open.
        m_tour->finish();
        QCOMPARE(m_policy->policy(), Policy::accessory);
        QVERIFY(settings.window());
    }

    // The title bar only hides the feedback window; the form's own close forgets it.
    void feedbackWindowSurvivesItsTitleBarClose()
    {
        FeedbackController feedback(*m_policy, tourOpen());
        feedback.show();
        ShellWindow *window = feedback.window();
        window->close();
        // The title-bar close only hides the window: the controller keeps the same object and the
        // policy stays regular.
        QCOMPARE(feedback.window(), window);
        QVERIFY(!window->isVisible());
        QVERIFY(m_policy->isRegular());
        feedback.show();
        QCOMPARE(feedback.window(), window);
        QVERIFY(window->isVisible());

        // The controller's own close drops the window, and with no tour open the policy returns to
        // accessory.
        feedback.close();
        QVERIFY(!feedback.window());
        QCOMPARE(m_policy->policy(), Policy::accessory);
    }

    void feedbackCloseLeavesRegularWhileTheTourIsOpen()
    {
        FeedbackController feedback(*m_policy, tourOpen());
        m_tour->show();
        feedback.show();
        feedback.close();
        // The open tour keeps the policy regular after the feedback form closes.
        QVERIFY(m_policy->isRegular());
    }
};

QTEST_MAIN(TestShellWindows)
#include "tst_shellwindows.moc"
