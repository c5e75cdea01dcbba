// Clipboard classifier throughput over a corpus of mixed copies: short texts, links, colours,
// one-time codes, addresses, phone numbers, code snippets of about 10 kB and long prose.
// Prints copies per second and megabytes per second, overall and per group. Figures only.

#include "Services/Clipboard/ClipboardDetector.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>

namespace {

// Repeats the block until the text has at least `bytes` UTF-16 units, cuts it to exactly that
// many, then trims the ends, so the result can be a few units short of `bytes`. The text is ASCII,
// so its UTF-8 size matches.
QString snippet(int bytes)
{
    const QString block = QStringLiteral(
        "func load(_ url: URL) async throws -> Data {\n"
        "    let (data, response) = try await session.data(from: url)\n"
        "    guard (response as? HTTPURLResponse)?.statusCode == 200 else { return Data() }\n"
        "    return data\n"
        "}\n\n");
    QString out;
    while (out.size() < bytes)
        out += block;
    return out.left(bytes).trimmed();
}

// Built the same way as snippet, from one repeated sentence. prose(100000) gives a copy ten times
// the other prose text, which tests how cost grows with length.
QString prose(int bytes)
{
    const QString sentence = QStringLiteral(
        "The quarterly numbers look better than expected, but the review moved to Thursday. ");
    QString out;
    while (out.size() < bytes)
        out += sentence;
    return out.left(bytes).trimmed();
}

struct Group {
    const char *name;
    QStringList texts;
};

// The UTF-8 size is summed before the timer starts, so encoding is not part of the timed figure.
// The classified kinds are added up and printed modulo 10 as "check", so the result of every
// classify call is used.
void run(const Group &group, int rounds)
{
    qint64 bytes = 0;
    for (const QString &t : group.texts)
        bytes += t.toUtf8().size();
    QElapsedTimer timer;
    timer.start();
    int kinds = 0;
    for (int r = 0; r < rounds; ++r) {
        for (const QString &t : group.texts)
            kinds += int(ClipboardDetector::classify(t).kind);
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    // Every round classifies every text in the group, so a group of 4 texts over 20000 rounds is
    // 80000 copies.
    const double copies = double(rounds) * group.texts.size();
    std::printf("%-10s %10.0f copies/s %9.1f MB/s  (%lld bytes per round, check %d)\n", group.name,
                copies / seconds, double(bytes) * rounds / seconds / 1e6,
                static_cast<long long>(bytes), kinds % 10);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QList<Group> groups{
        {"short", {"hello", "Bring the numbers", "ok thanks", "Meeting moved to 3pm"}},
        {"links", {"https://www.example.com/notes/march?utm_source=x", "www.example.org/a/b",
                   "http://example.net", "https://b\u00fccher.de/"}},
        {"colours", {"#FF8800", "rgb(255, 128, 0)", "hsl(120, 100%, 50%)", "0x1234", "rgba(255 0 0 / 50%)"}},
        {"codes", {"123456", "123 456", "a@example.io", "+1 415 555 0100"}},
        {"snippets", {snippet(10000), snippet(9000), snippet(11000)}},
        {"prose", {prose(10000), prose(100000)}},
    };
    QStringList all;
    for (const Group &g : groups)
        all += g.texts;
    // A group whose first text is over 1000 units (snippets, prose) gets 200 rounds and the others
    // get 20000. Prose then classifies 2 texts × 200 = 400 copies.
    for (const Group &g : groups)
        run(g, g.texts.first().size() > 1000 ? 200 : 20000);
    // Every text of every group, run together in group order for 200 rounds.
    run({"mixed", all}, 200);
    return 0;
}
