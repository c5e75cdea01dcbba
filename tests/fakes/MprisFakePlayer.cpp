/*
 * Serves a fake MPRIS player as a virtual D-Bus object on a private session-bus connection, named
 * afresh on each publish. startOn() moves the player to a test thread and publishes it there,
 * blocking until done; stop() deletes it on that thread and the destructor unpublishes. Property
 * reads, writes and Player methods arrive through handleMessage(), which answers from the stored
 * properties and identity, counts reads and records calls. The mutex guards the properties,
 * counters, call log and flags, since the test's thread sets them while the player's thread
 * answers.
 */
#include "fakes/MprisFakePlayer.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMutexLocker>
#include <QUuid>

namespace {

const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");

} // namespace

MprisFakePlayer::MprisFakePlayer(QString busName, QString identity)
    : m_busName(std::move(busName)), m_identity(std::move(identity))
{
    // These starting values make a stopped player at full volume and zero position, with both
    // skips allowed and empty metadata, so a Get of any of them succeeds before the test sets a
    // track.
    m_properties.insert(QStringLiteral("PlaybackStatus"), QStringLiteral("Stopped"));
    m_properties.insert(QStringLiteral("Volume"), 1.0);
    m_properties.insert(QStringLiteral("Position"), qlonglong(0));
    m_properties.insert(QStringLiteral("CanGoNext"), true);
    m_properties.insert(QStringLiteral("CanGoPrevious"), true);
    m_properties.insert(QStringLiteral("Metadata"), QVariantMap());
}

MprisFakePlayer::~MprisFakePlayer()
{
    unpublish();
}

MprisFakePlayer *MprisFakePlayer::startOn(QThread &thread, const QString &name, const QString &identity)
{
    auto *player = new MprisFakePlayer(QStringLiteral("org.mpris.MediaPlayer2.") + name, identity);
    player->moveToThread(&thread);
    bool published = false;
    // The blocking connection waits until publish() has run on the player's thread, which is why
    // published can be captured by reference; thread must already be running and must not be the
    // caller's own, or the call never returns.
    QMetaObject::invokeMethod(player, [&] { published = player->publish(); }, Qt::BlockingQueuedConnection);
    if (!published)
        qFatal("could not publish the fake player %s", qPrintable(name));
    return player;
}

void MprisFakePlayer::stop(MprisFakePlayer *player)
{
    // Deletes on the player's own thread and waits, so the destructor's unpublish runs there
    // before the caller goes on; MprisFakePlayerSet uses this as its deleter.
    QMetaObject::invokeMethod(player, [player] { delete player; }, Qt::BlockingQueuedConnection);
}

bool MprisFakePlayer::publish()
{
    // A new named connection per publish gives each fake its own unique bus connection, so several
    // fakes own different MPRIS names side by side and each unpublish closes only its own.
    m_connectionName = QStringLiteral("fake-player-") + QUuid::createUuid().toString(QUuid::Id128);
    QDBusConnection connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName);
    if (!connection.isConnected())
        return false;
    // The object is registered before the name is taken, and the short-circuit skips taking the
    // name when registration failed.
    return connection.registerVirtualObject(kPath, this) && connection.registerService(m_busName);
}

void MprisFakePlayer::unpublish()
{
    // Only a published player has a connection name, so unpublishing twice, or before publishing,
    // does nothing.
    if (m_connectionName.isEmpty())
        return;
    {
        // The connection handle is scoped so it is released before disconnectFromBus closes the
        // named connection; clearing the name afterwards also stops later signals.
        QDBusConnection connection(m_connectionName);
        connection.unregisterService(m_busName);
        connection.unregisterObject(kPath);
    }
    QDBusConnection::disconnectFromBus(m_connectionName);
    m_connectionName.clear();
}

void MprisFakePlayer::setPlayerProperty(const QString &name, const QVariant &value)
{
    bool signalling = false;
    {
        QMutexLocker lock(&m_mutex);
        m_properties.insert(name, value);
        // The flag is copied under the lock and the signal is sent after the lock is released.
        signalling = m_signalling;
    }
    // As players do; Position is the exception MPRIS makes.
    if (signalling && name != QLatin1String("Position"))
        emitPropertiesChanged({{name, value}});
}

void MprisFakePlayer::setSignalling(bool signalling)
{
    QMutexLocker lock(&m_mutex);
    m_signalling = signalling;
}

void MprisFakePlayer::emitPropertiesChanged(const QVariantMap &changed, const QString &interface)
{
    // Before publish or after unpublish there is no connection, so the change is kept and not
    // signalled.
    if (m_connectionName.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kProperties, QStringLiteral("PropertiesChanged"));
    // The signal carries the interface name, the changed map and an empty list of invalidated
    // properties; an empty interface means the Player interface.
    signal << (interface.isEmpty() ? kPlayer : interface) << changed << QStringList();
    QDBusConnection(m_connectionName).send(signal);
}

void MprisFakePlayer::emitSeeked(qlonglong microseconds)
{
    {
        QMutexLocker lock(&m_mutex);
        // Position is stored even when unpublished, so a later Get returns the jump.
        m_properties.insert(QStringLiteral("Position"), microseconds);
    }
    if (m_connectionName.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kPlayer, QStringLiteral("Seeked"));
    signal << microseconds;
    QDBusConnection(m_connectionName).send(signal);
}

