#pragma once

#include <QString>

// Which application stands behind an MPRIS player, from its bus name and its Identity.
namespace MprisPlayerNames {

inline const QString spotify = QStringLiteral("org.mpris.MediaPlayer2.spotify");

// The bundle identifier of the row the player answers for: Spotify's; a browser's (Chrome,
// Brave or Edge, and Firefox in the row of the platform's own browser); or, for any other
// player, Music's, which stands for the desktop's music and video players.
QString bundleIDFor(const QString &busName, const QString &identity);

} // namespace MprisPlayerNames
