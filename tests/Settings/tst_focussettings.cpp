/*
 * Checks the focus settings page model against the fake rig. Each test gets a fresh
 * SettingsPagesRig and a FocusSettingsModel on its services, and cleanup drops the page before the
 * rig. Values a user could have hand-edited are planted straight into the rig's backend map,
 * bypassing the page's setters, so the page's reading of odd stored values can be tested. The
 * tests cover write-through of the switches and volume, the card switch starting and stopping the
 * focus timer and its island card, the four length steppers with their texts, limits and steps,
 * the chime volume text, the test chime, and the QML view.
 */
#include "Settings/Pages/FocusSettingsModel.h"
#include "fakes/QmlViewHarness.h"
#include "fakes/SettingsPageChecks.h"
#include "fakes/SettingsPagesRig.h"

#include <QSignalSpy>
#include <QTest>
#include <limits>

class TestFocusSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<SettingsPagesRig> m_rig;
    std::unique_ptr<FocusSettingsModel> m_page;

    // Looks for the focus timer's card by its activity id among the engine's live activities; it
    // is used under QTRY_VERIFY because the card may appear or go only after pending events run.
    bool cardOnIsland() const
    {
        const QList<Activity> &live = m_rig->engine.activities();
        return std::any_of(live.begin(), live.end(),
                           [](const Activity &a) { return a.id == QLatin1String("focus.session"); });
    }

    // stepperStates maps each stepper's setting key to a map with text, canDecrement and
    // canIncrement; an unknown key yields an empty map.
    QVariantMap stepState(const QString &key) const
    {
        return m_page->stepperStates().value(key).toMap();
    }

