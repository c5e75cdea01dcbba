#include "Services/Clipboard/ClipboardDetector.h"

#include "Services/Clipboard/GraphemeText.h"

#include <array>
#include <cstring>

namespace {

constexpr qsizetype kTitleLength = 90;
// No title or subtitle holds more code units than this, however few graphemes it has: text
// layout takes seconds over one letter carrying a million combining marks.
constexpr qsizetype kShownUnits = 512;
// Texts longer than this are classified by their head (see classify()).
constexpr qsizetype kClassifiedUnits = 64 * 1024;
// A one-time code is at most 8 digits; separators beyond this many units make it no code.
constexpr qsizetype kMaxCodeUnits = 32;

bool hasWhiteSpace(QStringView text)
{
    for (const QChar c : text) {
        if (c.isSpace())
            return true;
    }
    return false;
}

QString pluralised(qsizetype n, const char *one)
{
    const QString word = QString::fromLatin1(one);
    return QString::number(n) + QLatin1Char(' ') + word + (n == 1 ? QString() : QStringLiteral("s"));
}

QStringView trimmedSpacesAndTabs(QStringView line)
{
    qsizetype from = 0;
    qsizetype to = line.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (from < to && blank(line[from]))
        ++from;
    while (to > from && blank(line[to - 1]))
        --to;
    return line.sliced(from, to - from);
}

// The link's parts as the user typed them: QUrl lower-cases and re-encodes hosts, and the
// history shows the host that was copied.
struct TypedParts {
    QStringView host;
    QStringView path;
};

TypedParts typedParts(QStringView url)
{
    TypedParts parts;
    const qsizetype schemeEnd = url.indexOf(u"://");
    if (schemeEnd < 0)
        return parts;
    QStringView rest = url.sliced(schemeEnd + 3);
    qsizetype authorityEnd = 0;
    while (authorityEnd < rest.size() && rest[authorityEnd] != u'/' && rest[authorityEnd] != u'?'
           && rest[authorityEnd] != u'#')
        ++authorityEnd;
    QStringView authority = rest.first(authorityEnd);
    if (const qsizetype at = authority.lastIndexOf(u'@'); at >= 0)
        authority = authority.sliced(at + 1);
    if (authority.startsWith(u'[')) {
        const qsizetype close = authority.indexOf(u']');
        parts.host = close < 0 ? authority : authority.first(close + 1);
    } else {
        const qsizetype colon = authority.indexOf(u':');
        parts.host = colon < 0 ? authority : authority.first(colon);
    }
    QStringView path = rest.sliced(authorityEnd);
    qsizetype pathEnd = 0;
    while (pathEnd < path.size() && path[pathEnd] != u'?' && path[pathEnd] != u'#')
        ++pathEnd;
    parts.path = path.first(pathEnd);
    return parts;
}

// The path as it stands in an address: what may not stand there percent-encoded, as UTF-8;
// the path's own punctuation and escapes already made kept as they are.
QString percentEncodedPath(QStringView path)
{
    // ASCII by hand: the C library's classes follow the user's locale.
    const QByteArray bytes = path.toUtf8();
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto isHex = [&](char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
    QString encoded;
    encoded.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        const bool unreserved = isDigit(c) || isLetter(c) || std::strchr("-._~", c);
        const bool pathPunctuation = std::strchr("/!$&'()*+,;=:@", c) != nullptr;
        const bool escape = c == '%' && i + 2 < bytes.size() && isHex(bytes.at(i + 1)) && isHex(bytes.at(i + 2));
        if (c != '\0' && (unreserved || pathPunctuation || escape)) {
            encoded += QLatin1Char(c);
        } else {
            encoded += QStringLiteral("%%1").arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0')).toUpper();
        }
    }
    return encoded;
}

QString withWebPrefix(const QString &text)
{
    return text.startsWith(QLatin1String("www.")) ? QStringLiteral("https://") + text : text;
}

// Labels of letters, digits and hyphens (of any script, with their combining marks) between
// single dots. Anything else in a domain (";attach=", "/", ":25") would reach the mail program
// as part of the address.
bool isHostName(QStringView domain)
{
    bool labelStarted = false;
    for (const char32_t c : domain.toUcs4()) {
        if (c == U'.') {
            if (!labelStarted)
                return false;
            labelStarted = false;
        } else if (QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == U'-') {
            labelStarted = true;
        } else {
            return false;
        }
    }
    return labelStarted;
}

} // namespace

