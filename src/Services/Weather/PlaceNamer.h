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
    // What a lookup came to: the first placemark found, or none (nothing found, no service,
    // an error). notInstalled: nothing was looked up, since this program's place-names
    // library is missing or cannot be loaded.
    struct Answer {
        std::optional<Placemark> placemark;
        bool notInstalled = false;
    };
    using Done = std::function<void(Answer)>;

    virtual ~PlaceNamer() = default;
    // Calls done once, on the main thread on a later turn.
    virtual void reverseGeocode(const QGeoCoordinate &coordinate, Done done) = 0;
};
