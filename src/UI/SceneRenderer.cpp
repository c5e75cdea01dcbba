#include "UI/SceneRenderer.h"

#include "UI/FramePacer.h"
#include "UI/TextHinting.h"

#include <QCoreApplication>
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
    // Whichever renderer draws, no window draws faster than its screen refreshes.
    qAddPreRoutine(&FramePacer::installOnApplication);
    // And whatever drew a glyph first, it looks the same wherever it is drawn again.
    qAddPreRoutine(&TextHinting::installOnApplication);
    if (!prefersRaster(QProcessEnvironment::systemEnvironment()))
        return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    for (const FrameSetting &setting : kRasterFrameSettings) {
        if (!qEnvironmentVariableIsSet(setting.variable))
            qputenv(setting.variable, setting.value);
    }
}

} // namespace SceneRenderer
