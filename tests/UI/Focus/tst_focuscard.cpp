/*
 * Runs the expanded focus card against a real FocusService built on in-memory settings, an event
 * bus, a manual scheduler and a fake chime player. init builds these in dependency order, records
 * every event the bus emits so toasts can be read back, and starts the service last. Time moves
 * only when a test calls advance, so every clock text follows exactly from the seconds advanced.
 * The data-driven rules test and chipColours call FocusCardRules directly without loading the
 * card.
 */
#include "Core/EventBus.h"
#include "Core/StandardColors.h"
#include "Services/Focus/FocusService.h"
#include "Settings/SettingsStore.h"
#include "UI/Focus/FocusCardRules.h"
#include "fakes/FakeChimePlayer.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/ManualScheduler.h"
#include "fakes/QmlViewHarness.h"

#include <QTest>
#include <limits>
#include <memory>

namespace {

constexpr auto findItem = &QmlViewHarness::findItem;

// Builds a FocusInfo for the rule table; completed sessions default to 0.
FocusInfo focusInfo(FocusPhase phase, double remaining, double total, bool running, int completed = 0)
{
    return FocusInfo{phase, remaining, total, running, completed};
}

} // namespace

// The expanded focus card over a real focus timer on a manual clock: every control is clicked
// as a user would.
class TestFocusCard : public QObject {
    Q_OBJECT

    InMemoryDefaultsBackend m_backend;
    FakeLoginItem m_login;
    FakeSystemLog m_log;
    // Members are destroyed in reverse order of declaration, so the view and the service go before
    // the settings, bus, scheduler and chimes they were built on.
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<EventBus> m_bus;
    std::unique_ptr<ManualScheduler> m_scheduler;
    std::unique_ptr<FakeChimePlayer> m_chimes;
    std::unique_ptr<FocusService> m_focus;
    std::unique_ptr<QmlViewHarness> m_view;
    // Every event the bus has emitted since init, filled by the connection made there.
    QList<IslandEvent> m_events;

    // The card's info is bound to service.info, so every change the service makes reaches the card
    // without the test setting anything.
    QQuickItem *card()
    {
        return m_view->load("import QtQuick\nimport Vorel\n"
                            "FocusExpandedView { width: 368; height: 96; info: service.info }",
                            {{"service", QVariant::fromValue<QObject *>(m_focus.get())}},
                            QStringLiteral("card"));
    }

    // Clicks at the item's centre mapped to scene coordinates, so the press goes through the
    // window's normal delivery and lands on whatever is on top at that point; a missing item fails
    // with its name.
    void click(QQuickItem *root, const char *name)
    {
        QQuickItem *item = findItem(root, QString::fromLatin1(name));
        QVERIFY2(item, name);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_view->window(), Qt::LeftButton, {}, centre.toPoint());
    }

    static QString text(QQuickItem *root, const char *name)
    {
        return findItem(root, QString::fromLatin1(name))->property("text").toString();
    }

    // Picks the toast out of each Notification event in emission order, skipping events of any
    // other kind.
    QList<TransientNotification> toasts() const
    {
        QList<TransientNotification> out;
        for (const IslandEvent &e : m_events)
            if (const auto *n = std::get_if<IslandEvent::Notification>(&e.value))
                out.append(n->toast);
        return out;
    }

