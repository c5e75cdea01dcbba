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

QQuickItem *findNamed(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findNamed(child, name))
            return found;
    }
    return nullptr;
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

    // Without a window manager there is no title bar: Escape and Ctrl+W close the window the
    // keys reach, after anything inside that takes them (an open list) has had them.
    void escapeAndCtrlWCloseTheWindow()
    {
        SettingsWindowController settings(m_rig->policy, [this] { return m_tour->window() != nullptr; },
                                          m_rig->services());
        settings.show();
        QTest::keyClick(settings.window(), Qt::Key_Escape);
        QVERIFY(!settings.window());
        settle();

        // An open list closes first; the next Escape closes the window.
        settings.show();
        settings.model()->select("appearance");
        QQuickItem *accent = nullptr;
        QTRY_VERIFY((accent = findNamed(settings.window()->contentItem(), "accentPicker")));
        accent->forceActiveFocus();
        QObject *popup = accent->property("popup").value<QObject *>();
        QVERIFY(popup);
        QMetaObject::invokeMethod(popup, "open");
        QTRY_VERIFY(popup->property("opened").toBool());
        QTest::keyClick(settings.window(), Qt::Key_Escape);
        QTRY_VERIFY(!popup->property("visible").toBool());
        QVERIFY(settings.window());
        // A text field keeps its own keys but has no use for these.
        settings.model()->select("weather");
        m_rig->settings.setWeatherEnabled(true);
        m_rig->settings.setWeatherLocationMode("manual");
        QQuickItem *field = nullptr;
        QTRY_VERIFY((field = findNamed(settings.window()->contentItem(), "cityField")));
        field->forceActiveFocus();
        QTest::keyClick(settings.window(), Qt::Key_A);
        QCOMPARE(field->property("text").toString(), QString("a"));
        QTest::keyClick(settings.window(), Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!settings.window());
        settle();

        // The tour's close finishes it, as its title bar's does; the feedback window hides.
        m_tour->show();
        QTest::keyClick(m_tour->window(), Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!m_tour->window());
        QCOMPARE(m_rig->settings.onboardingCompletedInstall(), QString("2.0(7)-1.2.3.4"));

        // Other keys and other modifiers close nothing.
        settings.show();
        for (auto [key, modifiers] : {std::pair{Qt::Key_W, Qt::KeyboardModifiers()},
                                      std::pair{Qt::Key_Escape, Qt::KeyboardModifiers(Qt::ShiftModifier)},
                                      std::pair{Qt::Key_W, Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}})
            QTest::keyClick(settings.window(), key, modifiers);
        QVERIFY(settings.window());
        settings.window()->close();
    }
};

QTEST_MAIN(TestShellWindowContent)
#include "tst_shellwindowcontent.moc"
