#include "App/ShellWindow.h"
#include "Onboarding/OnboardingController.h"
#include "Onboarding/OnboardingModel.h"
#include "Settings/SettingsWindowController.h"
#include "Settings/SettingsWindowModel.h"
#include "fakes/SettingsPagesRig.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>

namespace {

int shellWindowsOpen()
{
    int n = 0;
    for (QWindow *w : QGuiApplication::topLevelWindows())
        n += qobject_cast<ShellWindow *>(w) != nullptr;
    return n;
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// The settings and welcome-tour windows with their views in them.
class TestShellWindowContent : public QObject {
    Q_OBJECT

    std::unique_ptr<SettingsPagesRig> m_rig;
    std::unique_ptr<OnboardingController> m_tour;
    int m_updaterStarts = 0;

private Q_SLOTS:
    void init()
    {
        m_rig = std::make_unique<SettingsPagesRig>();
        m_updaterStarts = 0;
        m_tour = std::make_unique<OnboardingController>(OnboardingController::Environment{
            m_rig->settings, m_rig->policy, [] { return QStringLiteral("2.0(7)-1.2.3.4"); },
            [this] { m_rig->features.apply(); }, [this] { ++m_updaterStarts; }, &m_rig->bus,
            &m_rig->features});
    }

    void cleanup()
    {
        m_tour.reset();
        settle();
        m_rig.reset();
    }

    // Each opening starts on General; the selection stays while the window stays open; after
    // many openings and closings there is never more than one window.
    void settingsWindowOpensOnGeneral()
    {
        SettingsWindowController settings(m_rig->policy, [this] { return m_tour->window() != nullptr; },
                                          m_rig->services());
        for (int i = 0; i < 20; ++i) {
            settings.show();
            QVERIFY(settings.window()->content());
            QCOMPARE(settings.window()->content()->size(), QSizeF(700, 460));
            QCOMPARE(settings.model()->selection(), QString("general"));
            settings.model()->select("focus");
            settings.show();
            QCOMPARE(settings.model()->selection(), QString("focus"));
            QCOMPARE(shellWindowsOpen(), 1);
            settings.window()->close();
            QVERIFY(!settings.model());
            settle();
        }
        QCOMPARE(shellWindowsOpen(), 0);
    }

    // The tour window shows the steps; its last button finishes the tour for this copy, and a
    // reopened tour starts at the first step again.
    void tourWindowRunsTheSteps()
    {
        m_tour->show();
        ShellWindow *window = m_tour->window();
        QVERIFY(window->content());
        QVERIFY(!(window->flags() & Qt::WindowMinimizeButtonHint));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        OnboardingModel *tour = m_tour->model();
        tour->primary();
        tour->primary();
        tour->permissions()->enable("meetings");
        QCOMPARE(m_rig->providers->lines, QStringList{"Calendar:start"});
        tour->primary();
        QVERIFY(!m_tour->window());
        QCOMPARE(m_rig->settings.onboardingCompletedInstall(), QString("2.0(7)-1.2.3.4"));
        QCOMPARE(m_updaterStarts, 1);
        QVERIFY(!m_rig->policy.isRegular());
        settle();
        QCOMPARE(shellWindowsOpen(), 0);

        m_tour->show();
        QCOMPARE(m_tour->model()->stepIndex(), 0);
    }
};

QTEST_MAIN(TestShellWindowContent)
#include "tst_shellwindowcontent.moc"
