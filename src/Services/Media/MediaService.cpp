#include "Services/Media/MediaService.h"

#include "Core/EventBus.h"
#include "Core/IslandEvent.h"
#include "Services/Media/ArtworkLoader.h"
#include "Services/Media/Linux/MprisMediaKeyPoster.h"
#include "Services/Media/Linux/MprisScriptHost.h"
#include "Services/Media/MediaSites.h"
#include "Services/Media/NetworkArtworkLoader.h"
#include "Settings/SettingsStore.h"

#include <QDBusConnection>
#include <QPointer>
#include <cmath>

MediaService &MediaService::shared()
{
    static auto *host = new MprisScriptHost(QDBusConnection::sessionBus());
    static auto *keys = new MprisMediaKeyPoster(QDBusConnection::sessionBus());
    static auto *loader = new NetworkArtworkLoader(*host);
    static auto *service = new MediaService(*host, *keys, *loader, SettingsStore::shared(),
                                            Scheduler::system(), EventBus::shared());
    return *service;
}

MediaService::MediaService(MediaScriptHost &host, MediaKeyPoster &keys, ArtworkLoader &artwork,
                           SettingsStore &settings, Scheduler &scheduler, EventBus &bus,
                           QObject *parent)
    : QObject(parent),
      m_host(host),
      m_artworkLoader(artwork),
      m_settings(settings),
      m_scheduler(scheduler),
      m_bus(bus),
      m_timer(scheduler),
      m_positionTick(scheduler),
      m_graceCheck(scheduler),
      m_changeRead(scheduler),
      m_artworkDue(scheduler),
      m_trackToastDue(scheduler),
      m_readsOnChanges(host.announcesChanges()),
      m_commander(host, keys)
{
    m_readPool.setMaxThreadCount(kMaxReadsInFlight);
    // Called on the host's thread; the host holds its lock while calling, and the destructor
    // takes the handler back under that lock, so the service is alive for every call. A burst
    // of changes (a new track's title, length and position) queues one read, and so does a
    // player that signals ten thousand times a second.
    m_host.setPlayersChangedHandler([this](MediaScriptHost::Change change) {
        if (change == MediaScriptHost::Change::position) {
            if (m_changeQueued || m_positionChangeQueued.exchange(true))
                return;
        } else if (m_changeQueued.exchange(true)) {
            return;
        }
        QMetaObject::invokeMethod(this, &MediaService::onPlayersChanged, Qt::QueuedConnection);
    });
    // Reading on announcements, a setting that changes what is read needs a read of its own.
    connect(&m_settings, &SettingsStore::valueWritten, this, [this](const QString &key) {
        if (m_readsOnChanges && m_running && key == QLatin1String("browserMedia"))
            poll();
    });
}

MediaService::~MediaService()
{
    m_host.setPlayersChangedHandler({});
    m_readPool.waitForDone();
}

void MediaService::start()
{
    m_running = true;
    m_waitingForPlayers = false;
    // A host that announces changes needs no clock here: it asks its quiet players itself.
    if (!m_readsOnChanges)
        m_timer.start(kPollInterval, kPollTolerance, [this] { poll(); });
    poll();
}

void MediaService::onPlayersChanged()
{
    if (m_running && m_readsOnChanges && !m_waitingForPlayers) {
        scheduleChangeRead();
        return;
    }
    m_changeQueued = false;
    m_positionChangeQueued = false;
    if (m_running && m_waitingForPlayers)
        resumeReading();  // reads at once
}

void MediaService::scheduleChangeRead()
{
    const bool anyChange = m_changeQueued;
    // A position that cannot be seen is read when it comes into sight; until then the flag
    // stays set, so that further jumps queue nothing.
    if (!anyChange && !m_positionShown)
        return;
    const qint64 now = m_scheduler.monotonicMs();
    const qint64 due = m_lastChangeReadMs ? *m_lastChangeReadMs + (anyChange ? kChangeReadGapMs : kPositionReadGapMs)
                                          : now;
    if (due <= now) {
        readChanges();
        return;
    }
    if (m_changeRead.isPending() && m_changeReadDueMs <= due)
        return;
    m_changeReadDueMs = due;
    m_changeRead.schedule(double(due - now) / 1000.0, [this] { readChanges(); });
}

void MediaService::readChanges()
{
    m_changeRead.cancel();
    m_lastChangeReadMs = m_scheduler.monotonicMs();
    poll();
}

