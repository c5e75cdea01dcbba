/*
 * Holds the application table as function-local statics, built once on first call and returned by
 * reference, so every caller shares the same objects. The browser list's order is the probing
 * order, and only its last entry is flagged for its own tab dialect.
 */
#include "Services/Media/MediaApps.h"

namespace MediaApps {

const PlayerApp &spotify()
{
    static const PlayerApp app{QStringLiteral("com.spotify.client"), QStringLiteral("Spotify")};
    return app;
}

const PlayerApp &music()
{
    static const PlayerApp app{QStringLiteral("com.apple.Music"), QStringLiteral("Music")};
    return app;
}

const QList<BrowserApp> &browsers()
{
    static const QList<BrowserApp> table{
        {QStringLiteral("com.google.Chrome"), QStringLiteral("Google Chrome"), false},
        {QStringLiteral("com.brave.Browser"), QStringLiteral("Brave Browser"), false},
        {QStringLiteral("com.microsoft.edgemac"), QStringLiteral("Microsoft Edge"), false},
        {QStringLiteral("com.apple.Safari"), QStringLiteral("Safari"), true},
    };
    return table;
}

} // namespace MediaApps
