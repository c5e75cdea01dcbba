#include "Core/NotchPanel.h"

#include <QRegion>
#include <QSurfaceFormat>
#include <cmath>
#include <QWheelEvent>

Qt::WindowFlags NotchPanel::panelFlags()
{
    // Tool keeps it out of the task bar and pager; StaysOnTop asks the window manager for
    // _NET_WM_STATE_ABOVE; DoesNotAcceptFocus clears the input hint, so clicks never
    // activate it.
    return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
        | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint;
}

NotchPanel::NotchPanel(QWindow *parent) : QQuickWindow(parent)
{
    // On X11, also a dock window: window managers keep docks above ordinary windows, on every
    // desktop, and out of task bars and pagers, and never give them focus. Read by Qt's xcb
    // platform when the native window is created; other platforms ignore it.
    setProperty("_q_xcb_wm_window_type", 0x000004);
    // Shown without stealing activation from the application the user is in.
    setProperty("_q_showWithoutActivating", true);
    setFlags(panelFlags());
    QSurfaceFormat surface = format();
    surface.setAlphaBufferSize(8);
    setFormat(surface);
    setColor(Qt::transparent);
    resize(panelWidth, panelHeight);
    setMinimumSize(QSize(panelWidth, panelHeight));
    setMaximumSize(QSize(panelWidth, panelHeight));
    setTitle(QStringLiteral("Vorel"));
}

bool NotchPanel::event(QEvent *event)
{
    if (event->type() == QEvent::Wheel && onScroll)
        onScroll(*static_cast<QWheelEvent *>(event));
    return QQuickWindow::event(event);
}

void NotchPanel::setIslandRegion(const QRectF &rect, double margin)
{
    const bool finite = std::isfinite(rect.x()) && std::isfinite(rect.y())
        && std::isfinite(rect.width()) && std::isfinite(rect.height());
    QRegion region;
    if (finite && !rect.isEmpty()) {
        const QRectF window(0, 0, panelWidth, panelHeight);
        const double m = std::isfinite(margin) && margin > 0 ? margin : 0;
        const QRectF grown = rect.adjusted(-m, -m, m, m).intersected(window);
        if (!grown.isEmpty())
            region = QRegion(grown.toAlignedRect());
    }
    if (region != mask())
        setMask(region);
}
