#pragma once

#include "Activities/NowPlayingInfo.h"

#include <QString>
#include <optional>

// Turns the replies of the read scripts into readings. A reply is outside input: whatever it
// holds gives a reading or none, never anything worse.
namespace MediaReplyParser {

// A decimal number in the C locale over the whole field; none for anything else (a leading
// space, a decimal comma, "inf", "nan", a value too large for a double).
std::optional<double> number(const QString &field);

std::optional<NowPlayingInfo> spotify(const std::optional<QString> &reply);
std::optional<NowPlayingInfo> music(const std::optional<QString> &reply);
std::optional<NowPlayingInfo> browser(const std::optional<QString> &reply);

} // namespace MediaReplyParser
