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

    bool operator==(const ScreenInfo &) const = default;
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
