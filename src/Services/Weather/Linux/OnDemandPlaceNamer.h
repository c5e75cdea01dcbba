#pragma once

#include "Services/Weather/PlaceNamer.h"

// Place names through geocode-glib (GeocodeGlibPlaceNamer), its library loaded only when a
// place is first named: the program starts without it while the weather is off. Where the
// library is missing or cannot be loaded, every lookup is answered "not installed".
class OnDemandPlaceNamer final : public PlaceNamer {
public:
    static OnDemandPlaceNamer &shared();

    // library: the on-demand library's name (OnDemandLibrary), "place_names".
    explicit OnDemandPlaceNamer(const char *library = "place_names");

    void reverseGeocode(const QGeoCoordinate &coordinate, Done done) override;

private:
    const char *m_library;
    bool m_loaded = false;
    PlaceNamer *m_namer = nullptr;
};
