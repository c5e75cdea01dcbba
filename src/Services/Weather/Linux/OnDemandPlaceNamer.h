#pragma once

#include "Services/Weather/PlaceNamer.h"

// Place names through geocode-glib (GeocodeGlibPlaceNamer), its library loaded only when a
// place is first named: the program starts without it while the weather is off. Where the
// library cannot be loaded, no place is found.
class OnDemandPlaceNamer final : public PlaceNamer {
public:
    static OnDemandPlaceNamer &shared();

    void reverseGeocode(const QGeoCoordinate &coordinate, Done done) override;

private:
    bool m_loaded = false;
    PlaceNamer *m_namer = nullptr;
};
