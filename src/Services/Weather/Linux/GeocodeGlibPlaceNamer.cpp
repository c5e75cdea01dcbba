/*
 * Reverse geocoding through geocode-glib. Each lookup starts an asynchronous city-accuracy resolve
 * with its own cancellable and a heap Request holding the owner and callback. The GLib callback
 * builds a placemark from town, county and state, unlists and answers the request, then frees it.
 * The destructor detaches and cancels pending requests, so late callbacks only clean up.
 */
#include "Services/Weather/Linux/GeocodeGlibPlaceNamer.h"

#include <QMetaObject>
#include <QPointer>

// GLib's headers use "signals" as a name, which Qt may define as a keyword.
#pragma push_macro("signals")
#undef signals
#include <geocode-glib/geocode-glib.h>
#pragma pop_macro("signals")

namespace {

// A null C string becomes a null QString, so a place without a town gives an empty locality.
QString text(const char *value)
{
    return value ? QString::fromUtf8(value) : QString();
}

} // namespace

// Only the GLib callback deletes a Request; the QPointer tells that callback whether the namer
// still exists.
struct GeocodeGlibPlaceNamer::Request {
    QPointer<GeocodeGlibPlaceNamer> owner;
    GCancellable *cancellable = nullptr;
    Done done;
};

GeocodeGlibPlaceNamer::GeocodeGlibPlaceNamer(QObject *parent) : QObject(parent) {}

GeocodeGlibPlaceNamer::~GeocodeGlibPlaceNamer()
{
    // The callbacks still come (with a cancellation error) and free their requests; they find
    // no owner and call nothing.
    for (Request *r : std::as_const(m_requests)) {
        // With owner and done cleared, the callback touches only the request's own cancellable and
        // memory.
        r->owner.clear();
        r->done = nullptr;
        g_cancellable_cancel(r->cancellable);
    }
}

GeocodeGlibPlaceNamer &GeocodeGlibPlaceNamer::shared()
{
    static GeocodeGlibPlaceNamer *namer = new GeocodeGlibPlaceNamer();
    return *namer;
}

void GeocodeGlibPlaceNamer::reverseGeocode(const QGeoCoordinate &coordinate, Done done)
{
    // An invalid coordinate still gets an empty answer, queued to a later turn like every other
    // answer.
    if (!coordinate.isValid()) {
        QMetaObject::invokeMethod(this, [done] { done({}); }, Qt::QueuedConnection);
        return;
    }
    GeocodeLocation *location = geocode_location_new(coordinate.latitude(), coordinate.longitude(),
                                                     GEOCODE_LOCATION_ACCURACY_CITY);
    GeocodeReverse *reverse = geocode_reverse_new_for_location(location);
    g_object_unref(location);

    auto *request = new Request{this, g_cancellable_new(), std::move(done)};
    m_requests.append(request);
    geocode_reverse_resolve_async(
        reverse, request->cancellable,
        [](GObject *source, GAsyncResult *result, gpointer data) {
            auto *r = static_cast<Request *>(data);
            GError *error = nullptr;
            // On cancellation or a network failure place is null, so the answer carries no
            // placemark.
            GeocodePlace *place = geocode_reverse_resolve_finish(GEOCODE_REVERSE(source), result, &error);
            std::optional<PlaceNamer::Placemark> placemark;
            if (place) {
                placemark = PlaceNamer::Placemark{text(geocode_place_get_town(place)),
                                                  text(geocode_place_get_county(place)),
                                                  text(geocode_place_get_state(place))};
                g_object_unref(place);
            }
            if (error)
                g_error_free(error);
            // A request whose namer is gone just frees itself.
            if (r->owner) {
                r->owner->m_requests.removeOne(r);
                if (r->done)
                    r->done({placemark});
            }
            g_object_unref(r->cancellable);
            delete r;
        },
        request);
    // The resolve holds its own reference to reverse while it runs, so this one can be released
    // now.
    g_object_unref(reverse);
}

// The entry of the on-demand library "place_names" (OnDemandPlaceNamer opens it).
extern "C" Q_DECL_EXPORT PlaceNamer *vorel_place_namer()
{
    return &GeocodeGlibPlaceNamer::shared();
}
