#include "Core/NotchPanel.h"

#include "Platform/Linux/X11DesktopHints.h"
#include "Platform/Linux/X11FullScreenLift.h"
#include "Platform/Linux/X11WindowShape.h"

#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QSurfaceFormat>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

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

NotchPanel::~NotchPanel() = default;

void NotchPanel::setAboveFullScreen(bool wanted)
{
    if (!m_fullScreenLift) {
        if (!wanted || QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        m_fullScreenLift = std::make_unique<X11FullScreenLift>(*this);
    }
    m_fullScreenLift->setWanted(wanted);
}

bool NotchPanel::isAboveFullScreen() const
{
    return m_fullScreenLift && m_fullScreenLift->isLifted();
}

bool NotchPanel::event(QEvent *event)
{
    if (event->type() == QEvent::Wheel && onScroll)
        onScroll(*static_cast<QWheelEvent *>(event));
    // Sent before the native window is mapped, on every show: the island is on every
    // desktop, which the window manager reads at each map and forgets at each unmap.
    if (event->type() == QEvent::Show)
        X11DesktopHints::markOnAllDesktops(*this);
    if (event->type() == QEvent::Hide && m_fullScreenLift)
        m_fullScreenLift->windowHidden();
    const bool handled = QQuickWindow::event(event);
    // A new native window starts unshaped.
    if (event->type() == QEvent::PlatformSurface
        && static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType()
            == QPlatformSurfaceEvent::SurfaceCreated)
        applyShapes();
    return handled;
}

void NotchPanel::setCompositing(bool compositing)
{
    if (compositing == m_compositing)
        return;
    m_compositing = compositing;
    applyShapes();
    Q_EMIT compositingChanged();
}

QRegion NotchPanel::outlineRegion(const QRectF &rect, double radius)
{
    const bool finite = std::isfinite(rect.x()) && std::isfinite(rect.y())
        && std::isfinite(rect.width()) && std::isfinite(rect.height());
    if (!finite || rect.isEmpty())
        return {};
    const QRectF window(0, 0, panelWidth, panelHeight);
    const QRectF box = rect.intersected(window);
    if (box.isEmpty())
        return {};
    const double r = std::isfinite(radius)
        ? std::clamp(radius, 0.0, std::min(rect.width() / 2, rect.height())) : 0.0;
    const int top = int(std::round(box.top()));
    const int bottom = int(std::round(box.bottom()));
    const double cornerTop = rect.bottom() - r;
    QRegion region;
    // Rows above the corners are whole; each row through the corners is as wide as the arc
    // is at that row's centre. Runs of rows of one width merge into one rectangle.
    int runStart = top;
    int runLeft = 0;
    int runRight = -1;
    auto flush = [&](int end) {
        if (runRight >= runLeft && end > runStart)
            region += QRect(runLeft, runStart, runRight - runLeft + 1, end - runStart);
    };
    for (int y = top; y < bottom; ++y) {
        const double cy = y + 0.5;
        double inset = 0;
        if (r > 0 && cy > cornerTop) {
            const double dy = cy - cornerTop;
            inset = dy >= r ? r : r - std::sqrt(r * r - dy * dy);
        }
        const int left = int(std::round(std::max(rect.left() + inset, box.left())));
        const int right = int(std::round(std::min(rect.right() - inset, box.right()))) - 1;
        if (left != runLeft || right != runRight) {
            flush(y);
            runStart = y;
            runLeft = left;
            runRight = right;
        }
    }
    flush(bottom);
    return region;
}

void NotchPanel::setIslandOutline(const QRectF &rect, double radius)
{
    const QRegion region = outlineRegion(rect, radius);
    std::optional<QRegion> outline;
    if (!region.isEmpty())
        outline = region;
    if (outline == m_outline)
        return;
    m_outline = outline;
    applyShapes();
}

void NotchPanel::setToolTipArea(const QRectF &rect)
{
    // Rounded at every corner: the bottom-rounded outline meets its own mirror image.
    QRegion region = outlineRegion(rect, std::min(rect.height() / 2, 9.0));
    QRegion mirrored;
    const int top = int(std::round(rect.top()));
    const int bottom = int(std::round(rect.bottom()));
    for (const QRect &r : region)
        mirrored += QRect(r.x(), top + bottom - r.y() - r.height(), r.width(), r.height());
    region &= mirrored;
    if (region == m_toolTip)
        return;
    m_toolTip = region;
    if (!m_compositing)
        applyShapes();
}

void NotchPanel::applyShapes()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        X11WindowShape::apply(*this, boundingRegion(), m_outline.value_or(QRegion(0, 0, panelWidth, panelHeight)));
        return;
    }
    // On Wayland a window's mask is its input region; headless platforms have neither.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        setMask(m_outline.value_or(QRegion()));
}
