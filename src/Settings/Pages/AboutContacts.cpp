/*
 * Turns the build's configured contact strings into the About page's link list, and drops any
 * string that is not a well-formed address of its kind. links() checks the e-mail by hand and
 * passes the site and social strings through webAddress. It then builds each link's display text
 * from the parsed URL.
 */
#include "Settings/Pages/AboutContacts.h"

#include <QRegularExpression>
#include <QUrl>
#include <QVariantMap>

namespace {

QVariantMap link(const QString &text, const QUrl &url)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("url"), url}};
}

// An absolute http(s) address with a host, or nothing.
QUrl webAddress(const QString &text)
{
    // StrictMode makes QUrl mark input with invalid characters as invalid rather than fix it up,
    // so the check below turns it away.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A text with no scheme, such as "host.org", parses as a bare path with an empty host, so it
    // fails here.
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

} // namespace

AboutContacts AboutContacts::build()
{
    return {QStringLiteral(VOREL_ABOUT_CREDIT), QStringLiteral(VOREL_CONTACT_EMAIL),
            QStringLiteral(VOREL_WEBSITE_URL), QStringLiteral(VOREL_SOCIAL_URL)};
}

QVariantList AboutContacts::links() const
{
    QVariantList list;
    const QString address = email.trimmed();
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    // Exactly one '@' with text on both sides: "a@b" passes, but "@b", "a@" and "a@b@c" do not.
    // The character class then rejects whitespace and characters that have a meaning inside a URL.
    if (at > 0 && at == address.lastIndexOf(QLatin1Char('@')) && at < address.size() - 1
        && !address.contains(QRegularExpression(QStringLiteral("[\\s?&#/:]")))) {
        QUrl mail;
        mail.setScheme(QStringLiteral("mailto"));
        mail.setPath(address);
        list.append(link(address, mail));
    }
    if (const QUrl site = webAddress(website); site.isValid()) {
        QString domain = site.host();
        if (domain.startsWith(QLatin1String("www.")))
            domain = domain.mid(4);
        list.append(link(domain, site));
    }
    if (const QUrl profile = webAddress(social); profile.isValid()) {
        const QStringList parts = profile.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
        // The last non-empty path segment becomes the handle: both "/name/" and "/@name" give
        // "@name". With no path, the host is shown as it is, without an '@'.
        QString handle = parts.isEmpty() ? profile.host() : parts.last();
        if (!parts.isEmpty() && !handle.startsWith(QLatin1Char('@')))
            handle.prepend(QLatin1Char('@'));
        list.append(link(handle, profile));
    }
    return list;
}
