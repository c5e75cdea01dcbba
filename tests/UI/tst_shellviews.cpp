#include "Onboarding/OnboardingModel.h"
#include "Settings/SettingsWindowModel.h"
#include "fakes/QmlViewHarness.h"
#include "fakes/SettingsPagesRig.h"

#include <QPointer>
#include <QQuickItem>
#include <QTest>

namespace {

// Clicks the middle of an item, as a user would.
void click(QQuickWindow *window, QQuickItem *item)
{
    QVERIFY(item);
    QVERIFY(item->isVisible());
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    QCoreApplication::processEvents();
}

// Every object named so that an item of the visual tree under root holds (animations and other
// QML objects declared inside items).
QList<QObject *> objectsNamed(QQuickItem *root, const QString &name)
{
    QList<QObject *> found = root->findChildren<QObject *>(name, Qt::FindDirectChildrenOnly);
    for (QQuickItem *child : root->childItems())
        found += objectsNamed(child, name);
    return found;
}

QObject *named(QQuickItem *root, const QString &name)
{
    const QList<QObject *> found = objectsNamed(root, name);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

class TestShellViews : public QObject {
    Q_OBJECT

    std::unique_ptr<SettingsPagesRig> m_rig;

private Q_SLOTS:
    void init() { m_rig = std::make_unique<SettingsPagesRig>(); }

    void cleanup()
    {
        QCoreApplication::processEvents();
        m_rig.reset();
    }

    // Every sidebar entry selects its page; the window opens on General.
    void sidebarSelectsEveryPage()
    {
        // Declared first: the views go before the model they read.
        SettingsWindowModel model(m_rig->services());
        QmlViewHarness harness(QSize(700, 460));
        QQuickItem *root = harness.load("import Vorel\nSettingsView {}\n",
                                        {{"model", QVariant::fromValue<QObject *>(&model)}});
        QVERIFY(root);
        auto *page = QmlViewHarness::findItem(root, "settingsPage");
        QVERIFY(page);
        QTRY_VERIFY(page->property("item").value<QQuickItem *>());
        QVERIFY(page->property("source").toString().endsWith("GeneralSettings.qml"));

        for (const QString tab : {"appearance", "battery", "clipboard", "nowPlaying", "calendar",
                                  "weather", "focus", "systemHUD", "about", "general"}) {
            click(harness.window(), QmlViewHarness::findItem(root, "sidebar_" + tab));
            QCOMPARE(model.selection(), tab);
            QVERIFY(page->property("item").value<QQuickItem *>());
        }
        QVERIFY(page->property("source").toString().endsWith("GeneralSettings.qml"));

        // With the sidebar focused, the arrows walk the list.
        QTest::keyClick(harness.window(), Qt::Key_Down);
        QCOMPARE(model.selection(), QString("appearance"));
        QTest::keyClick(harness.window(), Qt::Key_Up);
        QCOMPARE(model.selection(), QString("general"));
        QVERIFY2(harness.warnings().isEmpty(), qPrintable(harness.warnings().join('\n')));
        // As the application's windows do: the view goes while its window still stands.
        delete root;
    }

    // The General page's controls write their settings, and the page follows.
    void generalPageControls()
    {
        // Declared first: the views go before the model they read.
        SettingsWindowModel model(m_rig->services());
        QmlViewHarness harness(QSize(700, 460));
        m_rig->backend.m_values.insert("toastDuration", 30.0);
        QQuickItem *root = harness.load("import Vorel\nSettingsView {}\n",
                                        {{"model", QVariant::fromValue<QObject *>(&model)}});
        QVERIFY(root);
        QTRY_VERIFY(QmlViewHarness::findItem(root, "launchAtLogin"));

        // Out of range: the capsule shows the stored value, the slider its end.
        auto *capsule = QmlViewHarness::findItem(root, "valueCapsule");
        QCOMPARE(capsule->property("text").toString(), QString("30.0 s"));
        QCOMPARE(QmlViewHarness::findItem(root, "valueSliderControl")->property("value").toDouble(), 8.0);

        // Moving the slider writes the setting in half seconds, and the capsule follows.
        auto *slider = QmlViewHarness::findItem(root, "valueSliderControl");
        slider->forceActiveFocus();
        QTest::keyClick(harness.window(), Qt::Key_Left);
        QCOMPARE(m_rig->settings.toastDuration(), 7.5);
        QCOMPARE(capsule->property("text").toString(), QString("7.5 s"));

        click(harness.window(),
              QmlViewHarness::findItem(QmlViewHarness::findItem(root, "launchAtLogin"), "settingsSwitch"));
        QCOMPARE(m_rig->loginItem.calls, QList<bool>{true});

        click(harness.window(), QmlViewHarness::findItem(root, "segment_Click"));
        QVERIFY(!m_rig->settings.hoverToExpand());

        // The feature rows sit lower in the scrolling form: the switch is pressed where it is.
        auto *weather = QmlViewHarness::findItem(QmlViewHarness::findItem(root, "feature_weather"),
                                                 "settingsSwitch");
        QVERIFY(weather);
        QMetaObject::invokeMethod(weather, "toggle");
        QMetaObject::invokeMethod(weather, "toggled");
        QVERIFY(m_rig->settings.weatherEnabled());
        QCOMPARE(m_rig->providers->lines, QStringList{"Weather:start"});
        QVERIFY(weather->property("checked").toBool());

        QVERIFY(!QmlViewHarness::findItem(root, "checkNow")->isEnabled());
        m_rig->updater.setCanCheck(true);
        m_rig->updates.start();
        QVERIFY(QmlViewHarness::findItem(root, "checkNow")->isEnabled());
        QVERIFY2(harness.warnings().isEmpty(), qPrintable(harness.warnings().join('\n')));
        // As the application's windows do: the view goes while its window still stands.
        delete root;
    }

    // A click on the card or its caption reports the choice; only the selected card wears a
    // visible ring, and every card keeps the ring's room.
    void styleChoice()
    {
        QmlViewHarness harness(QSize(400, 200));
        QQuickItem *root = harness.load(R"(
            import QtQuick
            import Vorel
            Row {
                property int picked: -1
                spacing: 8
                StyleChoice { objectName: "a"; label: "Black"; isSelected: true; onActivated: parent.picked = 0
                              Rectangle { anchors.fill: parent; color: "black" } }
                StyleChoice { objectName: "b"; label: "Graphite"; onActivated: parent.picked = 1
                              Rectangle { anchors.fill: parent; color: "gray" } }
            })");
        QVERIFY(root);
        auto *a = QmlViewHarness::findItem(root, "a");
        auto *b = QmlViewHarness::findItem(root, "b");
        QCOMPARE(a->width(), b->width());
        QCOMPARE(a->height(), b->height());
        const auto ringColor = [](QQuickItem *choice) {
            return QmlViewHarness::findItem(choice, "selectionRing")->property("border").value<QObject *>()
                ->property("color").value<QColor>();
        };
        QVERIFY(ringColor(a).alpha() > 0);
        QCOMPARE(ringColor(b).alpha(), 0);
        // The caption, near the bottom edge.
        QTest::mouseClick(harness.window(), Qt::LeftButton, Qt::NoModifier,
                          b->mapToScene(QPointF(b->width() / 2, b->height() - 4)).toPoint());
        QCOMPARE(root->property("picked").toInt(), 1);
        click(harness.window(), a);
        QCOMPARE(root->property("picked").toInt(), 0);
        QVERIFY2(harness.warnings().isEmpty(), qPrintable(harness.warnings().join('\n')));
    }

    // The tour with the keyboard and the mouse: Return moves on, Back moves back, the awake
    // step greets each time it is shown, demos move only while their step is on screen, and
    // "Enable" switches a feature on.
    void tourSteps()
    {
        int finished = 0;
        int toasts = 0;
        connect(&m_rig->bus, &EventBus::events, this, [&](const IslandEvent &event) {
            toasts += std::holds_alternative<IslandEvent::Notification>(event.value);
        });
        OnboardingModel tour(&m_rig->bus, &m_rig->features, [&] { ++finished; });
        QmlViewHarness harness(QSize(620, 560));
        QQuickItem *root = harness.load("import Vorel\nOnboardingView {}\n",
                                        {{"tour", QVariant::fromValue<QObject *>(&tour)}});
        QVERIFY(root);
        harness.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(harness.window()));
        QCOMPARE(toasts, 1);
        QObject *bobbing = named(root, "bobbing");
        QVERIFY(bobbing);
        QVERIFY(bobbing->property("running").toBool());
        QVERIFY(!QmlViewHarness::findItem(root, "tourBack")->isVisible());

        QTest::keyClick(harness.window(), Qt::Key_Return);
        QCOMPARE(tour.stepIndex(), 1);
        QTRY_VERIFY(!named(root, "bobbing"));
        const QList<QObject *> demos = objectsNamed(root, "demoAnimation");
        QCOMPARE(demos.size(), 3);
        for (QObject *demo : demos)
            QVERIFY(demo->property("running").toBool());
        QPointer<QObject> demo = demos.first();

        click(harness.window(), QmlViewHarness::findItem(root, "tourBack"));
        QCOMPARE(tour.stepIndex(), 0);
        QTRY_VERIFY(!demo);
        QCOMPARE(toasts, 2);

        click(harness.window(), QmlViewHarness::findItem(root, "tourPrimary"));
        QTest::keyClick(harness.window(), Qt::Key_Enter);
        QCOMPARE(tour.stepIndex(), 2);
        QCOMPARE(QmlViewHarness::findItem(root, "tourPrimary")->property("text").toString(),
                 QString("Start using Vorel"));
        QTRY_VERIFY(QmlViewHarness::findItem(root, "permission_weather"));
        QTRY_COMPARE(objectsNamed(root, "demoAnimation").size(), 0);

        // The music row asks for no permission: no note under "Enable", no hint.
        auto *music = QmlViewHarness::findItem(root, "permission_music");
        QVERIFY(!QmlViewHarness::findItem(music, "permissionNote")->isVisible());
        QVERIFY(!QmlViewHarness::findItem(music, "permissionHint")->isVisible());
        auto *row = QmlViewHarness::findItem(root, "permission_weather");
        QVERIFY(QmlViewHarness::findItem(row, "permissionNote")->isVisible());
        click(harness.window(), QmlViewHarness::findItem(row, "enableButton"));
        QVERIFY(m_rig->settings.weatherEnabled());
        QCOMPARE(m_rig->providers->lines, QStringList{"Weather:start"});
        row = QmlViewHarness::findItem(root, "permission_weather");
        QTRY_VERIFY(QmlViewHarness::findItem(row, "permissionOn")->isVisible());
        QVERIFY(!QmlViewHarness::findItem(row, "permissionHint")->isVisible());

        QTest::keyClick(harness.window(), Qt::Key_Return);
        QCOMPARE(finished, 1);
        QVERIFY2(harness.warnings().isEmpty(), qPrintable(harness.warnings().join('\n')));
        // As the application's windows do: the view goes while its window still stands.
        delete root;
    }
};

QTEST_MAIN(TestShellViews)
#include "tst_shellviews.moc"
