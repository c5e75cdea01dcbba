#pragma once

#include "Platform/Linux/X11PointerMotion.h"
#include "Platform/PointerSource.h"

// The pointer from QCursor; its motion from the X server where there is one.
class QtPointerSource final : public PointerSource {
public:
    QPoint position() const override;
    bool watchMotion(std::function<void()> onMotion) override;

private:
    X11PointerMotion m_motion;
};
