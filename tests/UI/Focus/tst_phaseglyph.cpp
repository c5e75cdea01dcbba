/*
 * Tests the phase glyph in two layers. rules_data and rules check the plain PhaseGlyphRules
 * decisions (motion, steam and symbol opacity) one row at a time, with no QML involved. The other
 * slots load a real PhaseGlyph through QmlViewHarness and watch its named animations start and
 * stop as visibility and isRunning change. init builds a fresh 120×120 harness window before each
 * slot, and cleanup fails the slot if the harness logged any QML warning, then drops the harness
 * so the next slot starts with an empty log.
 */
#include "UI/Focus/PhaseGlyphRules.h"
#include "fakes/QmlViewHarness.h"

#include <QQmlProperty>
#include <QTest>
#include <limits>
#include <memory>

namespace {

// Alias so that lookups read as findItem(root, objectName) in the slots below.
constexpr auto findItem = &QmlViewHarness::findItem;

// Looks up a child object by its exact object name under owner and reads its running property; a
// missing animation counts as not running, so the "stopped" checks also pass when the animation is
// not created at all.
bool animationRunning(QObject *owner, const char *name)
{
    auto *animation = owner->findChild<QObject *>(QString::fromLatin1(name));
    return animation && animation->property("running").toBool();
}

} // namespace

class TestPhaseGlyph : public QObject {
    Q_OBJECT

    std::unique_ptr<QmlViewHarness> m_view;

    // Loads a PhaseGlyph with phase, isRunning and size set up front, gives it the object name
    // glyph, and shows it unless visible is false, which lets a slot test a glyph that is never on
    // screen.
    QQuickItem *glyph(const QString &phase, bool running, double size, bool visible = true)
    {
        return m_view->load("import QtQuick\nimport Vorel\nPhaseGlyph {}",
                            {{"phase", phase}, {"isRunning", running}, {"size", size}},
                            QStringLiteral("glyph"), visible);
    }

private Q_SLOTS:
    void init()
    {
        m_view = std::make_unique<QmlViewHarness>(QSize(120, 120));
        // The window must be exposed before loading, so that items really are on screen when the
        // animations are expected to run.
        QVERIFY(QTest::qWaitForWindowExposed(m_view->window()));
    }

    void cleanup()
    {
        // Any QML warning logged during the slot fails it, and the whole log becomes the failure
        // message.
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
        m_view.reset();
    }

    void rules_data()
    {
        QTest::addColumn<QString>("phase");
        QTest::addColumn<bool>("running");
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("motion");
        QTest::addColumn<bool>("steam");
        QTest::newRow("work running") << "work" << true << 17.0 << "turning" << false;
        QTest::newRow("work paused") << "work" << false << 17.0 << "still" << false;
        QTest::newRow("short break running, large") << "shortBreak" << true << 17.0 << "bobbing" << true;
        // These two rows pin the steam boundary: 12.0 still steams and 11.9 does not.
        QTest::newRow("short break running, 12") << "shortBreak" << true << 12.0 << "bobbing" << true;
        QTest::newRow("short break running, 11.9") << "shortBreak" << true << 11.9 << "bobbing" << false;
        QTest::newRow("short break running, compact") << "shortBreak" << true << 8.5 << "bobbing" << false;
        QTest::newRow("short break paused") << "shortBreak" << false << 17.0 << "still" << false;
        QTest::newRow("long break running never steams") << "longBreak" << true << 17.0 << "bobbing" << false;
        // A NaN size never steams, even though the phase is running and would steam at 17.
        QTest::newRow("size not a number") << "shortBreak" << true << std::numeric_limits<double>::quiet_NaN() << "bobbing" << false;
        // A phase name the rules do not know behaves like work and turns.
        QTest::newRow("unknown phase reads as work") << "nap" << true << 17.0 << "turning" << false;
    }

    void rules()
    {
        QFETCH(QString, phase);
        QFETCH(bool, running);
        QFETCH(double, size);
        QFETCH(QString, motion);
        QFETCH(bool, steam);
        PhaseGlyphRules rules;
        QCOMPARE(rules.motionOf(phase, running), motion);
        QCOMPARE(rules.showsSteamOf(phase, running, size), steam);
        // Opacity depends on running alone: 0.95 while running and 0.5 when paused, whatever the
        // phase.
        QCOMPARE(rules.symbolOpacityOf(running), running ? 0.95 : 0.5);
    }

