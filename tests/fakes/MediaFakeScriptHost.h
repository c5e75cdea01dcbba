#pragma once

#include "Services/Media/MediaScriptHost.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <functional>

// A script host whose applications and replies the test sets. Thread-safe, as the service
// calls it from its workers. Replies are looked up by application and action; a handler, when
// set, answers instead (it may block to hold a read back). An announcing one stands for a host
// that keeps its players' state from their signals: the test announces each change.
class MediaFakeScriptHost final : public MediaScriptHost {
public:
    using Handler = std::function<std::optional<QString>(const MediaScript &)>;

    explicit MediaFakeScriptHost(bool announcesChanges = false) : m_announces(announcesChanges) {}

    void setRunning(const QString &bundleID, bool running);
    void setReply(const QString &bundleID, MediaIntent::Action action, std::optional<QString> reply);
    void setHandler(Handler handler);
    void setArtworkData(std::optional<QByteArray> data);
    void setArtworkFiles(QList<QUrl> files);
    // What remoteArtworkAddress() answers for Music.
    void setRemoteArtworkAddress(const QString &address);
    // What trackIdentity() answers for this application (empty at first).
    void setTrackIdentity(const QString &bundleID, const QString &track);
    // Whether any player is there (true at first); a change tells the service's handler.
    void setPlayersPresent(bool present);
    // Tells the service's handler that something changed, as a player's signal would.
    void announceChange(Change change = Change::any);

    QList<MediaScript> scripts() const;  // every script run, in order
    QList<MediaIntent> intents() const;
    int runCount(const QString &bundleID, MediaIntent::Action action) const;
    void clearScripts();

    bool isRunning(const QString &bundleID) override;
    std::optional<QString> run(const MediaScript &script) override;
    std::optional<QByteArray> runForData(const MediaScript &script) override;
    bool isPlayerArtworkFile(const QUrl &url) override;
    QString remoteArtworkAddress(const QString &bundleID) override;
    QString trackIdentity(const QString &bundleID) override;
    bool mayHavePlayers() override;
    void setPlayersChangedHandler(std::function<void(Change)> handler) override;
    bool announcesChanges() const override { return m_announces; }

private:
    mutable QMutex m_mutex;
    QSet<QString> m_running;
    QHash<QString, std::optional<QString>> m_replies;
    Handler m_handler;
    std::optional<QByteArray> m_artworkData;
    QList<QUrl> m_artworkFiles;
    QString m_remoteArtwork;
    QHash<QString, QString> m_tracks;
    QList<MediaScript> m_scripts;
    bool m_playersPresent = true;
    std::function<void(Change)> m_playersChanged;
    const bool m_announces;
};