private Q_SLOTS:
    void init()
    {
        // A fresh backend each test, so settings changed by one test do not carry into the next.
        m_backend = InMemoryDefaultsBackend();
        m_settings = std::make_unique<SettingsStore>(m_backend, m_login, m_log);
        m_bus = std::make_unique<EventBus>();
        m_scheduler = std::make_unique<ManualScheduler>();
        m_chimes = std::make_unique<FakeChimePlayer>();
        m_focus = std::make_unique<FocusService>(*m_bus, *m_settings, *m_scheduler, *m_chimes);
        m_events.clear();
        // Connected before start, so any event the service emits on starting is recorded too.
        connect(m_bus.get(), &EventBus::events, this, [this](const IslandEvent &e) { m_events.append(e); });
        m_view = std::make_unique<QmlViewHarness>(QSize(420, 160));
        QVERIFY(QTest::qWaitForWindowExposed(m_view->window()));
        m_focus->start();
    }

    void cleanup()
    {
        // Any QML warning raised during the test fails it here.
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
        // The view goes before the service, so the card's binding to service.info never reads a
        // destroyed service.
        m_view.reset();
        m_focus.reset();
    }

    // The card starts at 25:00 with Start and a play symbol; the first click starts the timer and
    // swaps to Pause. The stepper and break chip clicks made while running must change nothing:
    // work minutes stay 25 and the phase stays work.
    void startPauseResumeAndRestart()
    {
        QQuickItem *view = card();
        QVERIFY(view);
        QCOMPARE(text(view, "clock"), QStringLiteral("25:00"));
        QCOMPARE(text(view, "mainTitle"), QStringLiteral("Start"));
        QCOMPARE(findItem(view, "mainSymbol")->property("name").toString(), QStringLiteral("play.fill"));

        click(view, "mainButton");
        QVERIFY(m_focus->info().isRunning);
        QCOMPARE(text(view, "mainTitle"), QStringLiteral("Pause"));
        QCOMPARE(findItem(view, "mainSymbol")->property("name").toString(), QStringLiteral("pause.fill"));
        // While running the steppers and the other chip do nothing.
        QVERIFY(!findItem(view, "plusStepper")->property("active").toBool());
        QVERIFY(findItem(view, "breakChip")->property("locked").toBool());
        QCOMPARE(findItem(view, "breakChip")->property("help").toString(), QStringLiteral("Pause to switch"));
        click(view, "plusStepper");
        click(view, "breakChip");
        QCOMPARE(m_settings->focusWorkMinutes(), 25);
        QCOMPARE(toString(m_focus->info().phase), toString(FocusPhase::work));

        // 90 seconds off 25:00 (1500 s) leaves 1410 s, shown as 23:30; QTRY_COMPARE waits for the
        // card to take up the service's new info.
        m_scheduler->advance(90);
        QTRY_COMPARE(text(view, "clock"), QStringLiteral("23:30"));
        click(view, "mainButton");
        QVERIFY(!m_focus->info().isRunning);
        QCOMPARE(text(view, "mainTitle"), QStringLiteral("Resume"));
        click(view, "mainButton");
        QVERIFY(m_focus->info().isRunning);
        // Pausing and resuming lose no time: 1410 s still remain.
        QCOMPARE(m_focus->info().remaining, 1410.0);

        // Restart works while running: the phase again at full length, paused.
        click(view, "restartButton");
        QVERIFY(!m_focus->info().isRunning);
        QTRY_COMPARE(text(view, "clock"), QStringLiteral("25:00"));
        QCOMPARE(text(view, "mainTitle"), QStringLiteral("Start"));
    }

    // The break chip switches to a short break of 5:00. Plus adds five minutes to reach 10; two
    // minus clicks go to 5 and then stop at 1 instead of 0.
    void switchPhaseAndStepTheLength()
    {
        QQuickItem *view = card();
        QCOMPARE(findItem(view, "focusChip")->property("help").toString(), QStringLiteral("Switch to a focus session"));
        QCOMPARE(findItem(view, "breakChip")->property("help").toString(), QStringLiteral("Switch to a break"));
        click(view, "breakChip");
        QCOMPARE(toString(m_focus->info().phase), toString(FocusPhase::shortBreak));
        QTRY_COMPARE(text(view, "clock"), QStringLiteral("5:00"));

        click(view, "plusStepper");
        QCOMPARE(m_settings->focusBreakMinutes(), 10);
        QTRY_COMPARE(text(view, "clock"), QStringLiteral("10:00"));
        click(view, "minusStepper");
        click(view, "minusStepper");
        QCOMPARE(m_settings->focusBreakMinutes(), 1);
        QTRY_COMPARE(text(view, "clock"), QStringLiteral("1:00"));

        click(view, "focusChip");
        QCOMPARE(toString(m_focus->info().phase), toString(FocusPhase::work));
    }

    void phaseEndTurnsTheCardToTheBreak()
    {
        // A one-minute session with one session per cycle; reset makes the new length apply before
        // the card is loaded and started.
        m_settings->setFocusWorkMinutes(1);
        m_settings->setFocusSessionsPerCycle(1);
        m_focus->reset();
        QQuickItem *view = card();
        click(view, "mainButton");
        // The extra half second carries the timer past the one-minute end, so exactly one toast
        // and one chime follow.
        m_scheduler->advance(60.5);
        QCOMPARE(toasts().size(), 1);
        QCOMPARE(toasts()[0].title, QStringLiteral("1 session done"));
        QCOMPARE(m_chimes->plays.size(), 1);
        // One session per cycle: the break is a long one, now the active chip.
        QTRY_COMPARE(findItem(view, "breakChip")->property("title").toString(), QStringLiteral("Long break"));
        QCOMPARE(findItem(view, "breakChip")->property("foreground").value<QColor>(), StandardColors::indigo());
        QCOMPARE(text(view, "clock"), QStringLiteral("15:00"));
        QCOMPARE(text(view, "mainTitle"), QStringLiteral("Start"));
    }

    // With two sessions per cycle the chip first offers a plain Break with the cup symbol.
    void breakChipOffersTheBreakThatIsDue()
    {
        m_settings->setFocusSessionsPerCycle(2);
        QQuickItem *view = card();
        QCOMPARE(findItem(view, "breakChip")->property("title").toString(), QStringLiteral("Break"));
        QCOMPARE(findItem(view, "breakChip")->property("symbol").toString(), QStringLiteral("cup.and.saucer.fill"));
        // Two sessions done, back at work: the long break is due.
        m_settings->setFocusWorkMinutes(1);
        m_focus->reset();
        // Each pass starts the timer, advances past the one-minute end and calls select(true);
        // after two passes the chip must offer the long break, its chip title in capitals.
        for (int i = 0; i < 2; ++i) {
            m_focus->toggle();
            m_scheduler->advance(60.5);
            m_focus->select(true);
        }
        QTRY_COMPARE(findItem(view, "breakChip")->property("title").toString(), QStringLiteral("Long break"));
        QCOMPARE(findItem(view, "breakChip")->property("symbol").toString(), QStringLiteral("figure.walk"));
        QCOMPARE(findItem(findItem(view, "breakChip"), "chipTitle")->property("text").toString(), QStringLiteral("LONG BREAK"));
    }

    // The ring is 78 wide and rests at scale 0.985. Running starts the breathing and the scale
    // grows above 0.99; hiding the card stops breathing at once even while running, and pausing
    // after showing it again keeps it off while the scale returns to 0.985.
    void breathingOnlyWhileRunningAndOnScreen()
    {
        QQuickItem *view = card();
        QQuickItem *ring = findItem(view, "ring");
        QCOMPARE(ring->width(), 78.0);
        QVERIFY(!ring->property("breathing").toBool());
        QCOMPARE(ring->scale(), 0.985);
        m_focus->toggle();
        QTRY_VERIFY(ring->property("breathing").toBool());
        QTRY_VERIFY(ring->scale() > 0.99);
        view->setVisible(false);
        QVERIFY(!ring->property("breathing").toBool());
        view->setVisible(true);
        m_focus->toggle();
        QVERIFY(!ring->property("breathing").toBool());
        QTRY_COMPARE(ring->scale(), 0.985);
    }

    // The main button reads Start for a fresh phase and for nonsensical times (remaining above
    // total or NaN), Pause while running and Resume when paused part-way. Only the chip of the
    // phase that is not running is locked, and only while the timer runs.
    void rules_data()
    {
        QTest::addColumn<FocusInfo>("info");
        QTest::addColumn<QString>("main");
        QTest::addColumn<bool>("focusLocked");
        QTest::addColumn<bool>("breakLocked");
        QTest::newRow("fresh work") << focusInfo(FocusPhase::work, 1500, 1500, false) << "Start" << false << false;
        QTest::newRow("work running") << focusInfo(FocusPhase::work, 700, 1500, true) << "Pause" << false << true;
        QTest::newRow("work paused part-way") << focusInfo(FocusPhase::work, 700, 1500, false) << "Resume" << false << false;
        QTest::newRow("break running") << focusInfo(FocusPhase::shortBreak, 100, 300, true) << "Pause" << true << false;
        QTest::newRow("remaining above total") << focusInfo(FocusPhase::longBreak, 1000, 900, false) << "Start" << false << false;
        QTest::newRow("remaining not a number")
            << focusInfo(FocusPhase::work, std::numeric_limits<double>::quiet_NaN(), 1500, false) << "Start" << false << false;
    }

    void rules()
    {
        QFETCH(FocusInfo, info);
        QFETCH(QString, main);
        QFETCH(bool, focusLocked);
        QFETCH(bool, breakLocked);
        QCOMPARE(FocusCardRules::mainTitle(info), main);
        QCOMPARE(FocusCardRules::chipLocked(info, FocusCardRules::Chip::focus), focusLocked);
        QCOMPARE(FocusCardRules::chipLocked(info, FocusCardRules::Chip::breakChip), breakLocked);
        const QColor orange = StandardColors::orange();
        const bool workActive = info.phase == FocusPhase::work;
        // The active chip takes the phase colour; an inactive one is white at alpha 0.22 when
        // locked and 0.45 otherwise.
        QCOMPARE(FocusCardRules::chipForeground(orange, workActive, focusLocked),
                 workActive ? orange : QColor::fromRgbF(1, 1, 1, focusLocked ? 0.22f : 0.45f));
    }

    // A selected chip's fill is its colour at alpha 0.18 and its border at 0.5; an unselected chip
    // has a fully transparent border and a white fill at 0.03 or 0.06, depending on the third
    // argument.
    void chipColours()
    {
        const QColor teal = StandardColors::teal();
        QColor fill = teal;
        fill.setAlphaF(0.18f);
        QCOMPARE(FocusCardRules::chipFill(teal, true, false), fill);
        QCOMPARE(FocusCardRules::chipFill(teal, false, true), QColor::fromRgbF(1, 1, 1, 0.03f));
        QCOMPARE(FocusCardRules::chipFill(teal, false, false), QColor::fromRgbF(1, 1, 1, 0.06f));
        QColor border = teal;
        border.setAlphaF(0.5f);
        QCOMPARE(FocusCardRules::chipBorder(teal, true), border);
        QCOMPARE(FocusCardRules::chipBorder(teal, false).alpha(), 0);
        QCOMPARE(FocusCardRules::stepperHelp("minus"), QStringLiteral("5 minutes shorter"));
        QCOMPARE(FocusCardRules::stepperHelp("plus"), QStringLiteral("5 minutes longer"));
    }
};

QTEST_MAIN(TestFocusCard)
#include "tst_focuscard.moc"
