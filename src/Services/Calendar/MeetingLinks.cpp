#include "Services/Calendar/MeetingLinks.h"

#include "Services/Calendar/LinkDetector.h"

namespace {

// The host of a link as written ("https://user@Host:8080/path?q" gives "Host"), read from the
// text itself as the eye reads it: it keeps its letters' case, and a backslash ends it.
QString writtenHost(const QString &link)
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
    return host;
}

// The host a parsed link opens, in its ASCII form, without a final dot.
QString openedHost(const QUrl &url)
{
    QString host = url.host(QUrl::FullyEncoded);
    if (host.endsWith(u'.'))
        host.chop(1);
    return host;
}

// Whether the link opens the host it shows: no user part (which the eye takes for the host
// when a backslash or another separator stands before the "@"), and the host as written is the
// host parsed (letter case and the international form of a name aside).
bool opensWrittenHost(const QString &written, const QUrl &url)
{
    if (!url.isValid() || !url.userInfo().isEmpty() || written.isEmpty())
        return false;
    const QByteArray ace = QUrl::toAce(written);
    return !ace.isEmpty() && QLatin1String(ace) == openedHost(url);
}

// The service is named by the host that will be opened, and only when the text spells it as the
// table does (in lower case).
bool matches(const QString &written, const QUrl &url, const MeetingLinks::Pattern &pattern)
{
    const QString host = openedHost(url);
    if (host != written)
        return false;
    const bool hostMatches = host == pattern.host || host.endsWith(QLatin1Char('.') + pattern.host);
    return hostMatches && url.path(QUrl::FullyEncoded).startsWith(pattern.pathPrefix);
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
            const QString written = writtenHost(link.text);
            if (!opensWrittenHost(written, link.url))
                continue;
            for (const Pattern &pattern : joinLinkPatterns()) {
                if (matches(written, link.url, pattern))
                    return {link.url, pattern.name};
            }
        }
    }
    const QString ownText = event.url.trimmed();
    const QUrl own(ownText, QUrl::TolerantMode);
    if ((own.scheme() == u"http" || own.scheme() == u"https") && opensWrittenHost(writtenHost(ownText), own))
        return {own, std::nullopt};
    return {};
}

} // namespace MeetingLinks
