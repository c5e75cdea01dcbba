// Fuzz target for the calendar's link detection over an event's texts and the join link
// chosen from them. The input is the event's URL field, location and notes, separated by
// 0x1f, as UTF-8. Built two ways: linked into the CTest driver tst_fuzz_meetinglink (which
// includes this file) and, with clang, into a libFuzzer binary by run_libfuzzer.sh.

#include "Services/Calendar/LinkDetector.h"
#include "Services/Calendar/MeetingLinks.h"

#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>

namespace MeetingLinkFuzz {

inline CalendarStoreEvent eventOf(const QByteArray &input)
{
    QList<QByteArray> parts = input.split('\x1f');
    while (parts.size() < 3)
        parts.append(QByteArray());
    CalendarStoreEvent event;
    event.title = QStringLiteral("Meeting");
    event.url = QString::fromUtf8(parts.at(0));
    event.location = QString::fromUtf8(parts.at(1));
    event.notes = QString::fromUtf8(parts.at(2));
    return event;
}

} // namespace MeetingLinkFuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const CalendarStoreEvent event = MeetingLinkFuzz::eventOf(input);
    for (const QString *text : {&event.url, &event.location, &event.notes}) {
        for (const LinkDetector::Link &link : LinkDetector::links(*text)) {
            // Every link found is a web address with a host, written in the text.
            if (!link.url.isValid() || link.url.host().isEmpty() || link.text.isEmpty())
                __builtin_trap();
            const QString scheme = link.url.scheme().toLower();
            if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
                __builtin_trap();
        }
    }
    const MeetingLinks::JoinLink join = MeetingLinks::joinLink(event);
    // A service name comes only with a link, and only from the table, for a link that opens
    // one of that service's hosts.
    if (join.provider) {
        if (!join.url)
            __builtin_trap();
        const QString host = join.url->host(QUrl::FullyEncoded);
        bool known = false;
        for (const MeetingLinks::Pattern &pattern : MeetingLinks::joinLinkPatterns()) {
            known = known
                || (pattern.name == *join.provider
                    && (host == pattern.host || host == pattern.host + QLatin1Char('.')
                        || host.endsWith(QLatin1Char('.') + pattern.host)
                        || host.endsWith(QLatin1Char('.') + pattern.host + QLatin1Char('.'))));
        }
        if (!known)
            __builtin_trap();
    }
    // A join link never carries a user part, which can pass for its host.
    if (join.url && (!join.url->isValid() || join.url->host().isEmpty() || !join.url->userInfo().isEmpty()))
        __builtin_trap();
    // Detection is a pure function.
    if (!(MeetingLinks::joinLink(event) == join))
        __builtin_trap();
    return 0;
}
