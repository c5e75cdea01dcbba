#pragma once

#include "Activities/Activity.h"
#include "Activities/NowPlayingInfo.h"
#include "Platform/Scheduler.h"
#include "Services/Media/ArtworkCache.h"
#include "Services/Media/MediaApps.h"
#include "Services/Media/MediaCommander.h"
#include "Services/Media/NowPlayingReader.h"

#include <QObject>
#include <QThreadPool>
#include <optional>

class ArtworkLoader;
class EventBus;
class MediaKeyPoster;
class MediaScriptHost;
class SettingsStore;

// Finds out once a second what plays and keeps the "nowplaying.system" activity up to date:
// reads run on worker threads, and their readings are published on the main thread, where
// every field lives. While no player is on the bus and nothing shows, it stops reading until
// the host tells of a player. Also carries the transport, volume and seek commands.
class MediaService : public QObject {
    Q_OBJECT
public:
    using BrowserApp = ::BrowserApp;

    static constexpr double kPollInterval = 1.0;
    static constexpr double kPollTolerance = 0.25;
    static constexpr qint64 kAbsenceGraceMs = 2500;
    // A player that answers slowly must not pile up reads: past this many, a tick is skipped.
    static constexpr int kMaxReadsInFlight = 4;

    static MediaService &shared();

    MediaService(MediaScriptHost &host, MediaKeyPoster &keys, ArtworkLoader &artwork,
                 SettingsStore &settings, Scheduler &scheduler, EventBus &bus,
                 QObject *parent = nullptr);
    ~MediaService() override;

    void start();
    void stop();
    bool isRunning() const { return m_timer.isActive() || m_waitingForPlayers; }
    // Whether reading waits for a player to come (none is on the bus).
    bool isWaitingForPlayers() const { return m_waitingForPlayers; }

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
    void resumeReading();
    void handleReading(quint64 sequence, std::optional<NowPlayingReader::Reading> reading);
    void publish(std::optional<NowPlayingInfo> reading);
    void requestArtwork(const NowPlayingInfo &info, const QString &key);
    void storeArtwork(std::optional<QImage> image, const QString &key, bool fromAddress);
    Activity activityFor(const NowPlayingInfo &info) const;

    MediaScriptHost &m_host;
    ArtworkLoader &m_artworkLoader;
    SettingsStore &m_settings;
    Scheduler &m_scheduler;
    EventBus &m_bus;
    RepeatingTimer m_timer;
    std::optional<NowPlayingInfo> m_lastInfo;
    std::optional<qint64> m_absentSinceMs;
    ArtworkCache m_artworkCache;
    std::optional<BrowserApp> m_activeBrowser;
    quint64 m_lastSequence = 0;     // of the newest read started
    quint64 m_handledSequence = 0;  // of the newest read published; older ones are dropped
    int m_readsInFlight = 0;
    bool m_waitingForPlayers = false;
    MediaCommander m_commander;
    QThreadPool m_readPool;  // last: destroyed first, waiting for reads still running
};
