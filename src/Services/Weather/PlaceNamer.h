#pragma once

#include <QGeoCoordinate>
#include <QString>
#include <functional>
#include <optional>

// Reverse geocoding: the names of the place at a coordinate.
class PlaceNamer {
public:
    struct Placemark {
        QString locality;               // the town or city
        QString subAdministrativeArea;  // the county
        QString administrativeArea;     // the state or region
    };
    using Done = std::function<void(std::optional<Placemark>)>;

    virtual ~PlaceNamer() = default;
    // Calls done once, on the main thread on a later turn, with the first placemark found or
    // none (nothing found, no service, an error).
    virtual void reverseGeocode(const QGeoCoordinate &coordinate, Done done) = 0;
};
