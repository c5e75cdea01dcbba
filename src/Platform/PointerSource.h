#pragma once

#include <QPoint>
#include <functional>

// Where the pointer is, in Qt's global coordinates (y grows down).
class PointerSource {
public:
    virtual ~PointerSource() = default;
    virtual QPoint position() const = 0;

    // Calls onMotion on the main thread whenever the pointer moves anywhere on the screen,
    // until called again with an empty function. Returns false when the platform cannot
    // report motion outside the application's own windows; the caller then has to poll.
    virtual bool watchMotion(std::function<void()> onMotion)
    {
        Q_UNUSED(onMotion);
        return false;
    }
};
