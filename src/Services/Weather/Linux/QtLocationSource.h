#pragma once

#include "Services/Weather/LocationSource.h"

#include <QObject>

class QGeoPositionInfoSource;

// The device location through QtPositioning's GeoClue 2 plugin. No location service on the
// machine means restricted; GeoClue refusing the application (its agent or the user said no)
// arrives as a denied failure of the request. GeoClue asks the user itself when a location is
// requested, so there is no separate authorization step.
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
    QGeoPositionInfoSource *m_source = nullptr;
};
