/*
 * Forwards lookups to a namer from a library opened on first use. The load is tried once; without
 * the library, each lookup is answered "not installed" on a later turn.
 */
#include "Services/Weather/Linux/OnDemandPlaceNamer.h"

#include "Platform/Linux/OnDemandLibrary.h"

#include <QTimer>

OnDemandPlaceNamer &OnDemandPlaceNamer::shared()
{
    static auto *namer = new OnDemandPlaceNamer;
    return *namer;
}

OnDemandPlaceNamer::OnDemandPlaceNamer(const char *library) : m_library(library) {}

void OnDemandPlaceNamer::reverseGeocode(const QGeoCoordinate &coordinate, Done done)
{
    if (!m_loaded) {
        // Set before resolving, so a failed load is never retried.
        m_loaded = true;
        using Make = PlaceNamer *(*)();
        if (auto make = reinterpret_cast<Make>(OnDemandLibrary::resolve(m_library, "vorel_place_namer")))
            m_namer = make();
    }
    if (m_namer)
        return m_namer->reverseGeocode(coordinate, std::move(done));
    QTimer::singleShot(0, [done = std::move(done)] { done({std::nullopt, true}); });
}
