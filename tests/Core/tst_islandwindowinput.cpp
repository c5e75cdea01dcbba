// The island's real window with its content loaded: synthetic pointer and wheel events go
// into the window the way the window system delivers them, and the island moves as the
// view model's rules say.

#include "Core/NotchWindowController.h"
#include "Services/Clipboard/ClipboardService.h"
#include "fakes/FakeFileIcons.h"
#include "fakes/FakeMediaCommands.h"
#include "fakes/FakePasteboard.h"
#include "fakes/FakePointerSource.h"
#include "fakes/FakeScreenProvider.h"
#include "fakes/FakeWorkspace.h"
#include "fakes/QmlViewHarness.h"

#include "IslandTestRig.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>

class TestIslandWindowInput : public QObject {
    Q_OBJECT

    std::unique_ptr<IslandTestRig> rig;
    FakeScreenProvider screens;
    FakePointerSource pointer;
    FakeMediaCommands media;
    std::unique_ptr<NotchWindowController> controller;

    IslandViewModel &vm() { return controller->viewModel(); }
    NotchPanel &panel() { return controller->panel(); }

    // Lets the engine, the view model and the views catch up, and the springs move on.
    static void settle(int ms = 60)
    {
        IslandTestRig::turns();
        QTest::qWait(ms);
        IslandTestRig::turns();
    }

    // The top centre of the island, inside it in every state.
    QPoint islandPoint() const { return QPoint(NotchPanel::panelWidth / 2, 8); }

    void wheel(QPoint angle)
    {
        const QPointF at = islandPoint();
        QWheelEvent event(at, at, QPoint(), angle,
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&panel(), &event);
    }

    // The item the content layer's activity swap shows now (the state swap's item's activity
    // swap's item): the loader that read the view's file, and that slides and fades.
    QQuickItem *shownSlot()
    {
        auto *stateSwap = panel().contentItem()->findChild<QQuickItem *>(QStringLiteral("stateSwap"));
        if (!stateSwap)
            return nullptr;
        auto *stateItem = stateSwap->property("current").value<QQuickItem *>();
        if (!stateItem)
            return nullptr;
        auto *inner = stateItem->findChild<QQuickItem *>(QStringLiteral("activitySwap"));
        return inner ? inner->property("current").value<QQuickItem *>() : nullptr;
    }

    static QQuickItem *viewIn(QQuickItem *slot)
    {
        return slot ? qobject_cast<QQuickItem *>(slot->property("item").value<QObject *>()) : nullptr;
    }

    // The view the content layer shows now.
    QQuickItem *shownView() { return viewIn(shownSlot()); }

