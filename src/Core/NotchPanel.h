#pragma once

#include <QQuickWindow>
#include <functional>

class QWheelEvent;

// The island's window: 700 x 320, frameless, transparent and always on top; it never takes
// keyboard focus (so a click reaches the island without activating the application first) and
// stays out of the task bar. Scroll events are shown to onScroll before the scene gets them.
class NotchPanel : public QQuickWindow {
    Q_OBJECT
public:
    static constexpr int panelWidth = 700;
    static constexpr int panelHeight = 320;

    static Qt::WindowFlags panelFlags();

    explicit NotchPanel(QWindow *parent = nullptr);

    std::function<void(const QWheelEvent &)> onScroll;

    // Cuts the window down to the island's rectangle (window coordinates) grown by margin for
    // its shadow. Outside it clicks reach the windows below, and on an X server without a
    // compositing manager, where transparent pixels show black, nothing is drawn there. An
    // empty or non-finite rectangle removes the cut.
    Q_INVOKABLE void setIslandRegion(const QRectF &rect, double margin = 0);

protected:
    bool event(QEvent *event) override;
};
