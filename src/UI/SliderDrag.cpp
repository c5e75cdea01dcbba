#include "UI/SliderDrag.h"

#include <algorithm>
#include <cmath>

double SliderDrag::valueAt(double x, double width)
{
    if (!std::isfinite(width) || width <= 0 || std::isnan(x))
        return 0;
    return std::clamp(x / width, 0.0, 1.0);
}

void SliderDrag::moved(double x, double width)
{
    if (!m_dragging) {
        m_dragging = true;
        Q_EMIT draggingChanged();
        Q_EMIT editingChanged(true);
    }
    Q_EMIT valueEdited(valueAt(x, width));
}

void SliderDrag::ended()
{
    // An end without a drag (a release whose press went elsewhere) tells the owner nothing:
    // it never hears of an end without a start.
    if (!m_dragging)
        return;
    m_dragging = false;
    Q_EMIT draggingChanged();
    Q_EMIT editingChanged(false);
}
