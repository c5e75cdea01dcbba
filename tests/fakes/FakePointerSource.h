#pragma once

#include "Platform/PointerSource.h"

class FakePointerSource final : public PointerSource {
public:
    QPoint position() const override { return pos; }
    QPoint pos;
};