void MediaService::setPositionShown(bool shown)
{
    if (shown == m_positionShown)
        return;
    m_positionShown = shown;
    if (!m_running || !m_readsOnChanges)
        return;
    if (shown)
        poll();  // the time up to date before the view draws it, and ticking from there
    else
        m_positionTick.cancel();
}

void MediaService::islandOpened()
{
    if (m_running)
        m_host.askQuietPlayersNow();
}

void MediaService::resumeReading()
{
    if (!m_waitingForPlayers)
        return;
    start();
}

void MediaService::stop()
{
    m_running = false;
    m_waitingForPlayers = false;
    m_timer.stop();
    m_positionTick.cancel();
    m_graceCheck.cancel();
    m_changeRead.cancel();
    m_changeQueued = false;
    m_positionChangeQueued = false;
    m_artworkDue.cancel();
    m_trackToastDue.cancel();
    m_lastInfo.reset();
    m_absentSinceMs.reset();
    // Reads still running belong to the stopped session: their readings are dropped.
    m_handledSequence = m_lastSequence;
    m_bus.post(IslandEvent::ended(ActivityIds::nowPlaying));
}

void MediaService::togglePlayPause()
{
    m_commander.transport(m_lastInfo, m_activeBrowser, MediaCommander::Transport::playPause);
}

void MediaService::next()
{
    m_commander.transport(m_lastInfo, m_activeBrowser, MediaCommander::Transport::next);
}

void MediaService::previous()
{
    m_commander.transport(m_lastInfo, m_activeBrowser, MediaCommander::Transport::previous);
}

void MediaService::setVolume(double volume)
{
    m_commander.setVolume(m_lastInfo, m_activeBrowser, volume);
}

void MediaService::seek(double seconds)
{
    m_commander.seek(m_lastInfo, m_activeBrowser, seconds);
}

QString MediaService::artworkKey(const NowPlayingInfo &info)
{
    if (info.artworkURL)
        return *info.artworkURL;
    return toString(info.sourceApp) + u'|' + info.title + u'|' + info.artist + u'|'
        + info.album.value_or(QString());
}

void MediaService::poll()
{
    // Read here: the settings belong to the main thread.
    const bool browserMedia = m_settings.browserMedia();
    if (m_readsOnChanges) {
        // Cleared before the read, which sees every change announced so far: one announced
        // after it queues another.
        m_changeQueued = false;
        m_positionChangeQueued = false;
        // The host answers from what it keeps, without waiting: no worker, no thread to wake.
        ++m_readsInFlight;
        const quint64 sequence = ++m_lastSequence;
        handleReading(sequence, NowPlayingReader(m_host).read(browserMedia));
        return;
    }
    if (m_readsInFlight >= kMaxReadsInFlight)
        return;
    ++m_readsInFlight;
    const quint64 sequence = ++m_lastSequence;
    QPointer<MediaService> self(this);
    MediaScriptHost &host = m_host;
    m_readPool.start([self, &host, sequence, browserMedia] {
        auto reading = NowPlayingReader(host).read(browserMedia);
        QMetaObject::invokeMethod(
            self, [self, sequence, reading = std::move(reading)]() mutable {
                if (self)
                    self->handleReading(sequence, std::move(reading));
            },
            Qt::QueuedConnection);
    });
}

void MediaService::handleReading(quint64 sequence, std::optional<NowPlayingReader::Reading> reading)
{
    --m_readsInFlight;
    // Reads finish in any order; one that began before the reading on show is stale.
    if (sequence > m_handledSequence && isRunning()) {
        m_handledSequence = sequence;
        const bool fromBrowser = reading && reading->info.sourceApp == MediaSource::browser;
        m_activeBrowser = fromBrowser ? reading->browser : std::nullopt;
        if (reading)
            publish(std::move(reading->info), reading->track);
        else
            publish(std::nullopt);
        // Nothing on show and no player on the bus: reading again would find nothing until
        // the host says a player has come, so the service waits for that instead of a tick.
        if (!m_lastInfo && m_readsInFlight == 0 && !m_waitingForPlayers
            && (m_timer.isActive() || m_readsOnChanges) && !m_host.mayHavePlayers()) {
            m_timer.stop();
            m_waitingForPlayers = true;
        }
        if (m_readsOnChanges)
            scheduleReads();
    }
    Q_EMIT readingHandled();
}

