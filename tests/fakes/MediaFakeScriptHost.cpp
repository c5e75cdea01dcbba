/*
 * Keeps a fake script host whose whole state sits behind one mutex, since the service calls it
 * from worker threads. Setters fill tables of running applications, replies keyed by application
 * and action, artwork data, artwork files, the Music remote artwork address and track identities,
 * and the overridden queries read them back. Each run() and runForData() appends its script to a
 * log that scripts(), intents() and runCount() read and clearScripts() empties. Player presence
 * changes and announceChange() call the handler the service installed through
 * setPlayersChangedHandler().
 */
#include "fakes/MediaFakeScriptHost.h"

#include "Services/Media/MediaApps.h"

#include <QMutexLocker>

namespace {

// Builds the reply table's key from the application and the action's integer value, so one
// application holds a separate reply per action; e.g. application "a" with an action whose value
// is 2 gives "a#2".
QString replyKey(const QString &bundleID, MediaIntent::Action action)
{
    return bundleID + u'#' + QString::number(static_cast<int>(action));
}

} // namespace

void MediaFakeScriptHost::setRunning(const QString &bundleID, bool running)
{
    QMutexLocker lock(&m_mutex);
    if (running)
        m_running.insert(bundleID);
    else
        m_running.remove(bundleID);
}

void MediaFakeScriptHost::setReply(const QString &bundleID, MediaIntent::Action action,
                                   std::optional<QString> reply)
{
    QMutexLocker lock(&m_mutex);
    // Insert replaces any reply already set for the same pair; a stored std::nullopt stays an
    // entry and is answered as no reply.
    m_replies.insert(replyKey(bundleID, action), std::move(reply));
}

void MediaFakeScriptHost::setHandler(Handler handler)
{
    QMutexLocker lock(&m_mutex);
    m_handler = std::move(handler);
}

void MediaFakeScriptHost::setArtworkData(std::optional<QByteArray> data)
{
    QMutexLocker lock(&m_mutex);
    m_artworkData = std::move(data);
}

void MediaFakeScriptHost::setArtworkFiles(QList<QUrl> files)
{
    QMutexLocker lock(&m_mutex);
    m_artworkFiles = std::move(files);
}

void MediaFakeScriptHost::setRemoteArtworkAddress(const QString &address)
{
    QMutexLocker lock(&m_mutex);
    m_remoteArtwork = address;
}

QString MediaFakeScriptHost::remoteArtworkAddress(const QString &bundleID)
{
    QMutexLocker lock(&m_mutex);
    // Only the Music application's bundle ID gets the set address; any other application gets an
    // empty string.
    return bundleID == MediaApps::music().bundleID ? m_remoteArtwork : QString();
}

void MediaFakeScriptHost::setTrackIdentity(const QString &bundleID, const QString &track)
{
    QMutexLocker lock(&m_mutex);
    m_tracks.insert(bundleID, track);
}

QString MediaFakeScriptHost::trackIdentity(const QString &bundleID)
{
    QMutexLocker lock(&m_mutex);
    return m_tracks.value(bundleID);
}

QList<MediaScript> MediaFakeScriptHost::scripts() const
{
    QMutexLocker lock(&m_mutex);
    return m_scripts;
}

// Copies the log through scripts(), so the lock is held only for that copy and not while the
// intents are gathered.
QList<MediaIntent> MediaFakeScriptHost::intents() const
{
    QList<MediaIntent> out;
    for (const MediaScript &script : scripts())
        out.append(script.intent);
    return out;
}

int MediaFakeScriptHost::runCount(const QString &bundleID, MediaIntent::Action action) const
{
    int count = 0;
    // Each matching script adds the bool's 1; e.g. three runs of one action and one of another for
    // the same application give 3 for the first action.
    for (const MediaIntent &intent : intents())
        count += intent.bundleID == bundleID && intent.action == action;
    return count;
}

void MediaFakeScriptHost::clearScripts()
{
    QMutexLocker lock(&m_mutex);
    m_scripts.clear();
}

bool MediaFakeScriptHost::isRunning(const QString &bundleID)
{
    QMutexLocker lock(&m_mutex);
    return m_running.contains(bundleID);
}

std::optional<QString> MediaFakeScriptHost::run(const MediaScript &script)
{
    Handler handler;
    std::optional<QString> reply;
    {
        QMutexLocker lock(&m_mutex);
        m_scripts.append(script);
        handler = m_handler;
        // value() of a missing key gives a default std::optional, so a pair the test never set
        // answers no reply.
        reply = m_replies.value(replyKey(script.intent.bundleID, script.intent.action));
    }
    // Outside the lock: a handler may block until the test lets it go.
    return handler ? handler(script) : reply;
}

std::optional<QByteArray> MediaFakeScriptHost::runForData(const MediaScript &script)
{
    QMutexLocker lock(&m_mutex);
    m_scripts.append(script);
    // Every data script gets the same artwork data whatever its application, and is logged just as
    // run() logs its scripts.
    return m_artworkData;
}

bool MediaFakeScriptHost::isPlayerArtworkFile(const QUrl &url)
{
    QMutexLocker lock(&m_mutex);
    return m_artworkFiles.contains(url);
}

void MediaFakeScriptHost::setPlayersPresent(bool present)
{
    QMutexLocker lock(&m_mutex);
    m_playersPresent = present;
    // The handler is called with the mutex held, so it must not call back into this host; presence
    // changes always announce Change::any, even when the value did not change.
    if (m_playersChanged)
        m_playersChanged(Change::any);
}

void MediaFakeScriptHost::announceChange(Change change)
{
    QMutexLocker lock(&m_mutex);
    if (m_playersChanged)
        m_playersChanged(change);
}

bool MediaFakeScriptHost::mayHavePlayers()
{
    QMutexLocker lock(&m_mutex);
    return m_playersPresent;
}

void MediaFakeScriptHost::setPlayersChangedHandler(std::function<void(Change)> handler)
{
    QMutexLocker lock(&m_mutex);
    m_playersChanged = std::move(handler);
}
