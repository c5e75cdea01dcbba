#include "UI/SceneRenderer.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

namespace SceneRenderer {

bool prefersRaster(const QProcessEnvironment &env)
{
    // QT_QUICK_BACKEND (and its old name) picks an adaptation; QSG_RHI_BACKEND picks a
    // graphics API for the hardware renderer, so it asks for that renderer.
    for (const char *name : {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE", "QSG_RHI_BACKEND"}) {
        if (!env.value(QString::fromLatin1(name)).trimmed().isEmpty())
            return false;
    }
    return true;
}

void choose()
{
    if (!prefersRaster(QProcessEnvironment::systemEnvironment()))
        return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // Qt holds a window's update request back 5 ms to gather several into one frame. The
    // raster renderer draws on that request and the animation clock already paces the frames,
    // so the wait only adds a wake-up to every frame (a fifth of those of the playing island).
    if (!qEnvironmentVariableIsSet(kUpdateDelayVariable))
        qputenv(kUpdateDelayVariable, "0");
}

} // namespace SceneRenderer
