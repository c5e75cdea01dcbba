/*
 * Strips known tracking parameters from a link's query, cutting the string by hand so every other
 * part stays byte for byte as copied. It gives none when the link is not a valid URL in strict
 * mode, has no query, or loses no parameter.
 */
#include "Services/Clipboard/TrackingParameters.h"

#include <QSet>
#include <QStringList>
#include <QUrl>

namespace TrackingParameters {

std::optional<QString> cleaned(const QString &link)
{
    static const QSet<QString> kTracking{
        QStringLiteral("utm_source"), QStringLiteral("utm_medium"), QStringLiteral("utm_campaign"),
        QStringLiteral("utm_term"), QStringLiteral("utm_content"), QStringLiteral("utm_id"),
        QStringLiteral("fbclid"), QStringLiteral("gclid"), QStringLiteral("msclkid"),
        QStringLiteral("yclid"), QStringLiteral("igshid"), QStringLiteral("mc_cid"),
        QStringLiteral("mc_eid"), QStringLiteral("_hsenc"), QStringLiteral("_hsmi"),
        QStringLiteral("ref"), QStringLiteral("ref_src"), QStringLiteral("si"),
        QStringLiteral("spm"), QStringLiteral("scid")};

    if (!QUrl(link, QUrl::StrictMode).isValid())
        return std::nullopt;
    // Cut by hand rather than rebuilt by QUrl, so every other part stays exactly as copied.
    const qsizetype hash = link.indexOf(QLatin1Char('#'));
    const QString beforeFragment = hash < 0 ? link : link.left(hash);
    const QString fragment = hash < 0 ? QString() : link.mid(hash);
    const qsizetype question = beforeFragment.indexOf(QLatin1Char('?'));
    if (question < 0)
        return std::nullopt;
    const QStringList items = beforeFragment.mid(question + 1).split(QLatin1Char('&'));
    // A bare '?' splits into one empty item and counts as no query.
    if (items.size() == 1 && items.first().isEmpty())
        return std::nullopt;
    QStringList kept;
    for (const QString &item : items) {
        // The name is the part before the first '=' (the whole item when there is none),
        // percent-decoded and lowercased, so "UTM_Source" and "utm%5Fsource" both match; empty
        // items from "&&" are kept.
        const QString name = QUrl::fromPercentEncoding(item.section(QLatin1Char('='), 0, 0).toUtf8());
        if (!kTracking.contains(name.toLower()))
            kept.append(item);
    }
    if (kept.size() == items.size())
        return std::nullopt;
    // When every parameter was tracking, the '?' is dropped too.
    QString out = beforeFragment.left(question);
    if (!kept.isEmpty())
        out += QLatin1Char('?') + kept.join(QLatin1Char('&'));
    return out + fragment;
}

} // namespace TrackingParameters
