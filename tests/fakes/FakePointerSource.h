#pragma once

#include "Platform/PointerSource.h"

// A pointer a test places by hand. With canReportMotion, it reports motion as the X server
// would: move() places it and tells the watcher.
class FakePointerSource final : public PointerSource {
public:
    QPoint position() const override { return pos; }
    bool watchMotion(std::function<void()> callback) override
    {
        if (!canReportMotion)
            return false;
        onMotion = std::move(callback);
        return true;
    }

    void move(QPoint to)
    {
        pos = to;
        if (onMotion)
            onMotion();
    }

    QPoint pos;
    bool canReportMotion = false;
    std::function<void()> onMotion;
};
