#pragma once

#include <QQuickWindow>
#include <QRegion>
#include <functional>
#include <memory>
#include <optional>

class QWheelEvent;
class X11FullScreenLift;

// The island's window: 700 x 320, frameless, transparent, always on top and on every desktop
// (workspace); it never takes keyboard focus (so a click reaches the island without
// activating the application first) and stays out of the task bar. Scroll events are shown to
// onScroll before the scene gets them.
//
// Only the island's outline takes input: clicks anywhere else in the window reach the windows
// below. Without a compositing manager, where transparent pixels show black, the window is
// also cut to that outline and the views draw no shadow (`compositing` false).
class NotchPanel : public QQuickWindow {
    Q_OBJECT
    Q_PROPERTY(bool compositing READ compositing NOTIFY compositingChanged)
public:
    static constexpr int panelWidth = 700;
    static constexpr int panelHeight = 320;

    static Qt::WindowFlags panelFlags();

    explicit NotchPanel(QWindow *parent = nullptr);
    ~NotchPanel() override;

    std::function<void(const QWheelEvent &)> onScroll;

    bool compositing() const { return m_compositing; }
    void setCompositing(bool compositing);

    // The island's outline in window coordinates: the rectangle with its two bottom corners
    // rounded by radius (top corners square against the screen edge). An empty or non-finite
    // rectangle removes the cut: the whole window then takes input.
    Q_INVOKABLE void setIslandOutline(const QRectF &rect, double radius);

    // The island's tooltip on show (an empty rectangle: none). Without a compositing manager
    // the window is also drawn there; it never takes input.
    Q_INVOKABLE void setToolTipArea(const QRectF &rect);

    // The outline as whole pixels, clipped to the window. A pixel belongs to it when its
    // centre lies inside; the corners are cut row by row.
    static QRegion outlineRegion(const QRectF &rect, double radius);

    // What the window asks of the window system: the input region (none: the whole window)
    // and the bounding region (none: the whole window is drawn).
    std::optional<QRegion> inputRegion() const { return m_outline; }

    // Whether the island must show over a focused full-screen window now. Window managers
    // stack such a window over every window they manage (openbox and icewm keep to that), so
    // wanted, the window leaves the window manager while one covers it, still taking no
    // focus; not wanted, it goes back. Only on X11.
    void setAboveFullScreen(bool wanted);
    bool isAboveFullScreen() const;

    std::optional<QRegion> boundingRegion() const
    {
        if (m_compositing || !m_outline)
            return std::nullopt;
        return *m_outline + m_toolTip;
    }

Q_SIGNALS:
    void compositingChanged();

protected:
    bool event(QEvent *event) override;

private:
    void applyShapes();

    bool m_compositing = true;
    std::optional<QRegion> m_outline;
    QRegion m_toolTip;
    std::unique_ptr<X11FullScreenLift> m_fullScreenLift;
};
