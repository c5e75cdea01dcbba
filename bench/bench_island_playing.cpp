// The island's cost while a track plays: the real island window and views, with one playing
// track posted, left to settle and then watched for a fixed span. Prints the frames the window
// drew per second and the processor time the process used, as a share of one core.
//
//   bench_island_playing [--state compact|medium|expanded] [--seconds N] [--before DIR]
//
// --before DIR draws the island with the QML files of that folder in place of the built-in
// ones of the same name (bench/island_playing.sh fills it from an older commit), so the same
// binary measures the chrome before and after a change.

#include "Activities/Activity.h"
#include "Core/ActivityEngine.h"
#include "Core/EventBus.h"
#include "Core/IslandEvent.h"
#include "Core/NotchWindowController.h"
#include "Platform/Linux/QtPointerSource.h"
#include "Platform/Linux/QtScreenProvider.h"
#include "Platform/Linux/X11CompositorWatch.h"
#include "Platform/Scheduler.h"
#include "Settings/SettingsStore.h"
#include "UI/SceneRenderer.h"
#include "process_figures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlEngine>
#include <QTimer>
#include <cstdio>

namespace {

class FolderOverride final : public QQmlAbstractUrlInterceptor {
public:
    explicit FolderOverride(QString dir) : m_dir(std::move(dir)) {}
    QUrl intercept(const QUrl &url, DataType type) override
    {
        if (type != QmlFile)
            return url;
        const QString local = QDir(m_dir).filePath(QFileInfo(url.path()).fileName());
        return QFileInfo::exists(local) ? QUrl::fromLocalFile(local) : url;
    }

private:
    QString m_dir;
};

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    SceneRenderer::choose();  // drawn as the application draws it
    QGuiApplication app(argc, argv);
    QString stateName = QStringLiteral("compact");
    double seconds = 10;
    QString before;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--state"))
            stateName = args[i + 1];
        else if (args[i] == QLatin1String("--seconds"))
            seconds = std::max(1.0, args[i + 1].toDouble());
        else if (args[i] == QLatin1String("--before"))
            before = args[i + 1];
    }

    EventBus bus;
    ActivityEngine engine(bus, Scheduler::system());
    SettingsStore &settings = SettingsStore::shared();
    settings.setHoverToExpand(false);
    QtScreenProvider screens;
    QtPointerSource pointer;
    X11CompositorWatch compositor;
    NotchWindowController island(engine, settings, Scheduler::system(), screens, pointer,
                                 &compositor);
    FolderOverride override(before);
    if (!before.isEmpty())
        island.qmlEngine().addUrlInterceptor(&override);
    if (!island.loadContent())
        return 1;
    engine.start();
    island.show();

    NowPlayingInfo track;
    track.title = QStringLiteral("Midnight City");
    track.artist = QStringLiteral("M83");
    track.isPlaying = true;
    track.duration = 243;
    track.elapsed = 60;
    track.sourceApp = MediaSource::spotify;
    track.sourceLabel = QStringLiteral("Spotify");
    bus.post(IslandEvent::started(Activity{QStringLiteral("nowplaying.system"),
                                           ActivityKind::nowPlaying, ActivityPriority::normal,
                                           QDateTime::currentDateTime(), track}));

    int frames = 0;
    QObject::connect(&island.panel(), &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    double cpu0 = 0;
    QElapsedTimer clock;
    // Settle first: the state change and its spring are over after two seconds.
    QTimer::singleShot(500, [&] {
        const IslandState state = stateName == QLatin1String("expanded") ? IslandState::expanded
            : stateName == QLatin1String("medium")                       ? IslandState::medium
                                                                         : IslandState::compact;
        island.viewModel().request({state, StateRequest::Mode::force, std::nullopt});
    });
    QTimer::singleShot(2500, [&] {
        frames = 0;
        cpu0 = ProcessFigures::cpuSeconds();
        clock.start();
    });
    QTimer::singleShot(int(2500 + seconds * 1000), [&] {
        const double span = clock.nsecsElapsed() / 1e9;
        std::printf("%-8s %-9s compositor %-3s  %6.1f frames/s  CPU %5.1f %% of a core\n",
                    before.isEmpty() ? "after" : "before", qPrintable(stateName),
                    compositor.isCompositing() ? "yes" : "no", frames / span,
                    (ProcessFigures::cpuSeconds() - cpu0) / span * 100);
        std::fflush(stdout);
        app.quit();
    });
    return app.exec();
}
