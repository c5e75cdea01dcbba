#include "Services/Calendar/LinkDetector.h"

#include <QRegularExpression>

namespace {

// Alternatives in the order they are tried at each position: a web link with its scheme, a mail
// address (matched only to be skipped), a bare host with an optional port and path.
const QRegularExpression &pattern()
{
    static const QRegularExpression re(
        QStringLiteral(R"((\bhttps?://[^\s<>"]+))"
                       R"(|([A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(?:\.[A-Za-z0-9-]+)+))"
                       R"(|((?<![A-Za-z0-9@._%+/-])(?:[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?\.)+)"
                       R"([A-Za-z]{2,}(?::[0-9]{1,5})?(?:[/?#][^\s<>"]*)?))"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Sentence punctuation after a link is not part of it; a closing bracket is, when the link
// opened it ("https://example.com/a_(b)").
QString trimmed(QString link)
{
    static const QString trailing = QStringLiteral(".,;:!?'\"");
    while (!link.isEmpty()) {
        const QChar last = link.back();
        if (trailing.contains(last)) {
            link.chop(1);
            continue;
        }
        const QChar open = last == u')' ? u'(' : last == u']' ? u'[' : last == u'}' ? u'{' : QChar();
        if (!open.isNull() && link.count(open) < link.count(last)) {
            link.chop(1);
            continue;
        }
        break;
    }
    return link;
}

} // namespace

QList<LinkDetector::Link> LinkDetector::links(const QString &text)
{
    QList<Link> found;
    auto it = pattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        QString written;
        if (match.capturedLength(1) > 0)
            written = trimmed(match.captured(1));
        else if (match.capturedLength(3) > 0)
            written = QStringLiteral("http://") + trimmed(match.captured(3));
        else
            continue;  // a mail address
        const QUrl url(written, QUrl::TolerantMode);
        if (url.isValid() && !url.host().isEmpty())
            found.append({written, url});
    }
    return found;
}
