#include "Services/Weather/Linux/QtLocationSource.h"

#include <QCoreApplication>
#include <QGeoPositionInfoSource>
#include <QMetaObject>

namespace {
// How long one request may wait for a fix before GeoClue gives up on it.
constexpr int kRequestTimeoutMs = 30000;
}

QtLocationSource::QtLocationSource(QObject *parent) : QObject(parent)
{
    QVariantMap parameters;
    parameters.insert(QStringLiteral("desktopId"), QStringLiteral("vorel"));
    m_source = QGeoPositionInfoSource::createSource(QStringLiteral("geoclue2"), parameters, this);
    if (!m_source)
        m_source = QGeoPositionInfoSource::createDefaultSource(this);
    if (!m_source)
        return;
    // A town's accuracy is all a forecast needs.
    m_source->setPreferredPositioningMethods(QGeoPositionInfoSource::NonSatellitePositioningMethods);
    connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo &info) {
        if (onLocations && info.isValid())
            onLocations({info.coordinate()});
    });
    connect(m_source, &QGeoPositionInfoSource::errorOccurred, this, [this](QGeoPositionInfoSource::Error error) {
        if (onFailure)
            onFailure(error == QGeoPositionInfoSource::AccessError ? Failure::denied : Failure::other);
    });
}

QtLocationSource &QtLocationSource::shared()
{
    static QtLocationSource *source = new QtLocationSource();
    return *source;
}

LocationSource::Authorization QtLocationSource::authorization() const
{
    return m_source ? Authorization::authorized : Authorization::restricted;
}

void QtLocationSource::requestAuthorization()
{
    QMetaObject::invokeMethod(this, [this] {
        if (onAuthorizationChanged)
            onAuthorizationChanged(authorization());
    }, Qt::QueuedConnection);
}

void QtLocationSource::requestLocation()
{
    if (m_source)
        m_source->requestUpdate(kRequestTimeoutMs);
}

void QtLocationSource::stopUpdatingLocation()
{
    if (m_source)
        m_source->stopUpdates();
}
