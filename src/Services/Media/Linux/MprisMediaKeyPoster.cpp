/*
 * post queues each press on a one-thread pool. There, postNow maps the key to a player method and
 * lists the players. It calls the first one reporting Playing, else the first name in sorted
 * order.
 */
#include "Services/Media/Linux/MprisMediaKeyPoster.h"

#include "Services/Media/Linux/MprisValues.h"

namespace {

QString methodFor(int keyCode)
{
    switch (keyCode) {
    case MediaKeyPoster::kPlayPause: return QStringLiteral("PlayPause");
    case MediaKeyPoster::kNext: return QStringLiteral("Next");
    case MediaKeyPoster::kPrevious: return QStringLiteral("Previous");
    default: return QString();
    }
}

} // namespace

MprisMediaKeyPoster::MprisMediaKeyPoster(QDBusConnection connection, int timeoutMs)
    : m_bus(std::move(connection), timeoutMs)
{
    m_pool.setMaxThreadCount(1);  // one press after the other, in order
}

MprisMediaKeyPoster::~MprisMediaKeyPoster()
{
    // Queued presses capture this, so they must finish before the bus they use is destroyed.
    m_pool.waitForDone();
}

void MprisMediaKeyPoster::post(int keyCode)
{
    m_pool.start([this, keyCode] { postNow(keyCode); });
}

bool MprisMediaKeyPoster::postNow(int keyCode) const
{
    const QString method = methodFor(keyCode);
    if (method.isEmpty())
        return false;
    const QStringList players = m_bus.playerNames();
    if (players.isEmpty())
        return false;
    QString target = players.first();
    // Each status query blocks up to the timeout, so one press can wait once per player, plus
    // twice more.
    for (const QString &name : players) {
        const auto status = m_bus.property(name, MprisBus::kPlayerInterface, QStringLiteral("PlaybackStatus"));
        if (status && MprisValues::string(*status) == QStringLiteral("Playing")) {
            target = name;
            break;
        }
    }
    return m_bus.callPlayer(target, method);
}
