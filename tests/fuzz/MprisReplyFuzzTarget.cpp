// Fuzz target for the replies written from MPRIS values: whatever a player sends, the reply
// parsers must read back each field from its own slot. Built two ways: linked into the CTest
// driver tst_fuzz_mprisreply (which includes this file) and, with clang, into a libFuzzer
// binary by run_libfuzzer.sh.
//
// Input: fields separated by 0x1f: status, title, artists (separated by 0x1e), album, art
// address, page address, length (µs), position (µs), volume; all as UTF-8 text.

#include "Services/Media/Linux/MprisPlayerState.h"
#include "Services/Media/MediaReplyParser.h"
#include "Services/Media/MediaSites.h"

#include <QByteArray>
#include <QDBusObjectPath>
#include <QList>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

QString withoutJoiners(QString text)
{
    return text.remove(MprisPlayerState::kWordJoiner);
}

QString sameAddress(QString text)
{
    return text.replace(QStringLiteral("%7C"), QStringLiteral("|"));
}

QVariant numberField(const QByteArray &text)
{
    bool ok = false;
    if (const qlonglong whole = text.toLongLong(&ok); ok)
        return whole;
    if (const double real = text.toDouble(&ok); ok)
        return real;
    return QString::fromUtf8(text);  // a wrong type on purpose
}

bool near(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                     static_cast<qsizetype>(size));
    QList<QByteArray> parts = input.split('\x1f');
    while (parts.size() < 9)
        parts.append(QByteArray());
    const auto text = [&](int i) { return QString::fromUtf8(parts.at(i)); };

    static const QStringList kStatuses{QStringLiteral("Playing"), QStringLiteral("Paused"),
                                       QStringLiteral("Stopped")};
    const QString status = parts.at(0).size() == 1
        ? kStatuses.at(static_cast<unsigned char>(parts.at(0).at(0)) % 3)
        : text(0);
    QStringList artists;
    for (const QByteArray &artist : parts.at(2).split('\x1e'))
        artists.append(QString::fromUtf8(artist));

    const QVariantMap metadata{
        {QStringLiteral("xesam:title"), text(1)},
        {QStringLiteral("xesam:artist"), artists},
        {QStringLiteral("xesam:album"), text(3)},
        {QStringLiteral("mpris:artUrl"), text(4)},
        {QStringLiteral("xesam:url"), text(5)},
        {QStringLiteral("mpris:length"), numberField(parts.at(6))},
        {QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(QStringLiteral("/t")))},
    };
    const QVariantMap properties{
        {QStringLiteral("PlaybackStatus"), status},
        {QStringLiteral("Metadata"), metadata},
        {QStringLiteral("Position"), numberField(parts.at(7))},
        {QStringLiteral("Volume"), numberField(parts.at(8))},
    };
    const MprisPlayerState state = MprisPlayerState::fromProperties(properties);
    check(state.title.size() <= MprisPlayerState::kMaxTextLength);
    check(state.artist.size() <= MprisPlayerState::kMaxTextLength);
    check(state.album.size() <= MprisPlayerState::kMaxTextLength);

    const QString playerReply = state.playerReply();
    const QString pageReply = state.pageReply();
    if (!state.hasTrack()) {
        check(playerReply.isEmpty() && pageReply.isEmpty());
        return 0;
    }

    // The player reply: every field where the player put it.
    const auto player = MediaReplyParser::spotify(playerReply);
    check(player.has_value());
    check(withoutJoiners(player->title) == withoutJoiners(state.title));
    check(withoutJoiners(player->artist) == withoutJoiners(state.artist));
    check(withoutJoiners(player->album.value_or(QString())) == withoutJoiners(state.album));
    check(player->isPlaying == state.isPlaying());
    check(sameAddress(player->artworkURL.value_or(QString())) == sameAddress(state.artUrl));
    check(near(player->duration, state.lengthSeconds.value_or(0)));
    check(near(player->elapsed, state.positionSeconds.value_or(0)));
    check(player->volume.has_value() == (state.volume && std::isfinite(*state.volume * 100)));
    if (player->volume)
        check(near(*player->volume, *state.volume));

    // The page reply: the same, and the address decides the label.
    const auto page = MediaReplyParser::browser(pageReply);
    check(page.has_value());
    if (!state.artist.isEmpty()) {
        check(withoutJoiners(page->title) == withoutJoiners(state.title));
        check(withoutJoiners(page->artist) == withoutJoiners(state.artist));
    } else {
        const auto parsed = MediaSites::parseTabTitle(state.title);
        check(withoutJoiners(page->title) == withoutJoiners(parsed.title));
        check(withoutJoiners(page->artist) == withoutJoiners(parsed.artist));
    }
    check(withoutJoiners(page->album.value_or(QString())) == withoutJoiners(state.album));
    check(page->isPlaying == state.isPlaying());
    check(page->sourceLabel == MediaSites::siteName(state.url));
    if (!state.artUrl.isEmpty())
        check(sameAddress(page->artworkURL.value_or(QString())) == sameAddress(state.artUrl));
    check(page->volume.has_value() == state.volume.has_value());
    if (page->volume)
        check(near(*page->volume, *state.volume));
    return 0;
}
