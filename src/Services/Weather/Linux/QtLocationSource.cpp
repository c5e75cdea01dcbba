/*
 * Locations through QtPositioning's geoclue2 plugin. Authorization comes from asking the system
 * bus whether GeoClue is running or activatable. The constructor creates the position source and
 * starts that asynchronous check. settle records the outcome and reports it then if
 * requestAuthorization came first. Position updates and errors are forwarded to the LocationSource
 * callbacks, access errors as denied.
 */
#include "Services/Weather/Linux/QtLocationSource.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGeoPositionInfoSource>
#include <QMetaObject>

namespace {
// How long one request may wait for a fix before GeoClue gives up on it.
constexpr int kRequestTimeoutMs = 30000;
// Each bus query gives up after this many milliseconds; a timed-out reply is invalid, which the
// checks below treat as a no.
constexpr int kBusTimeoutMs = 3000;
const QString kGeoClue = QStringLiteral("org.freedesktop.GeoClue2");

QDBusMessage busCall(const QString &method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                          QStringLiteral("org.freedesktop.DBus"), method);
}
}

QtLocationSource::QtLocationSource(QObject *parent) : QObject(parent)
{
    QVariantMap parameters;
    parameters.insert(QStringLiteral("desktopId"), QStringLiteral("vorel"));
    // Without the plugin there is nothing to ask, so authorization is restricted at once and no
    // bus check or signal connection is made.
    m_source = QGeoPositionInfoSource::createSource(QStringLiteral("geoclue2"), parameters, this);
    if (!m_source) {
        m_authorization = Authorization::restricted;
        return;
    }
    lookForGeoClue();
    // A town's accuracy is all a forecast needs.
    m_source->setPreferredPositioningMethods(QGeoPositionInfoSource::NonSatellitePositioningMethods);
    // Each valid fix is passed on as a one-element list; invalid ones are dropped.
    connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo &info) {
        if (onLocations && info.isValid())
            onLocations({info.coordinate()});
    });
    connect(m_source, &QGeoPositionInfoSource::errorOccurred, this, [this](QGeoPositionInfoSource::Error error) {
        // AccessError is GeoClue refusing the application; every other error, such as the
        // request's timeout, is reported as other.
        if (onFailure)
            onFailure(error == QGeoPositionInfoSource::AccessError ? Failure::denied : Failure::other);
    });
}

QtLocationSource &QtLocationSource::shared()
{
    static QtLocationSource *source = new QtLocationSource();
    return *source;
}

void QtLocationSource::lookForGeoClue()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    // Without a system bus GeoClue cannot be reached.
    if (!bus.isConnected()) {
        m_authorization = Authorization::restricted;
        return;
    }
    // Running, or started by the bus on the first request.
    QDBusMessage owner = busCall(QStringLiteral("NameHasOwner"));
    owner.setArguments({kGeoClue});
    auto *running = new QDBusPendingCallWatcher(bus.asyncCall(owner, kBusTimeoutMs), this);
    // The bus is captured by value so the second query can use it after this function has
    // returned.
    connect(running, &QDBusPendingCallWatcher::finished, this, [this, bus](QDBusPendingCallWatcher *w) {
        // deleteLater, because the watcher is still emitting the signal that called this.
        w->deleteLater();
        const QDBusPendingReply<bool> reply = *w;
        // A running GeoClue settles at once; otherwise ListActivatableNames tells whether the bus
        // could start it on the first request.
        if (reply.isValid() && reply.value()) {
            settle(Authorization::authorized);
            return;
        }
        auto *activatable = new QDBusPendingCallWatcher(
            bus.asyncCall(busCall(QStringLiteral("ListActivatableNames")), kBusTimeoutMs), this);
        connect(activatable, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *a) {
            a->deleteLater();
            const QDBusPendingReply<QStringList> names = *a;
            settle(names.isValid() && names.value().contains(kGeoClue) ? Authorization::authorized
                                                                        : Authorization::restricted);
        });
    });
}

void QtLocationSource::settle(Authorization authorization)
{
    m_authorization = authorization;
    // Only an outstanding request is answered, and once. Example: requestAuthorization while
    // notDetermined sets m_asked; settle(authorized) then calls back with authorized and clears
    // it.
    if (m_asked && onAuthorizationChanged) {
        m_asked = false;
        onAuthorizationChanged(authorization);
    }
}

LocationSource::Authorization QtLocationSource::authorization() const
{
    return m_authorization;
}

void QtLocationSource::requestAuthorization()
{
    if (m_authorization == Authorization::notDetermined) {
        m_asked = true;  // answered when the bus has
        return;
    }
    // Queued so the answer comes on a later turn than the call, as LocationSource promises.
    QMetaObject::invokeMethod(this, [this] {
        if (onAuthorizationChanged)
            onAuthorizationChanged(m_authorization);
    }, Qt::QueuedConnection);
}

void QtLocationSource::requestLocation()
{
    // The fix must arrive within kRequestTimeoutMs; without a plugin nothing happens and no
    // callback follows.
    if (m_source)
        m_source->requestUpdate(kRequestTimeoutMs);
}

void QtLocationSource::stopUpdatingLocation()
{
    if (m_source)
        m_source->stopUpdates();
}
