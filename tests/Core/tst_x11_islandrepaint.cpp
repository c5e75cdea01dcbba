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
#include <QImage>
#include <QScreen>
#include <QTest>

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
