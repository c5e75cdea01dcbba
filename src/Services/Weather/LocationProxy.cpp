/*
 * Joins a LocationSource and a PlaceNamer for the weather service. The constructor installs the
 * proxy as the source's callbacks and the destructor removes them, so the source never calls a
 * destroyed proxy. An authorized answer starts a location request; restricted or denied answers
 * and denied failures go to onDenied. The first valid location of a request is passed on unnamed,
 * then again named if geocoding finds a name.
 */
#include "Services/Weather/LocationProxy.h"

#include "Core/DebugTrace.h"

#include <QPointer>
#include <utility>

LocationProxy::LocationProxy(LocationSource &source, PlaceNamer &namer, QObject *parent)
    : QObject(parent), m_source(source), m_namer(namer)
{
    m_source.onAuthorizationChanged = [this](LocationSource::Authorization a) { authorizationChanged(a); };
    m_source.onLocations = [this](const QList<QGeoCoordinate> &l) { locationsDelivered(l); };
    m_source.onFailure = [this](LocationSource::Failure f) { failed(f); };
}

LocationProxy::~LocationProxy()
{
    m_source.onAuthorizationChanged = nullptr;
    m_source.onLocations = nullptr;
    m_source.onFailure = nullptr;
}

std::optional<QString> LocationProxy::placeName(const PlaceNamer::Placemark &p)
{
    // Names are trimmed, so a name of spaces counts as empty: locality "  " and county "Kent" give
    // "Kent".
    for (const QString &name : {p.locality, p.subAdministrativeArea, p.administrativeArea}) {
        if (!name.trimmed().isEmpty())
            return name.trimmed();
    }
    return std::nullopt;
}

void LocationProxy::authorizationChanged(LocationSource::Authorization authorization)
{
    switch (authorization) {
    case LocationSource::Authorization::restricted:
    case LocationSource::Authorization::denied:
        if (onDenied)
            onDenied();
        break;
    case LocationSource::Authorization::authorized:
        m_source.requestLocation();
        break;
    case LocationSource::Authorization::notDetermined:
        break;
    }
}

void LocationProxy::locationsDelivered(const QList<QGeoCoordinate> &locations)
{
    // Once didDeliver is set, later deliveries are ignored until it is reset.
    if (locations.isEmpty() || didDeliver)
        return;
    // Of a batch, only the last coordinate is used.
    const QGeoCoordinate location = locations.last();
    if (!location.isValid())
        return;
    didDeliver = true;
    if (onLocation)
        onLocation(location, std::nullopt);
    // The namer may answer after the proxy is gone; the QPointer guards that.
    QPointer<LocationProxy> self(this);
    m_namer.reverseGeocode(location, [self, location](const PlaceNamer::Answer &answer) {
        if (!self)
            return;
        // std::exchange sets the flag and returns its old value, so the trace line appears once
        // per proxy.
        if (answer.notInstalled && !std::exchange(self->m_toldNotInstalled, true))
            vorelDbg(QStringLiteral("Weather: place names not installed, their library cannot be loaded"));
        if (!answer.placemark)
            return;
        if (const auto name = placeName(*answer.placemark); name && self->onLocation)
            self->onLocation(location, name);
    });
}

void LocationProxy::failed(LocationSource::Failure failure)
{
    // Other errors leave the request open; the service tries again on its next tick.
    if (failure == LocationSource::Failure::denied && onDenied)
        onDenied();
}