private Q_SLOTS:
    void init()
    {
        m_rig = std::make_unique<SettingsPagesRig>();
        m_page = std::make_unique<FocusSettingsModel>(m_rig->services());
    }

    void cleanup()
    {
        m_page.reset();
        QCoreApplication::processEvents();
        m_rig.reset();
    }

    void controlsWriteTheirSettings_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("written");
        QTest::newRow("chime") << "focusChime" << "focusChime" << QVariant(false);
        // The volume property writes the focusChimeVolume key; the others share their key's name.
        QTest::newRow("volume") << "chimeVolume" << "focusChimeVolume" << QVariant(0.4);
        QTest::newRow("auto advance") << "focusAutoAdvance" << "focusAutoAdvance" << QVariant(true);
        QTest::newRow("card") << "focusCardEnabled" << "focusCardEnabled" << QVariant(false);
    }

    void controlsWriteTheirSettings()
    {
        QFETCH(QString, property);
        QFETCH(QString, key);
        QFETCH(QVariant, written);
        SettingsPageChecks::writesThrough(*m_page, m_rig->settings, property.toUtf8().constData(),
                                          key, written);
    }

    // The card switch goes through the store, whose reaction starts the timer (a fresh card on
    // the island) or stops it (the card goes, a running phase with it); the rest of the page
    // follows the switch.
    void cardSwitchRunsTheTimer()
    {
        // Enabling the card shows it on the island; the toggle then starts a phase ticking.
        m_page->setFocusCardEnabled(true);
        QTRY_VERIFY(cardOnIsland());
        QVERIFY(m_page->optionsEnabled());
        m_rig->focus.toggle();
        QVERIFY(m_rig->focus.isTicking());

        // Switching off stops the ticking phase and removes the card.
        m_page->setFocusCardEnabled(false);
        QVERIFY(!m_page->optionsEnabled());
        QTRY_VERIFY(!cardOnIsland());
        QVERIFY(!m_rig->focus.isTicking());

        // Switching back on gives a fresh timer: nothing running and no completed sessions.
        m_page->setFocusCardEnabled(true);
        QTRY_VERIFY(cardOnIsland());
        QVERIFY(!m_rig->focus.info().isRunning);
        QCOMPARE(m_rig->focus.info().completedSessions, 0);
    }

    // Each stepper shows the whole value the timer goes by and steps within its range; a value
    // stored beyond the range (the card allows up to 120 minutes for every phase) still shows,
    // and a step brings it back within. Hand-edited values below 1, which the timer takes as 1,
    // show as 1, and the far end of int steps without overflow.
    void steppers_data()
    {
        // An invalid stored value means nothing is planted, so the setting's default is read.
        // afterUp and afterDown are what the key holds after one step up or down from the stored
        // value.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("canDecrement");
        QTest::addColumn<bool>("canIncrement");
        QTest::addColumn<int>("afterUp");
        QTest::addColumn<int>("afterDown");
        constexpr int intMax = std::numeric_limits<int>::max();
        constexpr int intMin = std::numeric_limits<int>::min();
        // Session lengths step by 5 within 1 to 120: from the default 25, up gives 30 and down 20;
        // from 118, up stops at 120 and down gives 113; at 120, up is refused.
        QTest::newRow("session default") << "focusWorkMinutes" << QVariant() << "Session: 25 min" << true << true << 30 << 20;
        QTest::newRow("session near the top") << "focusWorkMinutes" << QVariant(118) << "Session: 118 min" << true << true << 120 << 113;
        QTest::newRow("session at the top") << "focusWorkMinutes" << QVariant(120) << "Session: 120 min" << true << false << 120 << 115;
        // From 3, a step down stops at the bottom, 1.
        QTest::newRow("session near the bottom") << "focusWorkMinutes" << QVariant(3) << "Session: 3 min" << true << true << 8 << 1;
        // 0 and below show as 1 and cannot step down, so afterDown equals the stored value; a step
        // up counts from 1, giving 6.
        QTest::newRow("session zero") << "focusWorkMinutes" << QVariant(0) << "Session: 1 min" << false << true << 6 << 0;
        QTest::newRow("session negative") << "focusWorkMinutes" << QVariant(-5) << "Session: 1 min" << false << true << 6 << -5;
        // At int's maximum, up is refused without overflow, and down lands on the top of the
        // range, 120, rather than 2147483642.
        QTest::newRow("session at int's end") << "focusWorkMinutes" << QVariant(intMax) << "Session: 2147483647 min" << true << false << intMax << 120;
        QTest::newRow("session at int's start") << "focusWorkMinutes" << QVariant(intMin) << "Session: 1 min" << false << true << 6 << intMin;
        // A string that is no number reads as the default 25, and 25.7 is truncated to 25; both
        // step from 25.
        QTest::newRow("session not a number") << "focusWorkMinutes" << QVariant("lots") << "Session: 25 min" << true << true << 30 << 20;
        QTest::newRow("session stored as a fraction") << "focusWorkMinutes" << QVariant(25.7) << "Session: 25 min" << true << true << 30 << 20;
        // Breaks step by 1 with a top of 60: 5 gives 6 and 4, and 120 set from the card steps down
        // to 60.
        QTest::newRow("break default") << "focusBreakMinutes" << QVariant() << "Break: 5 min" << true << true << 6 << 4;
        QTest::newRow("break from the card") << "focusBreakMinutes" << QVariant(120) << "Break: 120 min" << true << false << 120 << 60;
        // Long breaks step by 5 up to 60: 15 gives 20 and 10, and from 58, up stops at 60 while
        // down gives 53.
        QTest::newRow("long break default") << "focusLongBreakMinutes" << QVariant() << "Long break: 15 min" << true << true << 20 << 10;
        QTest::newRow("long break at the top") << "focusLongBreakMinutes" << QVariant(58) << "Long break: 58 min" << true << true << 60 << 53;
        // Sessions per cycle step by 1 within 2 to 8; at 8, up is refused, and at 2, down is
        // refused.
        QTest::newRow("sessions default") << "focusSessionsPerCycle" << QVariant() << "Long break after 4 sessions" << true << true << 5 << 3;
        QTest::newRow("sessions at the top") << "focusSessionsPerCycle" << QVariant(8) << "Long break after 8 sessions" << true << false << 8 << 7;
        QTest::newRow("sessions at the bottom") << "focusSessionsPerCycle" << QVariant(2) << "Long break after 2 sessions" << false << true << 3 << 2;
        // -3 shows as 1, cannot step down, and a step up lands on the range's bottom, 2.
        QTest::newRow("sessions below the range") << "focusSessionsPerCycle" << QVariant(-3) << "Long break after 1 sessions" << false << true << 2 << -3;
    }

    void steppers()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QString, text);
        // Planted in the backend directly, before the page reads it.
        if (stored.isValid())
            m_rig->backend.m_values.insert(key, stored);
        // The value as the settings read it before any step, kept to check the restore below.
        const QVariant before = m_rig->settings.value(key);
        QCOMPARE(m_page->stepperText(key), text);
        QCOMPARE(stepState(key).value("text").toString(), text);
        QTEST(stepState(key).value("canDecrement").toBool(), "canDecrement");
        QTEST(stepState(key).value("canIncrement").toBool(), "canIncrement");

        m_page->step(key, 1);
        QTEST(m_rig->settings.value(key).toInt(), "afterUp");
        // Restores the stored value the step up replaced, or the default when nothing was planted,
        // so the step down starts from the same place.
        m_rig->backend.m_values.remove(key);
        if (stored.isValid())
            m_rig->backend.m_values.insert(key, stored);
        QCOMPARE(m_rig->settings.value(key), before);
        m_page->step(key, -1);
        QTEST(m_rig->settings.value(key).toInt(), "afterDown");
    }

    // With the card off the steppers are dimmed and step nothing; an unknown key is nothing.
    void steppersRestWhileTheCardIsOff()
    {
        // With the card off, a step leaves the session at its default 25; once the card is on, the
        // same step gives 30.
        m_page->setFocusCardEnabled(false);
        m_page->step("focusWorkMinutes", 1);
        QCOMPARE(m_rig->settings.focusWorkMinutes(), 25);
        m_page->setFocusCardEnabled(true);
        m_page->step("focusWorkMinutes", 1);
        QCOMPARE(m_rig->settings.focusWorkMinutes(), 30);

        // An unknown key steps nothing, has no text and adds no stepper state.
        m_page->step("focusNapMinutes", 1);
        QCOMPARE(m_page->stepperText("focusNapMinutes"), QString());
        QCOMPARE(m_page->stepperStates().size(), 4);
        QStringList keys;
        // The static stepper list fixes which keys there are and in what order.
        for (const QVariant &row : FocusSettingsModel::steppers())
            keys << row.toMap().value("key").toString();
        QCOMPARE(keys, (QStringList{"focusWorkMinutes", "focusBreakMinutes",
                                    "focusLongBreakMinutes", "focusSessionsPerCycle"}));
    }

    // The capsule shows the volume the chime plays at as a whole percentage, whatever was
    // stored: beyond the ends it plays at the nearer end, and a stored value that is no finite
    // number is not read at all (the default, full volume).
    void chimeVolumeText_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("default") << QVariant() << "100%";
        QTest::newRow("three tenths") << QVariant(0.3) << "30%";
        // 0.375 is 37.5 percent and rounds up to 38; 0.1 + 0.2 is slightly above 0.3 in binary
        // floating point and still shows 30.
        QTest::newRow("half way rounds up") << QVariant(0.375) << "38%";
        QTest::newRow("slider step sum") << QVariant(0.1 + 0.2) << "30%";
        // Out-of-range values clamp: 1.5 and 1e300 show 100, and -0.2 shows 0.
        QTest::newRow("above full") << QVariant(1.5) << "100%";
        QTest::newRow("negative") << QVariant(-0.2) << "0%";
        QTest::newRow("huge") << QVariant(1e300) << "100%";
        QTest::newRow("not a number") << QVariant(std::numeric_limits<double>::quiet_NaN()) << "100%";
        QTest::newRow("infinite") << QVariant(-std::numeric_limits<double>::infinity()) << "100%";
        QTest::newRow("nan as text") << QVariant("nan") << "100%";
        QTest::newRow("a word") << QVariant("loud") << "100%";
    }

    void chimeVolumeText()
    {
        QFETCH(QVariant, stored);
        if (stored.isValid())
            m_rig->backend.m_values.insert("focusChimeVolume", stored);
        QTEST(m_page->chimeVolumeText(), "text");
    }

    // "Play test chime" plays the end-of-work sound at the saved volume, kept within 0…1, with
    // no phase running.
    void testChime()
    {
        // The second play reads the 1.5 planted straight into the backend and plays at 1.0, so the
        // recorded plays are Glass at 0.3 and Glass at 1.0.
        m_page->setChimeVolume(0.3);
        m_page->playTestChime();
        m_rig->backend.m_values.insert("focusChimeVolume", 1.5);
        m_page->playTestChime();
        QCOMPARE(m_rig->chimes.plays, (QList<QPair<QString, double>>{{"Glass", 0.3}, {"Glass", 1.0}}));
        QVERIFY(!m_rig->focus.info().isRunning);

        // With no focus service, this page's test chime plays nothing, leaving two recorded plays.
        SettingsPageServices services = m_rig->services();
        services.focus = nullptr;
        FocusSettingsModel page(services);
        page.playTestChime();
        QCOMPARE(m_rig->chimes.plays.size(), 2);
    }

    // The view: the card off dims the lengths and the chime but not the card's switch; the
    // chime off hides the volume and the test; the steppers and the test button act.
    void view()
    {
        QmlViewHarness harness(QSize(510, 900));
        QQuickItem *root = harness.load("import Vorel\nFocusSettings {}\n",
                                        {{"model", QVariant::fromValue<QObject *>(m_page.get())}});
        QVERIFY(root);
        // As the window lays a page out: across the whole area beside the sidebar.
        root->setSize(harness.window()->size());
        QVERIFY(QTest::qWaitForWindowExposed(harness.window()));
        // Clicks the item's centre in scene coordinates after verifying that it is visible and
        // enabled, so a click on a hidden or dimmed control fails the test rather than silently
        // missing.
        const auto click = [&](QQuickItem *item) {
            QVERIFY(item && item->isVisible() && item->isEnabled());
            QTest::mouseClick(harness.window(), Qt::LeftButton, Qt::NoModifier,
                              item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        };
        auto *work = QmlViewHarness::findItem(root, "stepper_focusWorkMinutes");
        QVERIFY(work);
        QCOMPARE(work->property("title").toString(), QString("Session: 25 min"));
        // stepUp is found inside the session stepper; the title follows the newly stored 30.
        click(QmlViewHarness::findItem(work, "stepUp"));
        QCOMPARE(m_rig->settings.focusWorkMinutes(), 30);
        QCOMPARE(work->property("title").toString(), QString("Session: 30 min"));

        // The test button plays one chime through the rig.
        click(QmlViewHarness::findItem(root, "playTestChime"));
        QCOMPARE(m_rig->chimes.plays.size(), 1);

        // Switching the chime off hides the volume slider and the test button; once it is back on,
        // the capsule shows the default 100%.
        m_page->setFocusChime(false);
        QVERIFY(!QmlViewHarness::findItem(root, "chimeVolume")->isVisible());
        QVERIFY(!QmlViewHarness::findItem(root, "playTestChime")->isVisible());
        m_page->setFocusChime(true);
        QVERIFY(QmlViewHarness::findItem(root, "chimeVolume")->isVisible());
        QCOMPARE(QmlViewHarness::findItem(root, "valueCapsule")->property("text").toString(),
                 QString("100%"));

        // With the card off, the lengths and chime groups are dimmed and the lengths stay visible,
        // while the card switch stays enabled so the card can be turned back on.
        m_page->setFocusCardEnabled(false);
        QVERIFY(!QmlViewHarness::findItem(root, "lengths")->isEnabled());
        QVERIFY(!QmlViewHarness::findItem(root, "chime")->isEnabled());
        QVERIFY(QmlViewHarness::findItem(root, "lengths")->isVisible());
        QVERIFY(QmlViewHarness::findItem(QmlViewHarness::findItem(root, "focusCardEnabled"),
                                         "settingsSwitch")->isEnabled());
        QVERIFY2(harness.warnings().isEmpty(), qPrintable(harness.warnings().join('\n')));
        // root is deleted before the harness goes out of scope.
        delete root;
    }
};

QTEST_MAIN(TestFocusSettings)
#include "tst_focussettings.moc"
