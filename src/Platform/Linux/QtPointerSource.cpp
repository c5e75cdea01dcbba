#include "Platform/Linux/QtPointerSource.h"

#include <QCursor>

QPoint QtPointerSource::position() const
{
    return QCursor::pos();
}
