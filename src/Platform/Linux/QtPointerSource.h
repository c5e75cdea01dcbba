#pragma once

#include "Platform/PointerSource.h"

// The pointer from QCursor.
class QtPointerSource final : public PointerSource {
public:
    QPoint position() const override;
};
