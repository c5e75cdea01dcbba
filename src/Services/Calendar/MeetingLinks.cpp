#include "Services/Calendar/MeetingLinks.h"

#include "Services/Calendar/LinkDetector.h"

namespace {

// The host and path of a link as written ("https://user@Host:8080/path?q" gives "Host" and
// "/path"): read from the text itself, so that the host keeps its letters' case.
struct WrittenParts {
    QString host;
    QString path;
};

WrittenParts writtenParts(const QString &link)
{
    const qsizetype schemeEnd = link.indexOf(QLatin1String("://"));
    if (schemeEnd < 0)
        return {};
    const QString rest = link.mid(schemeEnd + 3);
    qsizetype authorityEnd = rest.size();
    for (const QChar stop : {u'/', u'?', u'#', u'\\'}) {
        const qsizetype at = rest.indexOf(stop);
        if (at >= 0 && at < authorityEnd)
            authorityEnd = at;
    }
    QString host = rest.left(authorityEnd);
    host = host.mid(host.lastIndexOf(u'@') + 1);  // past any user part
    if (host.startsWith(u'['))
        return {};  // an address, never a service's host
    if (const qsizetype colon = host.indexOf(u':'); colon >= 0)
        host.truncate(colon);
    if (host.endsWith(u'.'))
        host.chop(1);
    QString path = rest.mid(authorityEnd);
    for (const QChar stop : {u'?', u'#'}) {
        if (const qsizetype at = path.indexOf(stop); at >= 0)
            path.truncate(at);
    }
    return {host, path};
}

bool matches(const WrittenParts &parts, const MeetingLinks::Pattern &pattern)
{
    const bool hostMatches = parts.host == pattern.host
        || parts.host.endsWith(QLatin1Char('.') + pattern.host, Qt::CaseSensitive);
    return hostMatches && parts.path.startsWith(pattern.pathPrefix, Qt::CaseSensitive);
}

} // namespace

namespace MeetingLinks {

const QList<Pattern> &joinLinkPatterns()
{
    static const QList<Pattern> patterns{
        {QStringLiteral("teams.microsoft.com"), {}, QStringLiteral("Teams")},
        {QStringLiteral("teams.live.com"), {}, QStringLiteral("Teams")},
        {QStringLiteral("zoom.us"), QStringLiteral("/j"), QStringLiteral("Zoom")},
        {QStringLiteral("zoom.us"), QStringLiteral("/my"), QStringLiteral("Zoom")},
        {QStringLiteral("meet.google.com"), {}, QStringLiteral("Meet")},
        {QStringLiteral("webex.com"), {}, QStringLiteral("Webex")},
        {QStringLiteral("facetime.apple.com"), {}, QStringLiteral("FaceTime")},
    };
    return patterns;
}

JoinLink joinLink(const CalendarStoreEvent &event)
{
    for (const QString *text : {&event.url, &event.location, &event.notes}) {
        for (const LinkDetector::Link &link : LinkDetector::links(*text)) {
            const WrittenParts parts = writtenParts(link.text);
            for (const Pattern &pattern : joinLinkPatterns()) {
                if (matches(parts, pattern))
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
