#pragma once

#include <QString>
#include <functional>
#include <optional>

// Which application stands behind an MPRIS bus name.
namespace MprisPlayerNames {

inline const QString spotify = QStringLiteral("org.mpris.MediaPlayer2.spotify");

// The bundle identifier of the browser row a bus name belongs to (Chrome, Brave or Edge);
// none for any other player. Chromium's own name is shared by the family, so its Identity
// property tells them apart; identity is asked only for such names.
std::optional<QString> browserBundleID(const QString &busName,
                                       const std::function<QString()> &identity);

} // namespace MprisPlayerNames