void MprisFakePlayer::setIdentity(const QString &identity)
{
    {
        QMutexLocker lock(&m_mutex);
        m_identity = identity;
    }
    // Identity belongs to the root interface, so its change is signalled there rather than on
    // Player, and regardless of setSignalling().
    emitPropertiesChanged({{QStringLiteral("Identity"), identity}}, kRoot);
}

int MprisFakePlayer::getCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_gets;
}

int MprisFakePlayer::getAllCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_getAlls;
}

int MprisFakePlayer::getCountOf(const QString &property) const
{
    QMutexLocker lock(&m_mutex);
    return m_getsOf.value(property);
}

QVariant MprisFakePlayer::playerProperty(const QString &name) const
{
    QMutexLocker lock(&m_mutex);
    return m_properties.value(name);
}

void MprisFakePlayer::setTrack(const QString &title, const QStringList &artists,
                               double lengthSeconds, const QString &trackId, const QString &status)
{
    // The length is converted to microseconds and truncated, e.g. 3.5 seconds gives 3500000; the
    // track ID is sent as an object path, as MPRIS types it.
    QVariantMap metadata{
        {QStringLiteral("xesam:title"), title},
        {QStringLiteral("xesam:artist"), artists},
        {QStringLiteral("mpris:length"), qlonglong(lengthSeconds * 1e6)},
        {QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId))},
    };
    setPlayerProperty(QStringLiteral("Metadata"), metadata);
    // Metadata is set before the status, so with signalling on a client sees the new track before
    // the status change.
    setPlayerProperty(QStringLiteral("PlaybackStatus"), status);
}

void MprisFakePlayer::setSilent(bool silent)
{
    QMutexLocker lock(&m_mutex);
    m_silent = silent;
}

QStringList MprisFakePlayer::calls() const
{
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

QString MprisFakePlayer::introspect(const QString &) const
{
    return QString();
}

bool MprisFakePlayer::handleMessage(const QDBusMessage &message, const QDBusConnection &connection)
{
    const QString member = message.member();
    const QVariantList args = message.arguments();
    // Reads are counted before the silent check, so reads a silent player swallows still count.
    QMutexLocker lock(&m_mutex);
    if (message.interface() == kProperties
        && (member == QLatin1String("GetAll") || member == QLatin1String("Get"))) {
        ++m_gets;
        // Only reads of the Player interface feed getAllCount() and getCountOf(); getCount()
        // counts Get and GetAll of any interface.
        if (args.value(0).toString() == kPlayer) {
            if (member == QLatin1String("GetAll"))
                ++m_getAlls;
            else
                ++m_getsOf[args.value(1).toString()];
        }
    }
    if (m_silent)
        return true;  // taken, never answered

    if (message.interface() == kProperties) {
        const QString interface = args.value(0).toString();
        if (member == QLatin1String("GetAll")) {
            // GetAll of the root interface answers only Identity; any other interface, Player or
            // unknown, gets every player property.
            const QVariantMap all = interface == kRoot
                ? QVariantMap{{QStringLiteral("Identity"), m_identity}}
                : m_properties;
            connection.send(message.createReply(QVariant::fromValue(all)));
            return true;
        }
        const QString name = args.value(1).toString();
        if (member == QLatin1String("Get")) {
            const QVariant value = interface == kRoot && name == QLatin1String("Identity")
                ? QVariant(m_identity)
                : m_properties.value(name);
            // A name with no stored value gets an InvalidArgs error carrying that name rather than
            // an empty variant.
            if (!value.isValid()) {
                connection.send(message.createErrorReply(QDBusError::InvalidArgs, name));
                return true;
            }
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
            return true;
        }
        // Set stores the value, logs name and text (e.g. "Volume 0.5"), replies, then signals the
        // change on Player whatever interface the Set named and even while signalling is off.
        if (member == QLatin1String("Set")) {
            const QVariant value = args.value(2).value<QDBusVariant>().variant();
            m_properties.insert(name, value);
            m_calls.append(name + u' ' + value.toString());
            connection.send(message.createReply());
            QDBusMessage signal = QDBusMessage::createSignal(kPath, kProperties, QStringLiteral("PropertiesChanged"));
            signal << kPlayer << QVariantMap{{name, value}} << QStringList();
            connection.send(signal);
            return true;
        }
    }

    if (message.interface() == kPlayer) {
        QString call = member;
        // SetPosition logs the track path and position, e.g. "SetPosition /t/1 5000000"; Seek logs
        // its offset; any other Player method logs just its name.
        if (member == QLatin1String("SetPosition"))
            call += u' ' + args.value(0).value<QDBusObjectPath>().path() + u' ' + args.value(1).toString();
        else if (member == QLatin1String("Seek"))
            call += u' ' + args.value(0).toString();
        m_calls.append(call);
        connection.send(message.createReply());
        return true;
    }
    // Any other interface gets UnknownMethod; returning true marks every message as handled here.
    connection.send(message.createErrorReply(QDBusError::UnknownMethod, member));
    return true;
}
