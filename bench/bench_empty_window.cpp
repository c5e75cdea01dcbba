// The baseline for the start-up and idle figures: an empty QML window of the island's size
// and kind, placed where the island goes. It prints nothing and runs until it is stopped,
// unless bench/island_goals.sh attaches the launch probe (VOREL_BENCH_PROBE).

#include "launch_probe.h"
#include "UI/SceneRenderer.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Drawn by the renderer the island chooses, so the two differ only by what Vorel adds.
    SceneRenderer::choose();
    QGuiApplication app(argc, argv);
    LaunchProbe::install({});
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        Window {
            width: 700
            height: 320
            x: (Screen.width - width) / 2
            y: 0
            visible: true
            color: "transparent"
            flags: Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.Tool
                   | Qt.WindowDoesNotAcceptFocus
        }
    )");
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
