#pragma once

#include "Activities/Activity.h"
#include "Activities/NowPlayingInfo.h"
#include "Platform/Scheduler.h"
#include "Services/Media/ArtworkCache.h"
#include "Services/Media/MediaApps.h"
#include "Services/Media/MediaCommander.h"
#include "Services/Media/NowPlayingReader.h"

#include <QHash>
#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <optional>

class ArtworkLoader;
class EventBus;
class MediaKeyPoster;
class MediaScriptHost;
class SettingsStore;

// Finds out what plays and keeps the "nowplaying.system" activity up to date. Over a host that
// announces its players' changes (MPRIS), it reads when told, on the main thread: at once, or,
// when changes come thick and fast, at most once in kChangeReadGapMs, and a change of the
// position alone at most once in kPositionReadGapMs and only while the time can be seen.
// Otherwise it reads only for the moving elapsed time: once a second of it while a playing
// track's time can be seen (setPositionShown), and at the end of an absence's grace; the host
// itself asks the players that do not announce their changes. Over any other host it reads
// once a second on worker threads. It publishes on the main thread, where every field lives,
// and while no player is on the bus and nothing shows, waits until the host tells of one. Also
// carries the transport, volume and seek commands.
class MediaService : public QObject {
    Q_OBJECT
public:
    using BrowserApp = ::BrowserApp;

    static constexpr double kPollInterval = 1.0;
    static constexpr double kPollTolerance = 0.25;
    static constexpr qint64 kAbsenceGraceMs = 2500;
    // A player that answers slowly must not pile up reads: past this many, a tick is skipped.
    static constexpr int kMaxReadsInFlight = 4;
    // How long after the elapsed time passes a whole second its read falls, so that the read
    // sees the new second even when the timer fires a little early.
    static constexpr double kPositionTickMargin = 0.02;
    // Reads for announced changes: at most one in this long, however many changes come.
    static constexpr qint64 kChangeReadGapMs = 250;
    // A change of the position alone (a jump) waits this long after the last of those reads.
    static constexpr qint64 kPositionReadGapMs = 1000;
    // A player's track-change toasts come at most once in this long: one that changes tracks
    // many times a second shows one. A change inside the gap is shown at its end, when its
    // track still plays; of several such changes, only the latest.
    static constexpr qint64 kTrackToastGapMs = 3000;
    // A new title for the track on show, from the same player and within this long of the
    // track's arrival, corrects that track rather than starting another (a player that names a
    // file before it has read its tags, a stream that names itself before its first song):
    // what shows is updated, with no second toast. Only a source that tells its tracks apart
    // (NowPlayingReader::Reading::track) can correct one.
    static constexpr qint64 kTrackCorrectionMs = 2000;
    // Artwork is fetched only for a track that has been on show this long, and fetches start
    // at most once in kArtworkGapMs.
    static constexpr qint64 kArtworkSettleMs = 500;
    static constexpr qint64 kArtworkGapMs = 1000;
    // A shown track's artwork that failed is tried again this many times on a clock of its
    // own, each after the cache's growing wait, since a quiet player's track is not read
    // again; later tries come with readings of the track.
    static constexpr int kArtworkRetries = 6;

    static MediaService &shared();

    MediaService(MediaScriptHost &host, MediaKeyPoster &keys, ArtworkLoader &artwork,
                 SettingsStore &settings, Scheduler &scheduler, EventBus &bus,
                 QObject *parent = nullptr);
    ~MediaService() override;

    void start();
    void stop();
    bool isRunning() const { return m_running; }
    // Whether reading waits for a player to come (none is on the bus).
    bool isWaitingForPlayers() const { return m_waitingForPlayers; }
    // Whether the island can show the track's elapsed time now (its medium row or its card);
    // true until told otherwise. Over a host that announces changes, a playing track's time
    // is read once a second only while it can be seen, and brought up to date when it comes
    // into sight.
    void setPositionShown(bool shown);
    // The user opened the island: the host brings up to date the players it asks only now
    // and then.
    void islandOpened();
    // Whether reading follows the host's announcements rather than a clock.
    bool readsOnChanges() const { return m_readsOnChanges; }
    // Whether a read for the moving elapsed time is due (announcing hosts only).
    bool isTickingPosition() const { return m_positionTick.isPending(); }
    // Whether the shown track's artwork is to be fetched later: once the track has stayed a
    // moment, past the gap between fetches, or after a failure's wait.
    bool isArtworkDue() const { return m_artworkDue.isPending(); }
    // Whether a track change's toast waits for the end of its player's gap.
    bool isTrackToastDue() const { return m_trackToastDue.isPending(); }

