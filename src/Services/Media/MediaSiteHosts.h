#pragma once

#include <QString>

// The hosts that mark a browser tab as media, name its site and give video thumbnails.
// Build configuration: a build may replace any of them with a compile definition.
#ifndef VOREL_MEDIA_VIDEO_DOMAIN
#define VOREL_MEDIA_VIDEO_DOMAIN "youtube.com"
#endif
#ifndef VOREL_MEDIA_VIDEO_MUSIC_HOST
#define VOREL_MEDIA_VIDEO_MUSIC_HOST "music.youtube.com"
#endif
#ifndef VOREL_MEDIA_AUDIO_DOMAIN
#define VOREL_MEDIA_AUDIO_DOMAIN "soundcloud.com"
#endif
#ifndef VOREL_MEDIA_WEB_PLAYER_HOST
#define VOREL_MEDIA_WEB_PLAYER_HOST "open.spotify.com"
#endif
#ifndef VOREL_MEDIA_THUMBNAIL_HOST
#define VOREL_MEDIA_THUMBNAIL_HOST "i.ytimg.com"
#endif

namespace MediaSiteHosts {

inline const QString videoDomain = QStringLiteral(VOREL_MEDIA_VIDEO_DOMAIN);
inline const QString videoMusicHost = QStringLiteral(VOREL_MEDIA_VIDEO_MUSIC_HOST);
inline const QString audioDomain = QStringLiteral(VOREL_MEDIA_AUDIO_DOMAIN);
inline const QString webPlayerHost = QStringLiteral(VOREL_MEDIA_WEB_PLAYER_HOST);
inline const QString thumbnailHost = QStringLiteral(VOREL_MEDIA_THUMBNAIL_HOST);

} // namespace MediaSiteHosts
