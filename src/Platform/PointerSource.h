#pragma once

#include <QPoint>

// Where the pointer is, in Qt's global coordinates (y grows down).
class PointerSource {
public:
    virtual ~PointerSource() = default;
    virtual QPoint position() const = 0;
};