void MediaService::scheduleReads()
{
    // An absence ends at the first empty reading after its grace; nothing else may come to
    // read before then, so the end of the grace reads once more.
    if (m_absentSinceMs) {
        const qint64 left = kAbsenceGraceMs - (m_scheduler.monotonicMs() - *m_absentSinceMs);
        if (!m_graceCheck.isPending())
            m_graceCheck.schedule(std::max<qint64>(left, 0) / 1000.0, [this] { poll(); });
    } else {
        m_graceCheck.cancel();
    }
    // Nothing but the position moves without an announcement, and only while playing: the
    // next read falls just past the next whole second of it (at normal speed; the read puts
    // any other rate right), when the shown time changes.
    if (!m_positionShown || !m_lastInfo || !m_lastInfo->isPlaying) {
        m_positionTick.cancel();
        return;
    }
    const double elapsed = m_lastInfo->elapsed;
    const double toNextSecond = std::isfinite(elapsed) && elapsed >= 0
        ? std::floor(elapsed) + 1.0 - elapsed : kPollInterval;
    m_positionTick.schedule(toNextSecond + kPositionTickMargin, [this] { poll(); });
}

void MediaService::publish(std::optional<NowPlayingInfo> reading, const QString &track)
{
    if (!reading) {
        if (!m_lastInfo)
            return;
        m_trackToastDue.cancel();  // the player stopped or left: its change is over
        const qint64 now = m_scheduler.monotonicMs();
        if (!m_absentSinceMs)
            m_absentSinceMs = now;
        if (now - *m_absentSinceMs >= kAbsenceGraceMs) {
            m_lastInfo.reset();
            m_absentSinceMs.reset();
            m_artworkDue.cancel();
            m_bus.post(IslandEvent::ended(ActivityIds::nowPlaying));
        }
        return;
    }
    if (MediaSites::trimmedSpaces(reading->title).isEmpty())
        return;
    m_absentSinceMs.reset();

    NowPlayingInfo info = std::move(*reading);
    const QString key = artworkKey(info);
    if (!m_lastInfo || artworkKey(*m_lastInfo) != key) {
        m_artworkShownSinceMs = m_scheduler.monotonicMs();
        m_artworkDue.cancel();  // it was for the track that went
    }
    if (!info.artwork) {
        if (auto image = m_artworkCache.image(key))
            info.artwork = std::move(image);
    }

    if (isTitleCorrection(info, track)) {
        // The toast already told, or still to tell, is this track's: one that waits tells
        // the corrected title.
        if (m_trackToastDue.isPending() && isDueToastTrack(*m_lastInfo))
            m_dueToastTitle = info.title;
    } else if (m_settings.trackChangeToast() && m_lastInfo && info.isPlaying && info.title != m_lastInfo->title) {
        toastTrackChange(info);
    }
    if (m_trackToastDue.isPending() && !isDueToastTrack(info))
        m_trackToastDue.cancel();  // paused, or another track: nothing is left to tell

    if (!m_lastInfo)
        m_bus.post(IslandEvent::started(activityFor(info)));
    else if (!m_lastInfo->sameTrackAs(info))
        m_bus.post(IslandEvent::updated(activityFor(info)));
    // Also when nothing was posted: album, duration, volume and label stay fresh.
    m_lastInfo = std::move(info);
    if (!m_lastInfo->artwork)
        fetchShownArtwork();
}

bool MediaService::isTitleCorrection(const NowPlayingInfo &info, const QString &track)
{
    const qint64 now = m_scheduler.monotonicMs();
    const bool sameTrack = m_lastInfo && !track.isEmpty() && track == m_shownTrack;
    const bool retitled = m_lastInfo && info.title != m_lastInfo->title;
    const bool correction = sameTrack && retitled && now - m_shownTrackSinceMs <= kTrackCorrectionMs;
    // A title change that is no correction starts a track of its own (a stream's next song,
    // the same file opened again), which its own correction may follow.
    if (!sameTrack || (retitled && !correction))
        m_shownTrackSinceMs = now;
    m_shownTrack = track;
    return correction;
}

bool MediaService::hasArtworkSource(const NowPlayingInfo &info)
{
    return info.sourceApp == MediaSource::appleMusic
        || (info.artworkURL && QUrl(*info.artworkURL, QUrl::StrictMode).isValid() && !info.artworkURL->isEmpty());
}

