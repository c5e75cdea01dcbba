#include "Platform/Linux/X11WindowShape.h"

#include "Platform/Linux/X11Connection.h"

#include <QGuiApplication>
#include <QVarLengthArray>
#include <cmath>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace {

void setShape(xcb_connection_t *c, xcb_window_t window, xcb_shape_sk_t kind,
              const std::optional<QRegion> &region, double ratio)
{
    if (!region) {
        xcb_shape_mask(c, XCB_SHAPE_SO_SET, kind, window, 0, 0, XCB_NONE);
        return;
    }
    QVarLengthArray<xcb_rectangle_t, 64> rects;
    for (const QRect &r : *region) {
        // Device pixels, rounded outward so a fractional ratio never trims the outline.
        const int left = int(std::floor(r.left() * ratio));
        const int top = int(std::floor(r.top() * ratio));
        const int right = int(std::ceil((r.right() + 1) * ratio));
        const int bottom = int(std::ceil((r.bottom() + 1) * ratio));
        rects.append({qint16(left), qint16(top), quint16(right - left), quint16(bottom - top)});
    }
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED, window, 0, 0,
                         quint32(rects.size()), rects.constData());
}

} // namespace

bool X11WindowShape::apply(QWindow &window, const std::optional<QRegion> &bounding,
                           const QRegion &input)
{
    xcb_connection_t *c = applicationX11Connection();
    if (!c || !window.handle())
        return false;
    const xcb_query_extension_reply_t *shape = xcb_get_extension_data(c, &xcb_shape_id);
    if (!shape || !shape->present)
        return false;
    const auto id = xcb_window_t(window.winId());
    // The panel is a few hundred pixels wide: every coordinate fits the protocol's 16 bits.
    const double ratio = window.devicePixelRatio() > 0 && std::isfinite(window.devicePixelRatio())
        ? window.devicePixelRatio() : 1.0;
    setShape(c, id, XCB_SHAPE_SK_BOUNDING, bounding, ratio);
    setShape(c, id, XCB_SHAPE_SK_INPUT, input, ratio);
    xcb_flush(c);
    return true;
}