    Q_INVOKABLE void togglePlayPause();
    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void setVolume(double volume);
    Q_INVOKABLE void seek(double seconds);

    const std::optional<NowPlayingInfo> &lastInfo() const { return m_lastInfo; }
    const std::optional<BrowserApp> &activeBrowser() const { return m_activeBrowser; }
    int artworkCacheSize() const { return m_artworkCache.size(); }

    // Cache key of a reading's artwork: its address, else source, title, artist and album.
    static QString artworkKey(const NowPlayingInfo &info);

Q_SIGNALS:
    // A read came back and was handled (published or dropped) on the main thread.
    void readingHandled();

private:
    void poll();
    void onPlayersChanged();
    // A read for the changes announced, at once or at the end of their gap.
    void scheduleChangeRead();
    void readChanges();
    void resumeReading();
    // After a reading over an announcing host: the next read the elapsed time or an absence
    // needs, if any.
    void scheduleReads();
    void handleReading(quint64 sequence, std::optional<NowPlayingReader::Reading> reading);
    // track: what tells the reading's track from its source's others; empty when unknown.
    void publish(std::optional<NowPlayingInfo> reading, const QString &track = QString());
    // Whether info, whose track is track, only retitles the track on show (see
    // kTrackCorrectionMs). Keeps the shown track and since when it shows.
    bool isTitleCorrection(const NowPlayingInfo &info, const QString &track);
    static bool hasArtworkSource(const NowPlayingInfo &info);
    // Fetches the shown track's artwork if it may be fetched now, else sets the clock for when.
    void fetchShownArtwork();
    void requestArtwork(const NowPlayingInfo &info, const QString &key);
    void storeArtwork(std::optional<QImage> image, const QString &key);
    Activity activityFor(const NowPlayingInfo &info) const;
    // The toast of a change to this reading's track: now, or at the end of its player's gap.
    void toastTrackChange(const NowPlayingInfo &info);
    // At the end of a gap: the toast of the change that waited, if its track still plays.
    void showDueTrackToast();
    bool isDueToastTrack(const NowPlayingInfo &info) const;
    void postTrackToast(const NowPlayingInfo &info);

    MediaScriptHost &m_host;
    ArtworkLoader &m_artworkLoader;
    SettingsStore &m_settings;
    Scheduler &m_scheduler;
    EventBus &m_bus;
    RepeatingTimer m_timer;      // reads once a second, over a host that does not announce
    DelayedSlot m_positionTick;  // the next second of a playing track's time on show
    DelayedSlot m_graceCheck;    // the end of an absence's grace
    DelayedSlot m_changeRead;    // a read for announced changes, at the end of their gap
    qint64 m_changeReadDueMs = 0;                // when m_changeRead falls
    std::optional<qint64> m_lastChangeReadMs;    // the last read for announced changes
    DelayedSlot m_artworkDue;    // the next try of the shown track's artwork
    qint64 m_artworkShownSinceMs = 0;           // since when the shown track's artwork key shows
    std::optional<qint64> m_lastArtworkFetchMs;  // when the last fetch started
    std::optional<NowPlayingInfo> m_lastInfo;
    QString m_shownTrack;           // what tells the track on show from others (may be empty)
    qint64 m_shownTrackSinceMs = 0;  // and since when it shows
    std::optional<qint64> m_absentSinceMs;
    ArtworkCache m_artworkCache;
    std::optional<BrowserApp> m_activeBrowser;
    QHash<QString, qint64> m_lastToastMs;  // by source: Spotify, Music, browser
    DelayedSlot m_trackToastDue;  // the toast of a change that came inside its player's gap
    QString m_dueToastSource;     // and the track it is for
    QString m_dueToastTitle;
    quint64 m_lastSequence = 0;     // of the newest read started
    quint64 m_handledSequence = 0;  // of the newest read published; older ones are dropped
    int m_readsInFlight = 0;
    bool m_waitingForPlayers = false;
    bool m_running = false;
    bool m_positionShown = true;
    const bool m_readsOnChanges;
    // Set on the host's thread when a change is announced, cleared by the read that sees it:
    // while set, further announcements queue nothing.
    std::atomic<bool> m_changeQueued{false};
    std::atomic<bool> m_positionChangeQueued{false};
    MediaCommander m_commander;
    QThreadPool m_readPool;  // last: destroyed first, waiting for reads still running
};
