#pragma once

#include "Services/Weather/LocationSource.h"

#include <QObject>

class QGeoPositionInfoSource;

// The device location through QtPositioning's GeoClue 2 plugin. No location service on the
// machine (no positioning plugin, or no GeoClue on the system bus, running or activatable)
// means restricted; until the bus has answered that question the authorization is not
// determined. GeoClue refusing the application (its agent or the user said no) arrives as a
// denied failure of the request; GeoClue asks the user itself when a location is requested.
class QtLocationSource final : public QObject, public LocationSource {
    Q_OBJECT
public:
    explicit QtLocationSource(QObject *parent = nullptr);
    static QtLocationSource &shared();

    Authorization authorization() const override;
    void requestAuthorization() override;
    void requestLocation() override;
    void stopUpdatingLocation() override;

private:
    void lookForGeoClue();
    void settle(Authorization authorization);

    QGeoPositionInfoSource *m_source = nullptr;
    Authorization m_authorization = Authorization::notDetermined;
    bool m_asked = false;
};
