#include "Services/Calendar/MeetingLinks.h"

#include "Services/Calendar/LinkDetector.h"

namespace MeetingLinks {

const QList<Pattern> &joinLinkPatterns()
{
    static const QList<Pattern> patterns{
        {QStringLiteral("teams.microsoft.com"), QStringLiteral("Teams")},
        {QStringLiteral("teams.live.com"), QStringLiteral("Teams")},
        {QStringLiteral("zoom.us/j"), QStringLiteral("Zoom")},
        {QStringLiteral("zoom.us/my"), QStringLiteral("Zoom")},
        {QStringLiteral("meet.google.com"), QStringLiteral("Meet")},
        {QStringLiteral("webex.com"), QStringLiteral("Webex")},
        {QStringLiteral("facetime.apple.com"), QStringLiteral("FaceTime")},
    };
    return patterns;
}

JoinLink joinLink(const CalendarStoreEvent &event)
{
    for (const QString *text : {&event.url, &event.location, &event.notes}) {
        for (const LinkDetector::Link &link : LinkDetector::links(*text)) {
            for (const Pattern &pattern : joinLinkPatterns()) {
                if (link.text.contains(pattern.fragment, Qt::CaseSensitive))
                    return {link.url, pattern.name};
            }
        }
    }
    const QUrl own(event.url.trimmed(), QUrl::TolerantMode);
    if (own.isValid() && (own.scheme() == u"http" || own.scheme() == u"https") && !own.host().isEmpty())
        return {own, std::nullopt};
    return {};
}

} // namespace MeetingLinks
