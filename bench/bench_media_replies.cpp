// Now-playing reply handling: the cost of turning what a player reports into a reading, per
// poll, for a Spotify-style player and a browser tab (format, then parse). Figures only.

#include "Services/Media/Linux/MprisPlayerState.h"
#include "Services/Media/MediaReplyParser.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Builds one player's property map in the shape an MPRIS player reports it: Metadata as a nested
// map, the artist as a list, and length and position in microseconds (a 245 s track, 61.5 s in).
QVariantMap playerProperties()
{
    const QVariantMap metadata{
        {QStringLiteral("xesam:title"), QStringLiteral("A fairly long track title (Live at the Hall)")},
        {QStringLiteral("xesam:artist"), QStringList{QStringLiteral("Artist One"), QStringLiteral("Artist Two")}},
        {QStringLiteral("xesam:album"), QStringLiteral("The Album")},
        {QStringLiteral("xesam:url"), QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ")},
        {QStringLiteral("mpris:artUrl"), QStringLiteral("https://img.example/cover.jpg")},
        {QStringLiteral("mpris:length"), qlonglong(245'000'000)},
        {QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(QStringLiteral("/track/1")))},
    };
    return {{QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")},
            {QStringLiteral("Position"), qlonglong(61'500'000)},
            {QStringLiteral("Volume"), 0.75},
            {QStringLiteral("Metadata"), metadata}};
}

// Calls fn rounds times and prints the mean wall time per call in microseconds. The count of true
// results shows how many calls gave a reading, so input the parser starts to reject shows as a
// count below rounds, not as a faster figure.
template <typename Fn>
void measure(const char *name, int rounds, Fn fn)
{
    QElapsedTimer timer;
    timer.start();
    int readings = 0;
    for (int i = 0; i < rounds; ++i)
        readings += fn() ? 1 : 0;
    // The mean covers every round, including rounds where fn returned false.
    const double ns = double(timer.nsecsElapsed()) / rounds;
    std::printf("%-28s %8.2f us per reading (%d readings)\n", name, ns / 1000.0, readings);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Built once and reused by every round, so the timings cover only the formatting and parsing,
    // not building this map.
    const QVariantMap properties = playerProperties();
    const int rounds = 100'000;
    // Each round rebuilds the state from the same properties, so formatting is timed with parsing.
    // The two cases differ only in which reply is formatted and which parser reads it.
    measure("player: format + parse", rounds, [&] {
        const auto state = MprisPlayerState::fromProperties(properties);
        return MediaReplyParser::spotify(state.playerReply());
    });
    measure("browser tab: format + parse", rounds, [&] {
        const auto state = MprisPlayerState::fromProperties(properties);
        return MediaReplyParser::browser(state.pageReply());
    });
    return 0;
}