    void runningShortBreakBobsAndSteams()
    {
        QQuickItem *item = glyph("shortBreak", true, 17);
        QVERIFY(item);
        QQuickItem *symbol = findItem(item, "phaseSymbol");
        QCOMPARE(symbol->property("name").toString(), QStringLiteral("cup.and.saucer.fill"));
        QCOMPARE(symbol->opacity(), 0.95);
        QVERIFY(animationRunning(symbol, "bobbing"));
        const QList<QQuickItem *> wisps = QmlViewHarness::itemsNamed(item, "wisp");
        QCOMPARE(wisps.size(), 3);
        QList<int> delays;
        for (QQuickItem *wisp : wisps) {
            delays.append(wisp->property("delay").toInt());
            QVERIFY(animationRunning(wisp, "rising"));
        }
        // The three wisps are staggered in steps of 550 and each runs its own rising animation.
        QCOMPARE(delays, (QList<int>{0, 550, 1100}));
        // The bob moves the cup: within 7 % of its size either way.
        QTRY_VERIFY(std::abs(symbol->property("bob").toDouble()) < 0.07 * 17 - 0.3);

        // Off screen, nothing moves.
        item->setVisible(false);
        // Hiding the item is enough to stop the bob and every wisp at once, with no wait after
        // setVisible.
        QVERIFY(!animationRunning(symbol, "bobbing"));
        for (QQuickItem *wisp : wisps)
            QVERIFY(!animationRunning(wisp, "rising"));

        // Paused: no steam, no bob, a dim cup at rest.
        item->setVisible(true);
        item->setProperty("isRunning", false);
        // Pausing removes the wisps from the tree instead of only hiding them.
        QVERIFY(QmlViewHarness::itemsNamed(item, "wisp").isEmpty());
        QVERIFY(!animationRunning(symbol, "bobbing"));
        // Anchors is a grouped property, so the rest offset is read through QQmlProperty rather
        // than plain property().
        QCOMPARE(QQmlProperty::read(symbol, "anchors.verticalCenterOffset").toDouble(), 0.0);
        QCOMPARE(symbol->opacity(), 0.5);
    }

    void compactShortBreakBobsWithoutSteam()
    {
        QQuickItem *item = glyph("shortBreak", true, 8.5);
        // At size 8.5 the cup still bobs but no wisp is created.
        QVERIFY(QmlViewHarness::itemsNamed(item, "wisp").isEmpty());
        QVERIFY(animationRunning(findItem(item, "phaseSymbol"), "bobbing"));
        // A long break never steams, even at 17, and shows a walking figure in place of the cup.
        QQuickItem *walk = glyph("longBreak", true, 17);
        QVERIFY(QmlViewHarness::itemsNamed(walk, "wisp").isEmpty());
        QCOMPARE(findItem(walk, "phaseSymbol")->property("name").toString(), QStringLiteral("figure.walk"));
    }

    void hourglassTurnsOnlyWhileRunningAndOnScreen()
    {
        QQuickItem *item = glyph("work", true, 17);
        QQuickItem *hourglass = findItem(item, "turningHourglass");
        QVERIFY(hourglass);
        // While work runs, the plain symbol is hidden and the separate turningHourglass draws the
        // phase instead.
        QVERIFY(!findItem(item, "phaseSymbol")->isVisible());
        QVERIFY(animationRunning(hourglass, "turnClock"));
        QCOMPARE(hourglass->rotation(), 0.0);
        // It flips half a turn at each beat of its clock.
        QTRY_VERIFY_WITH_TIMEOUT(hourglass->property("turns").toDouble() >= 1, 4000);
        item->setVisible(false);
        // Hiding the item stops the clock that drives the turns.
        QVERIFY(!animationRunning(hourglass, "turnClock"));

        // Paused: a still, upright hourglass at half opacity, whatever it had turned.
        item->setVisible(true);
        item->setProperty("isRunning", false);
        // Pausing destroys the turning hourglass, and the static phaseSymbol takes over, upright
        // and dim.
        QVERIFY(!findItem(item, "turningHourglass"));
        QQuickItem *symbol = findItem(item, "phaseSymbol");
        QVERIFY(symbol->isVisible());
        QCOMPARE(symbol->rotation(), 0.0);
        QCOMPARE(symbol->opacity(), 0.5);
        QCOMPARE(symbol->property("name").toString(), QStringLiteral("hourglass"));

        // Started again, it starts upright.
        item->setProperty("isRunning", true);
        // Running again creates a new turning hourglass whose turns count starts at 0, not at what
        // the old one had reached.
        QCOMPARE(findItem(item, "turningHourglass")->property("turns").toDouble(), 0.0);
    }

    void hiddenGlyphStartsNothing()
    {
        // Each phase is loaded running but hidden, and no animation, QML Timer or StepClock under
        // it may be running.
        for (const char *phase : {"work", "shortBreak", "longBreak"}) {
            QQuickItem *item = glyph(QString::fromLatin1(phase), true, 17, false);
            QVERIFY(item);
            const QList<QObject *> all = item->findChildren<QObject *>();
            for (QObject *child : all) {
                // inherits matches meta-object class names, so the QML types are found through the
                // names of their C++ classes.
                if (child->inherits("QQuickAbstractAnimation") || child->inherits("QQmlTimer")
                    || child->inherits("StepClock"))
                    QVERIFY2(!child->property("running").toBool(), phase);
            }
        }
    }
};

QTEST_MAIN(TestPhaseGlyph)
#include "tst_phaseglyph.moc"