void MediaService::fetchShownArtwork()
{
    if (!m_running || !m_lastInfo || m_lastInfo->artwork || !hasArtworkSource(*m_lastInfo))
        return;
    const QString key = artworkKey(*m_lastInfo);
    if (m_artworkCache.isInFlight(key))
        return;
    // Only a track that has stayed a moment, and one fetch at a time in a while: a player
    // that changes tracks many times a second starts no download for each.
    const qint64 now = m_scheduler.monotonicMs();
    qint64 at = m_artworkShownSinceMs + kArtworkSettleMs;
    if (m_lastArtworkFetchMs)
        at = std::max(at, *m_lastArtworkFetchMs + kArtworkGapMs);
    if (const auto retryAt = m_artworkCache.retryAtMs(key)) {
        // Past its tries on the clock, a failed track's artwork waits for a reading.
        if (m_artworkCache.failures(key) > kArtworkRetries && now < *retryAt)
            return;
        at = std::max(at, *retryAt);
    }
    if (at > now) {
        m_artworkDue.schedule(double(at - now) / 1000.0, [this] { fetchShownArtwork(); });
        return;
    }
    m_artworkDue.cancel();
    requestArtwork(*m_lastInfo, key);
}

void MediaService::requestArtwork(const NowPlayingInfo &info, const QString &key)
{
    QPointer<MediaService> self(this);
    const QUrl url = info.artworkURL ? QUrl(*info.artworkURL, QUrl::StrictMode) : QUrl();
    m_lastArtworkFetchMs = m_scheduler.monotonicMs();
    if (url.isValid() && !url.isEmpty()) {
        m_artworkCache.setInFlight(key, true);
        m_artworkLoader.load(url, [self, key](std::optional<QImage> image) {
            if (self)
                self->storeArtwork(std::move(image), key);
        });
        return;
    }
    if (info.sourceApp == MediaSource::appleMusic) {
        m_artworkCache.setInFlight(key, true);
        MediaScriptHost &host = m_host;
        m_readPool.start([self, &host, key] {
            auto image = NowPlayingReader(host).readAppleMusicArtwork();
            QMetaObject::invokeMethod(
                self, [self, key, image = std::move(image)]() mutable {
                    if (self)
                        self->storeArtwork(std::move(image), key);
                },
                Qt::QueuedConnection);
        });
    }
}

void MediaService::storeArtwork(std::optional<QImage> image, const QString &key)
{
    m_artworkCache.setInFlight(key, false);
    const bool current = m_lastInfo && artworkKey(*m_lastInfo) == key;
    if (!image) {
        // A request for a track no longer shown may have been dropped for a newer one: that
        // is no failure of its artwork.
        if (!current)
            return;
        m_artworkCache.noteFailure(key, m_scheduler.monotonicMs());
        fetchShownArtwork();  // sets the clock for its next try
        return;
    }
    m_artworkCache.store(key, *image);
    if (current) {
        m_artworkDue.cancel();
        m_lastInfo->artwork = std::move(image);
        m_bus.post(IslandEvent::updated(activityFor(*m_lastInfo)));
    }
}

void MediaService::toastTrackChange(const NowPlayingInfo &info)
{
    // By source, not by the label a player gives itself, which it can change at will.
    const QString source = toString(info.sourceApp);
    const qint64 now = m_scheduler.monotonicMs();
    const auto last = m_lastToastMs.constFind(source);
    if (last == m_lastToastMs.constEnd() || now - *last >= kTrackToastGapMs) {
        m_trackToastDue.cancel();  // a change that waited is no longer on show
        postTrackToast(info);
        return;
    }
    // One toast waits, the latest change's; it replaces any that waited before it.
    m_dueToastSource = source;
    m_dueToastTitle = info.title;
    m_trackToastDue.schedule(double(*last + kTrackToastGapMs - now) / 1000.0, [this] { showDueTrackToast(); });
}

void MediaService::showDueTrackToast()
{
    if (m_lastInfo && m_settings.trackChangeToast() && isDueToastTrack(*m_lastInfo))
        postTrackToast(*m_lastInfo);
}

bool MediaService::isDueToastTrack(const NowPlayingInfo &info) const
{
    return info.isPlaying && info.title == m_dueToastTitle && toString(info.sourceApp) == m_dueToastSource;
}

void MediaService::postTrackToast(const NowPlayingInfo &info)
{
    m_lastToastMs.insert(toString(info.sourceApp), m_scheduler.monotonicMs());
    m_bus.post(IslandEvent::toast(TransientNotification::make(
        QStringLiteral("music.note"), info.title, info.artist, 2.0, ActivityPriority::normal)));
}

Activity MediaService::activityFor(const NowPlayingInfo &info) const
{
    Activity activity;
    activity.id = ActivityIds::nowPlaying;
    activity.kind = ActivityKind::nowPlaying;
    activity.priority = info.isPlaying ? ActivityPriority::normal : ActivityPriority::low;
    activity.startedAt = m_scheduler.now();
    activity.payload = info;
    return activity;
}
