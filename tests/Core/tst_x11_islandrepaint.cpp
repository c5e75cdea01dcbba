// The island's real window on an X server, drawn by the raster renderer in parts: what the
// server holds for the window after the island changes size must be what a whole new frame
// draws, so a compositing manager never shows pixels of an earlier outline beside the island.

#include "Core/NotchWindowController.h"
#include "Services/SystemStats/SystemStatsActivityProvider.h"
#include "Services/SystemStats/SystemStatsService.h"
#include "fakes/ManualScheduler.h"
#include "UI/SceneRenderer.h"
#include "fakes/FakePointerSource.h"
#include "fakes/FakeScreenProvider.h"

#include "IslandTestRig.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <cmath>

namespace {

const QRect kScreen(0, 0, 640, 480);

// The pixels where two pictures of the window differ by more than rounding.
int differingPixels(const QImage &a, const QImage &b, QRect *bounds)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qAlpha(p) - qAlpha(q)) > 3 || std::abs(qRed(p) - qRed(q)) > 3
                || std::abs(qGreen(p) - qGreen(q)) > 3 || std::abs(qBlue(p) - qBlue(q)) > 3) {
                ++count;
                *bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return count;
}

} // namespace

class TestX11IslandRepaint : public QObject {
    Q_OBJECT

    std::unique_ptr<IslandTestRig> rig;
    FakeScreenProvider screens;
    FakePointerSource pointer;
    std::unique_ptr<NotchWindowController> controller;

    IslandViewModel &vm() { return controller->viewModel(); }
    NotchPanel &panel() { return controller->panel(); }

    static void settle(int ms)
    {
        IslandTestRig::turns();
        QTest::qWait(ms);
        IslandTestRig::turns();
    }

    // The part of the window on the test's screen, in the window's coordinates.
    QRect shownPart()
    {
        const QRect onScreen = panel().geometry() & QGuiApplication::primaryScreen()->geometry();
        return onScreen.translated(-panel().position());
    }

    // What the X server holds for the window there, alpha included.
    QImage serverPicture()
    {
        const QRect part = shownPart();
        return QGuiApplication::primaryScreen()
            ->grabWindow(panel().winId(), part.x(), part.y(), part.width(), part.height())
            .toImage()
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    // With VOREL_REPAINT_SHOTS naming a folder, the pictures compared are kept there.
    static void keep(const QImage &image, const QString &name)
    {
        const QString folder = qEnvironmentVariable("VOREL_REPAINT_SHOTS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
        }
    }

private Q_SLOTS:
    void init()
    {
        rig = std::make_unique<IslandTestRig>();
        screens.list = {FakeScreenProvider::plainScreen(kScreen)};
        pointer.pos = {0, 470};
    }

    void cleanup()
    {
        controller.reset();
        rig.reset();
    }

    // Swiping between the wide system card, whose sparklines slide out of the island's clip,
    // and narrower cards leaves nothing beside the island: what the server holds is what a
    // whole new frame draws.
    void swipesBetweenWideAndNarrowCardsLeaveNothingBehind()
    {
        controller = std::make_unique<NotchWindowController>(rig->engine, rig->settings,
                                                             rig->scheduler, screens, pointer);
        ManualScheduler statsClock;
        SystemStatsService stats{statsClock, QStringLiteral(VOREL_FIXTURES_DIR "/systemstats/busy")};
        IslandServices services;
        services.stats = &stats;
        QVERIFY(controller->loadContent(services));
        controller->show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel()));
        rig->post(IslandEvent::started(SystemStatsActivityProvider::cardActivity(rig->scheduler.now())));
        rig->start(QStringLiteral("upload"), 1);
        rig->start(QStringLiteral("sync"), 2);
        settle(100);
        vm().toggleExpanded();
        settle(800);

        // Sideways swipes through the carousel, the next one at times the springs are at.
        for (int swipe = 0; swipe < 12; ++swipe) {
            vm().scroll(swipe % 6 < 3 ? 40 : -40, 0);
            settle(swipe * 53 % 300 + 30);
            rig->advance(1);
        }
        settle(1500);
        const QImage held = serverPicture();
        const QImage fresh = panel().grabWindow().copy(shownPart()).convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
        keep(held, QStringLiteral("held"));
        keep(fresh, QStringLiteral("fresh"));
        QRect bounds;
        const int stale = differingPixels(held, fresh, &bounds);
        controller.reset();
        QVERIFY2(stale == 0, qPrintable(QStringLiteral("%1 stale pixels in %2,%3 %4x%5")
                                            .arg(stale).arg(bounds.x()).arg(bounds.y())
                                            .arg(bounds.width()).arg(bounds.height())));
    }

    // The focus card's clock rolls each changed digit inside its own line, as a rolling counter
    // does: whatever the server shows above and below the line, over the phase chips and the
    // buttons, stays as it was while the digits roll.
    void focusClockRollsInsideItsLine()
    {
        controller = std::make_unique<NotchWindowController>(rig->engine, rig->settings,
                                                             rig->scheduler, screens, pointer);
        QVERIFY(controller->loadContent({}));
        controller->show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel()));
        // Paused part-way: nothing on the card moves but what a new time changes.
        Activity focus{ActivityIds::focus, ActivityKind::timer, ActivityPriority::normal,
                       rig->scheduler.now(), FocusInfo{FocusPhase::work, 1400, 1500, false, 0}};
        rig->post(IslandEvent::started(focus));
        settle(100);
        vm().toggleExpanded();
        settle(1200);
        QQuickItem *clock = nullptr;
        for (QQuickItem *item : panel().contentItem()->findChildren<QQuickItem *>(QStringLiteral("clock"))) {
            if (item->isVisible())
                clock = item;
        }
        QVERIFY(clock);

        // Bands as wide as the clock and as high as a digit's travel, a pixel clear of its line.
        const QRect line = clock->mapRectToScene(clock->boundingRect()).toAlignedRect()
                               .translated(-shownPart().topLeft());
        const int travel = int(std::ceil(clock->property("font").value<QFont>().pixelSize() * 0.8));
        const QRect above(line.left(), line.top() - 1 - travel, line.width(), travel);
        const QRect below(line.left(), line.bottom() + 2, line.width(), travel);
        const QImage rest = serverPicture();
        keep(rest, QStringLiteral("clock-at-rest"));
        int samples = 0;
        int stray = 0;
        QImage worst;
        for (double remaining : {1389.0, 1378.0, 1367.0}) {
            focus.payload = FocusInfo{FocusPhase::work, remaining, 1500, false, 0};
            rig->post(IslandEvent::updated(focus));
            QTRY_VERIFY(clock->property("rolling").toBool());
            while (clock->property("rolling").toBool()) {
                const QImage now = serverPicture();
                QRect bounds;
                const int found = differingPixels(rest.copy(above), now.copy(above), &bounds)
                    + differingPixels(rest.copy(below), now.copy(below), &bounds);
                if (found > stray) {
                    stray = found;
                    worst = now;
                }
                ++samples;
                settle(15);
            }
        }
        if (!worst.isNull())
            keep(worst, QStringLiteral("clock-rolling"));
        controller.reset();
        QVERIFY(samples > 0);
        QVERIFY2(stray == 0, qPrintable(QStringLiteral("%1 pixels of the roll outside the clock's line "
                                                       "(%2 pictures taken while rolling)").arg(stray).arg(samples)));
    }
};

int main(int argc, char **argv)
{
    SceneRenderer::choose();
    QApplication app(argc, argv);
    TestX11IslandRepaint test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_x11_islandrepaint.moc"
