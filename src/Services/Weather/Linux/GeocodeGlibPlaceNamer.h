#pragma once

#include "Services/Weather/PlaceNamer.h"

#include <QObject>

// Place names through geocode-glib, which asks its reverse-geocoding service over the network.
// Its answers come on the GLib main context, which Qt's event loop runs on Linux. A request
// still in flight when the namer goes away is cancelled and never answers.
class GeocodeGlibPlaceNamer final : public QObject, public PlaceNamer {
    Q_OBJECT
public:
    explicit GeocodeGlibPlaceNamer(QObject *parent = nullptr);
    ~GeocodeGlibPlaceNamer() override;
    static GeocodeGlibPlaceNamer &shared();

    void reverseGeocode(const QGeoCoordinate &coordinate, Done done) override;

private:
    struct Request;
    QList<Request *> m_requests;
};
