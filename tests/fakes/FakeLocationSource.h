#pragma once

#include "Services/Weather/LocationSource.h"
#include "Services/Weather/PlaceNamer.h"

#include <QList>

// A location service the test answers for: it records the requests, and the test delivers
// locations, refusals and authorization changes through the callbacks.
class FakeLocationSource final : public LocationSource {
public:
    Authorization authorization() const override { return m_authorization; }
    void requestAuthorization() override { ++authorizationRequests; }
    void requestLocation() override { ++locationRequests; }
    void stopUpdatingLocation() override { ++stops; }

    void setAuthorization(Authorization a) { m_authorization = a; }
    void deliver(const QList<QGeoCoordinate> &locations) { if (onLocations) onLocations(locations); }
    void fail(Failure f) { if (onFailure) onFailure(f); }
    void changeAuthorization(Authorization a)
    {
        m_authorization = a;
        if (onAuthorizationChanged)
            onAuthorizationChanged(a);
    }

    int authorizationRequests = 0;
    int locationRequests = 0;
    int stops = 0;

private:
    Authorization m_authorization = Authorization::authorized;
};

// Reverse geocoding the test answers: pending requests wait in order.
class FakePlaceNamer final : public PlaceNamer {
public:
    void reverseGeocode(const QGeoCoordinate &coordinate, Done done) override
    {
        pending.append({coordinate, std::move(done)});
    }
    void answer(std::optional<Placemark> placemark)
    {
        if (!pending.isEmpty())
            pending.takeFirst().second({std::move(placemark)});
    }
    QList<QPair<QGeoCoordinate, Done>> pending;
};
