/*
 * Reads the pointer's position from QCursor and hands motion watching to X11PointerMotion.
 */
#include "Platform/Linux/QtPointerSource.h"

#include <QCursor>

QPoint QtPointerSource::position() const
{
    return QCursor::pos();
}

bool QtPointerSource::watchMotion(std::function<void()> onMotion)
{
    return m_motion.watch(std::move(onMotion));
}
