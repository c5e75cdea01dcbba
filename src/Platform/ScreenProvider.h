#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <optional>

// One screen as the island needs to see it. Coordinates are Qt's global ones: y grows down,
// so a screen's top edge is frame.top().
struct ScreenInfo {
    QString name;
    QRect frame;
    double safeAreaTop = 0;              // height of the notch band; 0 on a screen without one
    std::optional<double> auxTopLeftWidth;   // width of the menu-bar area left of the notch
    std::optional<double> auxTopRightWidth;  // width of the area right of it
    bool isMain = false;
    // The part of the frame no panel or dock reserves; empty stands for the whole frame.
    QRect available;

    bool operator==(const ScreenInfo &) const = default;

    // The frame from the lower edge of any top panel down: full width, its top the top of
    // the available area. The island hangs from that edge and the menu-bar band starts there.
    // An available area that is empty, off the frame or leaves nothing below falls back to
    // the whole frame.
    QRect belowTopPanels() const
    {
        const QRect area = available.intersected(frame);
        if (area.isEmpty() || area.top() >= frame.bottom())
            return frame;
        return QRect(QPoint(frame.left(), area.top()), frame.bottomRight());
    }
};

// The screens and their changes.
class ScreenProvider : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ScreenProvider() override = default;

    virtual QList<ScreenInfo> screens() const = 0;

Q_SIGNALS:
    // A screen was added, removed, moved or resized.
    void screensChanged();
};