namespace ClipboardDetector {

QString shownWhole(const QString &text)
{
    return GraphemeText::clipped(text, kShownUnits, kShownUnits);
}

Result classify(const QString &text)
{
    // Nothing this long is a colour, a code, a link, an address or a phone number: the rules
    // look at the head alone, and only the counts run over the whole copy.
    if (text.size() > kClassifiedUnits) {
        const QString head = text.first(kClassifiedUnits);
        if (looksLikeCode(head)) {
            return {ClipboardKind::code, firstMeaningfulLine(head),
                    pluralised(text.count(QLatin1Char('\n')) + 1, "line"), std::nullopt};
        }
        const qsizetype words = wordCount(text);
        return {ClipboardKind::text, collapse(head),
                words >= 13 ? std::optional<QString>(QString::number(words) + QStringLiteral(" words"))
                            : std::nullopt,
                std::nullopt};
    }
    if (auto colour = parseColor(text))
        return {ClipboardKind::color, colour->second, colorSubtitle(colour->first), colour->first};
    if (auto code = otp(text))
        return {ClipboardKind::otp, *code, QStringLiteral("One-time code"), std::nullopt};
    if (webURL(text)) {
        const QString typed = withWebPrefix(text);
        const TypedParts parts = typedParts(typed);
        QString host = parts.host.toString();
        host.remove(QLatin1String("www."));
        const bool bare = parts.path.isEmpty() || parts.path == u"/";
        return {ClipboardKind::link, shownWhole(host),
                shownWhole(bare ? typed : percentEncodedPath(parts.path)), std::nullopt};
    }
    if (isEmail(text))
        return {ClipboardKind::email, shownWhole(text), QStringLiteral("Email address"), std::nullopt};
    if (auto digits = phone(text)) {
        return {ClipboardKind::phone, text,
                QString::number(digits->size()) + QStringLiteral(" digits"), std::nullopt};
    }
    if (looksLikeCode(text)) {
        return {ClipboardKind::code, firstMeaningfulLine(text),
                pluralised(text.count(QLatin1Char('\n')) + 1, "line"), std::nullopt};
    }
    const qsizetype words = wordCount(text);
    std::optional<QString> subtitle;
    if (words >= 13)
        subtitle = QString::number(words) + QStringLiteral(" words");
    return {ClipboardKind::text, collapse(text), subtitle, std::nullopt};
}

std::optional<QUrl> webURL(const QString &text)
{
    if (text.isEmpty() || hasWhiteSpace(text))
        return std::nullopt;
    const QUrl url(withWebPrefix(text), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    if (!url.host().contains(QLatin1Char('.')))
        return std::nullopt;
    return url;
}

std::optional<QString> otp(const QString &text)
{
    // More than 8 characters besides separators can never be a code: stop early on long texts.
    if (text.size() > kMaxCodeUnits)
        return std::nullopt;
    QString code;
    int points = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u' ' || c == u'-')
            continue;
        char32_t point = c.unicode();
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair)
            point = QChar::surrogateToUcs4(c, text[i + 1]);
        if (!QChar::isNumber(point) || ++points > 8)
            return std::nullopt;
        code.append(c);
        if (pair)
            code.append(text[++i]);
    }
    if (points < 4)
        return std::nullopt;
    return code;
}

bool isEmail(const QString &text)
{
    if (hasWhiteSpace(text) || GraphemeText::count(text, 255) >= 255)
        return false;
    // A mail link's query, fragment or extra header fields: opened, they would reach the mail
    // program (attach=, bcc=, body=), so such a text is no address.
    if (text.contains(QLatin1Char('?')) || text.contains(QLatin1Char('#')) || text.contains(QLatin1Char('&')))
        return false;
    const QStringList pieces = text.split(QLatin1Char('@'));
    if (pieces.size() != 2 || pieces[0].isEmpty())
        return false;
    const QString &domain = pieces[1];
    const qsizetype dot = domain.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || domain.startsWith(QLatin1Char('.')))
        return false;
    return GraphemeText::count(QStringView(domain).sliced(dot + 1), 2) >= 2 && isHostName(domain);
}

