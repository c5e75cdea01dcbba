/*
 * Drops momentum events and prefers pixel deltas, scaling wheel angles by notch. It flips the sign
 * unless the system already inverted it.
 */
#include "Core/ScrollConversion.h"

#include <QWheelEvent>

std::optional<QPointF> ScrollConversion::convert(const Input &input)
{
    if (input.momentum)
        return std::nullopt;
    QPointF delta;
    if (!input.pixelDelta.isNull())
        delta = QPointF(input.pixelDelta);
    else
        delta = QPointF(input.angleDelta) / 120.0 * wheelNotchPoints;
    if (!input.inverted)
        delta = -delta;
    return delta;
}

ScrollConversion::Input ScrollConversion::inputFrom(const QWheelEvent &event)
{
    Input input;
    input.pixelDelta = event.pixelDelta();
    input.angleDelta = event.angleDelta();
    input.momentum = event.phase() == Qt::ScrollMomentum;
    input.inverted = event.inverted();
    return input;
}
