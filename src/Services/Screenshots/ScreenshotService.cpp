#include "Services/Screenshots/ScreenshotService.h"

#include "Core/EventBus.h"
#include "Platform/Linux/DesktopWorkspace.h"
#include "Platform/Scheduler.h"
#include "Platform/Workspace.h"
#include "Services/Screenshots/ImageFileProbe.h"
#include "Services/Screenshots/Linux/InotifyScreenCaptureSource.h"
#include "Services/Screenshots/ScreenCaptureSource.h"

#include <QFileInfo>
#include <QUrl>

ScreenshotService &ScreenshotService::shared()
{
    static InotifyScreenCaptureSource *source = new InotifyScreenCaptureSource;
    static DesktopWorkspace workspace;
    static ScreenshotService *service =
        new ScreenshotService(*source, EventBus::shared(), workspace, Scheduler::system());
    return *service;
}

ScreenshotService::ScreenshotService(ScreenCaptureSource &source, EventBus &bus,
                                     Workspace &workspace, Scheduler &scheduler, QObject *parent)
    : QObject(parent), m_source(source), m_bus(bus), m_workspace(workspace), m_scheduler(scheduler)
{
}

void ScreenshotService::start()
{
    if (m_started)
        return;
    m_started = true;
    m_lastCaptureMs = -1;
    m_source.start([this](const QStringList &paths) { capturesAdded(paths); });
}

void ScreenshotService::stop()
{
    m_source.stop();
    m_started = false;
}

void ScreenshotService::capturesAdded(const QStringList &paths)
{
    if (!m_started || paths.isEmpty())
        return;
    const qint64 now = m_scheduler.monotonicMs();
    const bool inBurst = m_lastCaptureMs >= 0 && now - m_lastCaptureMs < qint64(burstSeconds * 1000);
    m_lastCaptureMs = now;
    // Several captures in one update, or one close behind the last, make one toast.
    if (!inBurst)
        announce(paths.first());
}

void ScreenshotService::announce(const QString &path)
{
    TransientNotification toast = TransientNotification::make(
        QStringLiteral("camera.viewfinder"), QStringLiteral("Screenshot saved"),
        QFileInfo(path).fileName(), toastSeconds, ActivityPriority::high);
    Workspace *workspace = &m_workspace;
    // The file may have been replaced by the time the toast is clicked: only a picture is
    // handed to the desktop, so a click never launches whatever took its name.
    toast.action = [workspace, path] {
        if (ImageFileProbe::isImage(path))
            workspace->openFile(QUrl::fromLocalFile(path));
    };
    m_bus.post(IslandEvent::toast(std::move(toast)));
}
