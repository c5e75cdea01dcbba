#pragma once

#include "Services/Media/MediaScript.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// Runs the now-playing scripts against the players and browsers of this machine and answers
// in the scripts' reply format. Called from worker threads (several at once) and, for seeking
// and browser commands, from the main thread: implementations are thread-safe and every call
// ends within a short, bounded time.
class MediaScriptHost {
public:
    virtual ~MediaScriptHost() = default;

    // Whether an application with this bundle identifier runs; scripts go only to those.
    virtual bool isRunning(const QString &bundleID) = 0;
    // The script's reply as text; none when it could not be run or failed.
    virtual std::optional<QString> run(const MediaScript &script) = 0;
    // The script's reply as raw data (artwork); none when there is none.
    virtual std::optional<QByteArray> runForData(const MediaScript &script) = 0;
    // Whether url is a local file that a player itself named as its artwork. Only such
    // files are ever read as artwork.
    virtual bool isPlayerArtworkFile(const QUrl &url) = 0;
    // The name the user knows the application answering for bundleID by, when another one
    // stands in for it (a desktop player answering for Music); empty otherwise.
    virtual QString playerLabel(const QString &bundleID)
    {
        Q_UNUSED(bundleID);
        return QString();
    }
    // The web address (http or https) of the artwork of the track in the latest read reply of
    // the application standing in for bundleID, when that reply has no place for one (a
    // desktop player answering for Music); empty otherwise. Such artwork is downloaded like
    // the address in Spotify's reply, not read through the artwork script.
    virtual QString remoteArtworkAddress(const QString &bundleID)
    {
        Q_UNUSED(bundleID);
        return QString();
    }
    // What tells the track in the latest read reply of the application answering for bundleID
    // from that application's other tracks, whatever their titles (a desktop player's track id
    // and address, with the player's own name); empty when the host cannot tell. A player that
    // names a file before it has read its tags gives the same value for both titles.
    virtual QString trackIdentity(const QString &bundleID)
    {
        Q_UNUSED(bundleID);
        return QString();
    }
    // False only when the host knows that no player could answer a script now (none is on the
    // bus): reading again would find nothing until one comes.
    virtual bool mayHavePlayers() { return true; }
    // What a change can alter in a reading: anything, or only a track's position.
    enum class Change { any, position };
    // handler runs (on any thread) whenever a player comes, goes or changes; an empty one
    // stops the calls. A host that cannot tell never calls it.
    virtual void setPlayersChangedHandler(std::function<void(Change)> handler) { Q_UNUSED(handler); }
    // True for a host that keeps what its players last said from their own announcements: it
    // calls the handler above for every change a read could see, and answers reads from what
    // it keeps, without waiting (on any thread, the main one included). It asks players that
    // do not announce their changes again itself, and tells what differs through the handler
    // too. Its readers need no clock but the one of a moving position. A host that has to ask
    // its players each time answers false and is read on a clock.
    virtual bool announcesChanges() const { return false; }
    // The user opened the island: a host that asks some players only now and then (paused
    // ones that never announced a change) asks them now, so that what shows is up to date.
    virtual void askQuietPlayersNow() {}
};
