#include "Activities/ActivityPayload.h"

#include <array>

QString toString(PayloadCase c)
{
    static constexpr std::array<const char *, 10> kNames{
        "nowPlaying", "battery", "bluetooth", "calendar", "clipboard", "weather",
        "devices", "focus", "generic", "systemStats"};
    return QString::fromLatin1(kNames[static_cast<std::size_t>(c)]);
}
