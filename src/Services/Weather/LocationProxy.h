#pragma once

#include "Services/Weather/LocationSource.h"
#include "Services/Weather/PlaceNamer.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The weather service's listener on the location source: it passes on the first location of
// each request, then once more with the place's name when reverse geocoding finds one, and
// reports a refusal.
class LocationProxy : public QObject {
    Q_OBJECT
public:
    LocationProxy(LocationSource &source, PlaceNamer &namer, QObject *parent = nullptr);
    ~LocationProxy() override;

    LocationSource &source() { return m_source; }

    std::function<void(const QGeoCoordinate &, const std::optional<QString> &)> onLocation;
    std::function<void()> onDenied;
    // A location was already passed on for the current request.
    bool didDeliver = false;

    // The name shown for a placemark: its locality, else its county, else its region.
    static std::optional<QString> placeName(const PlaceNamer::Placemark &placemark);

private:
    void authorizationChanged(LocationSource::Authorization authorization);
    void locationsDelivered(const QList<QGeoCoordinate> &locations);
    void failed(LocationSource::Failure failure);

    LocationSource &m_source;
    PlaceNamer &m_namer;
    // The trace has said that place names are not installed.
    bool m_toldNotInstalled = false;
};