    static QString typeOf(QQuickItem *item)
    {
        return item ? QString::fromLatin1(item->metaObject()->className()) : QStringLiteral("none");
    }

private Q_SLOTS:
    void init()
    {
        qunsetenv("VOREL_FORCE_VIRTUAL_NOTCH");
        rig = std::make_unique<IslandTestRig>();
        screens.list = {FakeScreenProvider::plainScreen()};
        pointer.pos = {0, 500};
        controller = std::make_unique<NotchWindowController>(rig->engine, rig->settings,
                                                             rig->scheduler, screens, pointer);
        IslandServices services;
        services.media = &media;
        QVERIFY2(controller->loadContent(services), qPrintable(rig->traceLines().join(QLatin1Char('\n'))));
        controller->show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel()));
    }

    void cleanup()
    {
        controller.reset();
        rig.reset();
    }

    void hoverExpandsAndLeavingCollapses()
    {
        rig->post(IslandEvent::started(IslandTestRig::activity(QStringLiteral("upload"), 1)));
        settle();
        QCOMPARE(vm().stateName(), QStringLiteral("compact"));
        QVERIFY(typeOf(shownView()).startsWith(QLatin1String("CompactActivityView")));

        QTest::mouseMove(&panel(), islandPoint());
        settle();
        QVERIFY(vm().isHovering());
        QCOMPARE(vm().stateName(), QStringLiteral("expanded"));
        QVERIFY(typeOf(shownView()).startsWith(QLatin1String("ExpandedActivityView")));

        // Out of the island: it closes half a second later.
        QTest::mouseMove(&panel(), QPoint(4, NotchPanel::panelHeight - 4));
        settle();
        QVERIFY(!vm().isHovering());
        QCOMPARE(vm().stateName(), QStringLiteral("expanded"));
        rig->scheduler.advance(0.5);
        settle();
        QCOMPARE(vm().stateName(), QStringLiteral("compact"));
    }

    // The island's hover area lies over its content; a clipboard card under the pointer still
    // shows its hover bar, and the island stays open while the pointer rests on the card.
    void clipboardCardsTakeTheHoverInsideTheIsland()
    {
        FakePasteboard pasteboard;
        FakeFileIcons icons;
        FakeWorkspace workspace;
        ClipboardService clipboard(rig->bus, rig->settings, rig->scheduler,
                                   ClipboardPlatform{pasteboard, icons, workspace, QStringLiteral("/home/al"),
                                                     QStringLiteral("/nonexistent/Downloads")});
        controller = std::make_unique<NotchWindowController>(rig->engine, rig->settings,
                                                             rig->scheduler, screens, pointer);
        IslandServices services;
        services.media = &media;
        services.clipboard = &clipboard;
        QVERIFY(controller->loadContent(services));
        controller->show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel()));
        pasteboard.setText(QStringLiteral("Meet at the lake at six"));
        clipboard.poll();
        settle();

        QTest::mouseMove(&panel(), islandPoint());
        settle(300);
        QCOMPARE(vm().stateName(), QStringLiteral("expanded"));
        QList<QQuickItem *> cards;
        QTRY_VERIFY((cards = QmlViewHarness::itemsNamed(panel().contentItem(),
                                                         QStringLiteral("clipboardCard"))).size() == 1);
        QQuickItem *card = cards.first();
        QVERIFY(!card->property("hovering").toBool());

        const QPointF centre(card->width() / 2, card->height() / 2);
        QTest::mouseMove(&panel(), card->mapToScene(centre).toPoint());
        settle();
        QVERIFY(card->property("hovering").toBool());
        QVERIFY(vm().isHovering());
        QCOMPARE(vm().stateName(), QStringLiteral("expanded"));
        controller.reset();  // before the service its views read
    }

    void clicksToggleTheCard()
    {
        rig->settings.setHoverToExpand(false);
        rig->post(IslandEvent::started(IslandTestRig::activity(QStringLiteral("upload"), 1)));
        settle();
        QTest::mouseClick(&panel(), Qt::LeftButton, Qt::NoModifier, islandPoint());
        settle();
        QCOMPARE(vm().stateName(), QStringLiteral("expanded"));
        QTest::mouseClick(&panel(), Qt::LeftButton, Qt::NoModifier, islandPoint());
        settle();
        QCOMPARE(vm().stateName(), QStringLiteral("compact"));
    }

    // A click closes the island under the pointer and it stays closed while the closing island
    // springs past the pointer and the pointer moves over it; it opens again on hover only
    // once the pointer has left and come back. Both over the part the closed island keeps and
    // over a part it gives up.
    void clickClosesAndHoverWaitsForTheNextVisit_data()
    {
        QTest::addColumn<int>("fromCentre");
        QTest::newRow("over the compact island") << -120;
        QTest::newRow("over the card's left part only") << -160;
    }
    void clickClosesAndHoverWaitsForTheNextVisit()
    {
        QFETCH(int, fromCentre);
        rig->post(IslandEvent::started(IslandTestRig::activity(QStringLiteral("upload"), 1)));
        settle();
        QTest::mouseMove(&panel(), QPoint(4, NotchPanel::panelHeight - 4));
        settle();
        QTest::mouseMove(&panel(), islandPoint());
        settle(400);
        QCOMPARE(vm().stateName(), QStringLiteral("expanded"));
        const QPoint at(NotchPanel::panelWidth / 2 + fromCentre, 20);
        QTest::mouseMove(&panel(), at);
        settle(400);
        QCOMPARE(vm().stateName(), QStringLiteral("expanded"));

        QTest::mouseClick(&panel(), Qt::LeftButton, Qt::NoModifier, at);
        for (int i = 0; i < 10; ++i) {
            QTest::mouseMove(&panel(), at + QPoint(i % 3 - 1, 0));
            settle(80);
            QCOMPARE(vm().stateName(), QStringLiteral("compact"));
        }
        rig->scheduler.advance(2);
        settle();
        QCOMPARE(vm().stateName(), QStringLiteral("compact"));

        QTest::mouseMove(&panel(), QPoint(4, NotchPanel::panelHeight - 4));
        settle();
        QTest::mouseMove(&panel(), islandPoint());
        settle();
        QCOMPARE(vm().stateName(), QStringLiteral("expanded"));
    }

    void wheelOpensAndClosesTheIsland()
    {
        rig->settings.setHoverToExpand(false);
        rig->post(IslandEvent::started(IslandTestRig::activity(QStringLiteral("upload"), 1)));
        settle();
        // Three notches toward the user (fingers down): 30 points, past the threshold.
        for (int i = 0; i < 3; ++i)
            wheel({0, -120});
        settle();
        QCOMPARE(vm().stateName(), QStringLiteral("expanded"));

        // Within the dead time after a trigger nothing happens.
        for (int i = 0; i < 3; ++i)
            wheel({0, 120});
        settle();
        QCOMPARE(vm().stateName(), QStringLiteral("expanded"));

        rig->scheduler.advance(0.45);
        for (int i = 0; i < 3; ++i)
            wheel({0, 120});
        settle();
        QCOMPARE(vm().stateName(), QStringLiteral("compact"));
    }

    void nothingFocusedShowsNothingPlaying()
    {
        rig->settings.setHoverToExpand(false);
        QCOMPARE(vm().stateName(), QStringLiteral("hidden"));
        QVERIFY(shownView() == nullptr);  // hidden: nothing at all
        for (int i = 0; i < 3; ++i)
            wheel({0, -120});
        settle();
        QCOMPARE(vm().stateName(), QStringLiteral("expanded"));
        QQuickItem *view = shownView();
        QVERIFY(typeOf(view).startsWith(QLatin1String("ExpandedActivityView")));
        auto *text = view->findChild<QQuickItem *>(QStringLiteral("nothingPlaying"));
        QVERIFY(text);
        QCOMPARE(text->property("text").toString(), QStringLiteral("Nothing playing"));
    }

    // The content is rebuilt by identity: an update under the same id keeps the card (and its
    // own state), a new focus or a new state builds a new one.
    void viewsAreReplacedByIdentity()
    {
        rig->settings.setHoverToExpand(false);
        rig->post(IslandEvent::started(IslandTestRig::activity(QStringLiteral("a"), 1)));
        rig->post(IslandEvent::started(IslandTestRig::activity(QStringLiteral("b"), 2)));
        settle();
        vm().toggleExpanded();
        settle(400);
        QPointer<QQuickItem> card = shownSlot();
        QVERIFY(viewIn(card));

        Activity updated = IslandTestRig::activity(QStringLiteral("b"), 2);
        updated.payload = GenericPayload{QStringLiteral("star"), QStringLiteral("b, renamed"),
                                         std::nullopt, 0.5};
        rig->post(IslandEvent::updated(updated));
        settle();
        QCOMPARE(shownSlot(), card.data());
        QCOMPARE(std::get<GenericPayload>(viewIn(card)->property("activity").value<Activity>().payload).title,
                 QStringLiteral("b, renamed"));

        // A carousel change slides the new card in from the leading edge (forward) and the old
        // one leaves; the island keeps its state.
        vm().focusActivity(QStringLiteral("a"));
        settle(0);
        QQuickItem *next = shownSlot();
        QVERIFY(next && next != card.data());
        QCOMPARE(vm().stateName(), QStringLiteral("expanded"));
        QVERIFY2(next->x() > 0 || next->x() < 0, "the new card starts off to the side");
        QTRY_VERIFY(card.isNull());  // the old card is gone once it has slid out
        QTRY_COMPARE(next->x(), 0.0);

        // A change of state builds a new view too.
        vm().toggleExpanded();
        settle();
        QCOMPARE(vm().stateName(), QStringLiteral("compact"));
        QVERIFY(typeOf(shownView()).startsWith(QLatin1String("CompactActivityView")));
    }

    // A carousel swipe is one push: the leaving card stays glued to the far side of the card
    // coming in, the header's texts slide with them, and the leaving card is gone as soon as
    // the new one has settled.
    void swipeMovesBothCardsAndTheHeaderAsOne()
    {
        rig->settings.setHoverToExpand(false);
        rig->post(IslandEvent::started(Activity{QStringLiteral("battery"), ActivityKind::battery,
                                                ActivityPriority::normal, rig->scheduler.now(),
                                                BatteryInfo{64, true, 2460.0}}));
        rig->post(IslandEvent::started(Activity{QStringLiteral("focus"), ActivityKind::timer,
                                                ActivityPriority::normal,
                                                rig->scheduler.now().addSecs(1),
                                                FocusInfo{FocusPhase::work, 900, 1500, true, 1}}));
        settle();
        vm().focusActivity(QStringLiteral("battery"));
        vm().toggleExpanded();
        settle(600);
        QPointer<QQuickItem> card = shownSlot();
        QVERIFY(card);
        auto *header = panel().contentItem()->findChild<QQuickItem *>(QStringLiteral("headerCurrent"));
        auto *leavingHeader = panel().contentItem()->findChild<QQuickItem *>(QStringLiteral("headerLeaving"));
        QVERIFY(header && leavingHeader);
        QCOMPARE(header->property("title").toString(), QStringLiteral("Battery"));

        vm().focusActivity(QStringLiteral("focus"));
        settle(0);
        QQuickItem *next = shownSlot();
        QVERIFY(next && next != card.data());
        QCOMPARE(header->property("title").toString(), QStringLiteral("Focus"));
        QVERIFY(leavingHeader->isVisible());
        QCOMPARE(leavingHeader->property("title").toString(), QStringLiteral("Battery"));
        int glued = 0;
        // The old card is on the far side. Told by where the pair stands rather than by the sign
        // of the new card's x: on a loaded machine the spring may already be past 0, overshooting,
        // by the first look.
        QVERIFY(card);
        const double side = card->x() > next->x() ? 1 : -1;
        QElapsedTimer clock;
        clock.start();
        while (next->x() != 0.0 && clock.elapsed() < 3000) {
            if (card) {
                QCOMPARE(card->x(), next->x() + side * next->width());
                ++glued;
            }
            QVERIFY2(qAbs(header->x() - next->x()) < 3 || next->x() == 0.0,
                     qPrintable(QStringLiteral("header %1, card %2").arg(header->x()).arg(next->x())));
            QTest::qWait(10);
        }
        QCOMPARE(next->x(), 0.0);
        QVERIFY(glued > 0);
        QTRY_VERIFY_WITH_TIMEOUT(card.isNull(), 100);
        QTRY_VERIFY(!leavingHeader->isVisible());
        QCOMPARE(header->x(), 0.0);
    }

    void toastsShowOnlyInTheMediumIsland()
    {
        rig->settings.setHoverToExpand(false);
        NowPlayingInfo track;
        track.title = QStringLiteral("Night Drive");
        track.isPlaying = true;
        rig->post(IslandEvent::started(Activity{QStringLiteral("nowplaying.system"), ActivityKind::nowPlaying,
                                                ActivityPriority::normal, rig->scheduler.now(), track}));
        // The track-change toast grows the island but the now-playing row stays.
        rig->post(IslandEvent::toast(TransientNotification::make(
            QStringLiteral("music.note"), QStringLiteral("Night Drive"), std::nullopt, 3,
            ActivityPriority::normal)));
        settle();
        QCOMPARE(vm().stateName(), QStringLiteral("medium"));
        QVERIFY(typeOf(shownView()).startsWith(QLatin1String("MediumActivityView")));

        // Once it has gone, another toast takes the card's place.
        rig->scheduler.advance(3.1);
        settle();
        rig->post(IslandEvent::toast(TransientNotification::make(
            QStringLiteral("bolt.fill"), QStringLiteral("Charging"), std::nullopt, 2,
            ActivityPriority::normal)));
        settle();
        QCOMPARE(vm().stateName(), QStringLiteral("medium"));
        QVERIFY(typeOf(shownView()).startsWith(QLatin1String("ToastView")));
        QCOMPARE(shownView()->property("toast").toMap().value(QStringLiteral("title")).toString(),
                 QStringLiteral("Charging"));

        // Expanded: the card stays, the toast waits in the queue.
        vm().toggleExpanded();
        settle();
        rig->post(IslandEvent::toast(TransientNotification::make(
            QStringLiteral("bolt.fill"), QStringLiteral("Charged"), std::nullopt, 2,
            ActivityPriority::normal)));
        settle();
        QCOMPARE(vm().stateName(), QStringLiteral("expanded"));
        QVERIFY(typeOf(shownView()).startsWith(QLatin1String("ExpandedActivityView")));
    }

    // A click on the toast runs its action and dismisses it, and is not the island's: the
    // island stays medium. A click on the island outside the toast is the island's own.
    void clickOnToastIsTheToasts()
    {
        rig->settings.setHoverToExpand(false);
        rig->post(IslandEvent::started(IslandTestRig::activity(QStringLiteral("upload"), 1)));
        int ran = 0;
        const TransientNotification shot = IslandTestRig::screenshotToast(ran);
        rig->post(IslandEvent::toast(shot));
        settle(300);
        QCOMPARE(vm().stateName(), QStringLiteral("medium"));
        QQuickItem *toastView = shownView();
        QVERIFY(typeOf(toastView).startsWith(QLatin1String("ToastView")));
        QQuickItem *row = QmlViewHarness::findItem(toastView, QStringLiteral("toastClick"));
        QVERIFY(row);
        const QRectF rowRect = row->mapRectToScene(row->boundingRect());
        QTest::mouseClick(&panel(), Qt::LeftButton, Qt::NoModifier, rowRect.center().toPoint());
        settle();
        QCOMPARE(ran, 1);
        QVERIFY(rig->engine.toastQueue().isEmpty());
        QCOMPARE(vm().stateName(), QStringLiteral("medium"));

        // Above the toast's row, on the island's top band: the island opens, the toast stays
        // queued.
        rig->post(IslandEvent::toast(TransientNotification::make(
            QStringLiteral("bolt.fill"), QStringLiteral("Charging"), std::nullopt, 3,
            ActivityPriority::normal)));
        settle(300);
        toastView = shownView();
        QVERIFY(typeOf(toastView).startsWith(QLatin1String("ToastView")));
        row = QmlViewHarness::findItem(toastView, QStringLiteral("toastClick"));
        const QRectF shown = row->mapRectToScene(row->boundingRect());
        QVERIFY2(shown.top() > 4, "the toast leaves the island's top band free");
        QTest::mouseClick(&panel(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(int(shown.center().x()), 2));
        settle();
        QCOMPARE(vm().stateName(), QStringLiteral("expanded"));
        QCOMPARE(rig->engine.toastQueue().size(), 1);
        QCOMPARE(ran, 1);
    }
};

QTEST_MAIN(TestIslandWindowInput)
#include "tst_islandwindowinput.moc"
