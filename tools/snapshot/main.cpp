// Renders the island's root view in each scene of the table to a PNG file, so anyone can look
// at what a person would see. Usage: vorel_snapshot [output folder] [scene name ...]
// It draws with the renderer the application chooses (SceneRenderer); QT_QUICK_BACKEND=opengl
// under Xvfb shows the other, which must look the same.

#include "SnapshotRig.h"
#include "SnapshotScenes.h"
#include "SnapshotWindows.h"
#include "Core/NotchPanel.h"
#include "UI/SceneRenderer.h"
#include "UI/Symbols.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTextStream>
#include <memory>

namespace {

// The desktop the island hangs over, light enough to show the black island and its shadow.
const QColor kBackdrop(0xC9, 0xCF, 0xD8);

void wait(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Grabs until two frames in a row are the same (the springs have come to rest), or gives up
// after a few seconds and keeps the last frame (views that keep moving, like the equaliser).
QImage settledFrame(QQuickWindow &window)
{
    wait(400);
    QImage last = window.grabWindow();
    for (int i = 0; i < 20; ++i) {
        wait(120);
        QImage next = window.grabWindow();
        if (next == last)
            return next;
        last = std::move(next);
    }
    return last;
}

QString sceneSource(const SnapshotScene &scene)
{
    QString source = QStringLiteral("import QtQuick\nimport Vorel\nIslandRootView {\n    id: island\n");
    if (!scene.content.isEmpty())
        source += QStringLiteral("    content: Component {\n") + scene.content
            + QStringLiteral("\n    }\n");
    return source + QStringLiteral("}\n");
}

bool render(QQmlEngine &engine, const SnapshotScene &scene, const QDir &out, QTextStream &log)
{
    SnapshotRig rig;
    rig.settings.setIslandStyle(scene.islandStyle);
    if (scene.setup)
        scene.setup(rig);
    rig.show(scene.state);
    if (scene.hovering)
        rig.viewModel.hoverChanged(true);
    rig.settle();

    // Without a compositor, the island's own window, cut to the island's outline: inside it
    // transparent pixels would show black; outside it the desktop shows.
    std::unique_ptr<QQuickWindow> ownWindow;
    NotchPanel *panel = nullptr;
    if (scene.compositing) {
        ownWindow = std::make_unique<QQuickWindow>();
        ownWindow->setColor(kBackdrop);
    } else {
        auto cut = std::make_unique<NotchPanel>();
        cut->setCompositing(false);
        cut->setColor(Qt::black);
        panel = cut.get();
        ownWindow = std::move(cut);
    }
    QQuickWindow &window = *ownWindow;
    window.resize(700, 320);
    QQmlComponent component(&engine);
    component.setData(sceneSource(scene).toUtf8(),
                      QUrl(QStringLiteral("qrc:/snapshot/%1.qml").arg(scene.name)));
    std::unique_ptr<QObject> root(component.createWithInitialProperties(
        {{QStringLiteral("viewModel"), QVariant::fromValue<QObject *>(&rig.viewModel)},
         {QStringLiteral("engine"), QVariant::fromValue<QObject *>(&rig.engine)},
         {QStringLiteral("settings"), QVariant::fromValue<QObject *>(&rig.settings)},
         {QStringLiteral("calendar"), QVariant::fromValue<QObject *>(&rig.calendar)},
         {QStringLiteral("clipboard"), QVariant::fromValue<QObject *>(&rig.clipboard)},
         {QStringLiteral("stats"), QVariant::fromValue<QObject *>(&rig.stats)},
         {QStringLiteral("focusService"), QVariant::fromValue<QObject *>(&rig.focus)},
         {QStringLiteral("weather"), QVariant::fromValue<QObject *>(&rig.weather)}}));
    auto *item = qobject_cast<QQuickItem *>(root.get());
    if (!item) {
        log << scene.name << ": " << component.errorString() << Qt::endl;
        return false;
    }
    item->setParentItem(window.contentItem());
    item->setSize(QSizeF(700, 320));
    window.show();
    QImage frame = settledFrame(window);
    if (panel && panel->boundingRegion() && !frame.isNull()) {
        QImage desktop(frame.size(), QImage::Format_ARGB32);
        desktop.fill(kBackdrop);
        QPainter painter(&desktop);
        const double ratio = frame.devicePixelRatio();
        painter.setClipRegion(QTransform::fromScale(ratio, ratio).map(*panel->boundingRegion()));
        painter.drawImage(0, 0, frame);
        painter.end();
        frame = desktop;
    }
    root.reset();  // before the rig it observes
    const QString file = out.filePath(scene.name + QStringLiteral(".png"));
    if (frame.isNull() || !frame.save(file)) {
        log << scene.name << ": could not write " << file << Qt::endl;
        return false;
    }
    log << file << Qt::endl;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    SceneRenderer::choose();
    QGuiApplication app(argc, argv);
    Symbols::loadFont();
    QStringList args = app.arguments().mid(1);
    const QDir out(args.isEmpty() ? QStringLiteral(VOREL_SNAPSHOT_DIR) : args.takeFirst());
    QDir().mkpath(out.path());
    QTextStream log(stdout);

    QQmlEngine engine;
    int failures = 0;
    const QList<SnapshotScene> scenes = snapshotScenes();
    // Two scenes of one name would write one PNG over the other.
    QSet<QString> names;
    for (const SnapshotScene &scene : scenes) {
        if (names.contains(scene.name)) {
            log << "duplicate scene name: " << scene.name << Qt::endl;
            return 2;
        }
        names.insert(scene.name);
    }
    for (const QString &name : windowSnapshotNames()) {
        if (names.contains(name)) {
            log << "duplicate scene name: " << name << Qt::endl;
            return 2;
        }
        names.insert(name);
    }
    for (const SnapshotScene &scene : scenes) {
        if (!args.isEmpty() && !args.contains(scene.name))
            continue;
        if (!render(engine, scene, out, log))
            ++failures;
    }
    failures += renderWindowSnapshots(engine, out, args, log);
    return failures == 0 ? 0 : 1;
}
