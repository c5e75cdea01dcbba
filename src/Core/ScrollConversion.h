#pragma once

#include <QPoint>
#include <QPointF>
#include <optional>

class QWheelEvent;

// Turns wheel and trackpad scrolling into the island's deltas: dy > 0 when the fingers move
// down and dx > 0 when they move right, whatever the user's scrolling-direction preference.
// Qt's wheel deltas are positive for "scroll up/left" (content moving down/right), like the
// raw deltas of the devices; inverted() says whether the system flipped them.
class ScrollConversion {
public:
    struct Input {
        QPoint pixelDelta;      // precise (trackpad) deltas; null for a notched wheel
        QPoint angleDelta;      // eighths of a degree; one wheel notch is 120
        bool momentum = false;  // the inertial tail of a swipe
        bool inverted = false;
    };

    static constexpr double wheelNotchPoints = 10;

    // None for momentum events, which never reach the island.
    static std::optional<QPointF> convert(const Input &input);
    static Input inputFrom(const QWheelEvent &event);
};
