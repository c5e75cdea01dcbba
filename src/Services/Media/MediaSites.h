#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What a browser tab's address and title say about the media in it.
namespace MediaSites {

// The four texts whose presence in an address marks a media tab: the video site's watch
// pages, its music host, the audio site and the music service's web player.
const QStringList &mediaTabMarks();
bool isMediaTab(const QString &address);

// "YouTube Music", "YouTube", "SoundCloud", "Spotify Web" or "Browser".
QString siteName(const QString &address);

// The video's thumbnail address for a watch-page address with a "v" query value.
std::optional<QString> youtubeThumbnail(const QString &address);

struct TabTitle {
    QString title;
    QString artist;
    friend bool operator==(const TabTitle &, const TabTitle &) = default;
};
// Title and artist from a tab's title: the site suffix goes, a leading "(n)" goes, and the
// part before the first " - " is the artist.
TabTitle parseTabTitle(const QString &tabTitle);

// Trims the Unicode space separators and the tab at both ends; line breaks stay.
QString trimmedSpaces(const QString &text);

} // namespace MediaSites
