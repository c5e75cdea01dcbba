#pragma once

#include <QGeoCoordinate>
#include <QList>
#include <functional>

// Where the device is: the platform's location service, as the weather service uses it. A
// source answers through its callbacks, on the main thread, on a later turn than the call.
class LocationSource {
public:
    enum class Authorization { notDetermined, restricted, denied, authorized };
    enum class Failure { denied, other };

    virtual ~LocationSource() = default;

    // Restricted: there is no location service at all; denied: the user refused it.
    virtual Authorization authorization() const = 0;
    virtual void requestAuthorization() = 0;
    // Asks for one location; it comes through onLocations, or a failure through onFailure.
    virtual void requestLocation() = 0;
    virtual void stopUpdatingLocation() = 0;

    std::function<void(Authorization)> onAuthorizationChanged;
    std::function<void(const QList<QGeoCoordinate> &)> onLocations;
    std::function<void(Failure)> onFailure;
};
