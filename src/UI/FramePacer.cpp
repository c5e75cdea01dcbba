/*
 * Holds back a Qt Quick window's update requests so that frames come at most once per refresh
 * period of its screen. An application-wide event filter swallows an UpdateRequest that comes too
 * soon and starts the window's single-shot timer. That timer's timeout asks for the update again
 * once the period is over. A request that is let through restarts the window's frame clock.
 */
#include "UI/FramePacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>

#include <cmath>

qint64 FramePacer::framePeriodNs(double refreshRate)
{
    // Anything outside what a display can do means the platform does not know.
    const double rate = std::isfinite(refreshRate) && refreshRate >= 1 && refreshRate <= 1000
        ? refreshRate : kDefaultRefreshRate;
    // A 60 Hz screen gives 1e9 / 60 ≈ 16,666,667 ns.
    return static_cast<qint64>(std::llround(1e9 / rate));
}

int FramePacer::waitBeforeFrameMs(qint64 sinceLastFrameNs, qint64 periodNs)
{
    if (sinceLastFrameNs < 0 || sinceLastFrameNs >= periodNs)
        return 0;
    const qint64 remaining = periodNs - sinceLastFrameNs;
    // Rounded up so the wait is not shorter than what is left: 6,666,667 ns left gives 7 ms.
    return static_cast<int>((remaining + 999'999) / 1'000'000);
}

void FramePacer::installOnApplication()
{
    // One pacer for the application object's life (it is the pacer's parent).
    static QPointer<FramePacer> installed;
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application there is nothing to filter; a second call finds the pacer already in
    // place.
    if (!app || installed)
        return;
    installed = new FramePacer(app);
    app->installEventFilter(installed);
}

FramePacer::Pace &FramePacer::paceOf(QWindow *window)
{
    auto found = m_windows.find(window);
    if (found != m_windows.end())
        return *found;
    Pace &pace = m_windows[window];
    pace.held = new QTimer(window);
    pace.held->setSingleShot(true);
    pace.held->setTimerType(Qt::PreciseTimer);
    // The timer belongs to the window and its timeout asks for the frame again. The entry is
    // dropped when the window is destroyed, so the hash keeps no dangling key.
    connect(pace.held, &QTimer::timeout, window, &QWindow::requestUpdate);
    connect(window, &QObject::destroyed, this, [this, window] { m_windows.remove(window); });
    return pace;
}

bool FramePacer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::UpdateRequest || !watched->isWindowType())
        return false;
    auto *window = qobject_cast<QQuickWindow *>(watched);
    if (!window)
        return false;
    Pace &pace = paceOf(window);
    if (pace.held->isActive())
        return true;  // the held request draws this change too
    const QScreen *screen = window->screen();
    const qint64 period = framePeriodNs(screen ? screen->refreshRate() : 0);
    const int wait = waitBeforeFrameMs(
        pace.lastFrame.isValid() ? pace.lastFrame.nsecsElapsed() : -1, period);
    if (wait > 0) {
        pace.held->start(wait);
        return true;
    }
    // The request that goes through starts the period that the next request is measured against.
    pace.lastFrame.start();
    return false;
}