std::optional<QString> mailAddress(const QString &text)
{
    qsizetype end = 0;
    while (end < text.size() && text[end] != u'?' && text[end] != u'#' && text[end] != u'&')
        ++end;
    const QString bare = text.first(end);
    if (!isEmail(bare) || bare.contains(QLatin1Char('%')) || bare.contains(QLatin1Char(',')))
        return std::nullopt;
    return bare;
}

std::optional<QString> phone(const QString &text)
{
    if (text.size() >= 25)
        return std::nullopt;
    QString digits;
    bool separated = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
        else if (c == u'+' || c == u' ' || c == u'-' || c == u'(')
            separated = true;
        else if (c != u')' && c != u'.')
            return std::nullopt;
    }
    if (digits.size() < 8 || digits.size() > 15 || !separated)
        return std::nullopt;
    return digits;
}

bool looksLikeCode(const QString &text)
{
    static const std::array<QLatin1String, 27> kTokens{
        QLatin1String("{"), QLatin1String("}"), QLatin1String("=>"), QLatin1String("();"),
        QLatin1String("func "), QLatin1String("def "), QLatin1String("class "),
        QLatin1String("import "), QLatin1String("const "), QLatin1String("let "),
        QLatin1String("var "), QLatin1String("return "), QLatin1String("</"), QLatin1String("/>"),
        QLatin1String("#include"), QLatin1String("public "), QLatin1String("private "),
        QLatin1String("=== "), QLatin1String("!=="), QLatin1String("&&"), QLatin1String("||"),
        QLatin1String("$ "), QLatin1String("npm "), QLatin1String("git "), QLatin1String("sudo "),
        QLatin1String("SELECT "), QLatin1String("select * ")};

    int hits = 0;
    for (const QLatin1String token : kTokens) {
        if (text.contains(token))
            ++hits;
    }
    if (hits >= 2)
        return true;
    if (hits == 0)
        return false;
    const qsizetype lines = text.count(QLatin1Char('\n')) + 1;
    if (lines >= 3)
        return true;
    // Indented: a line after the first starting with two spaces or a tab.
    for (qsizetype at = text.indexOf(QLatin1Char('\n')); at >= 0;
         at = text.indexOf(QLatin1Char('\n'), at + 1)) {
        const QStringView next = QStringView(text).sliced(at + 1);
        if (next.startsWith(u"  ") || next.startsWith(u'\t'))
            return true;
    }
    return false;
}

QString firstMeaningfulLine(const QString &text)
{
    qsizetype from = 0;
    while (from <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            end = text.size();
        const QStringView line = trimmedSpacesAndTabs(QStringView(text).sliced(from, end - from));
        if (!line.isEmpty())
            return collapse(line.toString());
        from = end + 1;
    }
    return {};
}

QString collapse(const QString &text)
{
    // Built piece by piece and cut short once the title is known to be too long, so a copy
    // of many megabytes costs no more than its first lines.
    QString out;
    qsizetype checkAt = 256;
    bool pendingSpace = false;
    for (const QChar c : text) {
        if (c == u' ' || c == u'\n' || c == u'\t') {
            pendingSpace = !out.isEmpty();
            continue;
        }
        if (pendingSpace) {
            out.append(QLatin1Char(' '));
            pendingSpace = false;
        }
        out.append(c);
        if (out.size() > kShownUnits)
            break;
        if (out.size() >= checkAt) {
            if (GraphemeText::count(out, kTitleLength + 2) > kTitleLength + 1)
                break;
            checkAt *= 2;
        }
    }
    return GraphemeText::clipped(out, kTitleLength, kShownUnits);
}

qsizetype wordCount(const QString &text)
{
    qsizetype words = 0;
    bool inWord = false;
    for (const QChar c : text) {
        const bool space = c.isSpace();
        if (!space && !inWord)
            ++words;
        inWord = !space;
    }
    return words;
}

} // namespace ClipboardDetector
