#pragma once

#include "Services/Media/Linux/MprisBus.h"
#include "Services/Media/Linux/MprisPlayerState.h"
#include "Services/Media/MediaScriptHost.h"

#include <QList>
#include <QMutex>
#include <QUrl>

// Answers the now-playing scripts from MPRIS players on the session bus: Spotify as itself,
// Chrome, Brave and Edge through their MPRIS instances. What a player reports is written in
// the scripts' reply format, so the same parsers read it. Music and Safari have no player
// here: they never run.
class MprisScriptHost final : public MediaScriptHost {
public:
    explicit MprisScriptHost(QDBusConnection connection,
                             int timeoutMs = MprisBus::kDefaultTimeoutMs);

    bool isRunning(const QString &bundleID) override;
    std::optional<QString> run(const MediaScript &script) override;
    std::optional<QByteArray> runForData(const MediaScript &script) override;
    bool isPlayerArtworkFile(const QUrl &url) override;

private:
    struct Player {
        QString busName;
        MprisPlayerState state;
    };

    bool isBrowser(const QString &bundleID) const;
    QStringList busNamesFor(const QString &bundleID) const;
    std::optional<Player> readPlayer(const QString &busName);
    // The browser's first player with a track on a media page (or on a page it does not name).
    std::optional<Player> mediaPlayerOf(const QString &bundleID);
    bool command(const Player &player, const MediaIntent &intent) const;
    void rememberArtwork(const MprisPlayerState &state);

    MprisBus m_bus;
    QMutex m_mutex;
    QList<QUrl> m_artworkFiles;  // the latest local artwork files players named
};
