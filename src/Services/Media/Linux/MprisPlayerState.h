#pragma once

#include <QDBusObjectPath>
#include <QString>
#include <QVariantMap>
#include <optional>

// What one MPRIS player reports, decoded once from its properties. Whatever a field held on
// the bus, here it is either of its proper type or absent.
struct MprisPlayerState {
    // Titles, artists and albums are cut to this many UTF-16 units when read.
    static constexpr qsizetype kMaxTextLength = 2000;
    static constexpr QChar kWordJoiner = QChar(0x2060);
    // A player's name shown as the source of its track is cut to this many.
    static constexpr qsizetype kMaxLabelLength = 64;

    QString status;  // "Playing", "Paused", "Stopped"; empty when unreadable
    QString title;
    QString artist;  // the artists joined with ", "
    QString album;
    QString artUrl;
    QString url;     // the page or file playing, when the player says
    std::optional<double> lengthSeconds;
    std::optional<double> positionSeconds;
    std::optional<double> volume;  // 0...1 by MPRIS, not clamped here
    std::optional<QDBusObjectPath> trackId;
    std::optional<bool> canGoNext;
    std::optional<bool> canGoPrevious;

    static MprisPlayerState fromProperties(const QVariantMap &properties);
    // A text cut to kMaxTextLength, never between the halves of a surrogate pair.
    static QString cutText(QString text);

    bool isPlaying() const { return status == QLatin1String("Playing"); }
    // Something to show: a track with a title that is playing or paused.
    bool hasTrack() const;
    // What tells this track from the player's other tracks whatever its title says: its track
    // id and the address it plays. Empty when the player gives neither (a track id that means
    // no track counts as none).
    QString trackKey() const;

    // In both replies a bar inside a text field that could form a separator is followed by an
    // invisible word joiner, and one inside an address is percent-encoded, so that no
    // field's text can split another.
    // The reply of the player read script: eight fields joined by "||"; empty when stopped.
    QString playerReply() const;
    // The reply of the Music read script: seven fields joined by "||"; empty when stopped.
    QString musicReply() const;
    // The reply of the browser read script for a page reading: ten fields joined by "~|~",
    // ending in "JS" and the address; empty when nothing plays.
    QString pageReply() const;
};
