// The colour rules of the clipboard classifier.
#include "Services/Clipboard/ClipboardDetector.h"

#include "Core/SafeNumber.h"
#include "Services/Clipboard/GraphemeText.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace {

// Lower-case only: parseColor() lowers the text before testing its digits, so upper-case input
// still passes.
bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
}

// A whole piece read as the C library reads a floating-point number, in the C locale
// whatever the user's locale is; none when anything is left over.
std::optional<double> readNumber(const QString &piece)
{
    // Made once and kept for the process. strtod_l with it reads "." as the decimal point even
    // where the user's locale uses ",".
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    // strtod would skip leading white space. Refusing it here keeps " 12" from passing as a whole
    // number.
    if (piece.isEmpty() || piece[0].isSpace())
        return std::nullopt;
    const QByteArray bytes = piece.toUtf8();
    char *end = nullptr;
    const double value = strtod_l(bytes.constData(), &end, cLocale);
    // Anything unread makes the piece no number. "12px" leaves "px", and "abc" leaves end at the
    // start, so both fail.
    if (end != bytes.constData() + bytes.size())
        return std::nullopt;
    return value;
}

// Piece i as a number; a trailing "%" makes it a fraction of 100.
std::optional<double> component(const QStringList &pieces, qsizetype i)
{
    if (i >= pieces.size())
        return std::nullopt;
    QString piece = pieces[i];
    const bool percent = piece.endsWith(QLatin1Char('%'));
    if (percent)
        piece.chop(1);
    const auto value = readNumber(piece);
    if (!value)
        return std::nullopt;
    // "50%" gives 0.5 and "50" gives 50. The caller decides how to scale a bare number.
    return percent ? *value / 100 : *value;
}

// Components outside [0, 1] or not finite cannot make a colour that formats sanely: a
// non-finite one makes none, the others are clamped.
std::optional<QColor> srgb(double r, double g, double b, double a)
{
    for (const double v : {r, g, b, a}) {
        if (!std::isfinite(v))
            return std::nullopt;
    }
    const auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
    return QColor::fromRgbF(float(unit(r)), float(unit(g)), float(unit(b)), float(unit(a)));
}

// Six or eight digits: red, green, blue and perhaps alpha, a byte each.
std::optional<QColor> fromHex(const QString &expanded)
{
    // Byte i is hex digits 2i and 2i+1, so "ff" gives 255 / 255 = 1.0. The digits were checked as
    // hex before this is called.
    const auto byte = [&](int i) { return expanded.mid(i * 2, 2).toInt(nullptr, 16) / 255.0; };
    const double alpha = expanded.size() == 8 ? byte(3) : 1.0;
    return srgb(byte(0), byte(1), byte(2), alpha);
}

std::optional<QColor> fromRgb(const QStringList &pieces)
{
    const auto r = component(pieces, 0);
    const auto g = component(pieces, 1);
    const auto b = component(pieces, 2);
    if (!r || !g || !b)
        return std::nullopt;
    // Fractions written with a decimal point, such as rgb(0.5, 0.2, 1.0), are taken as unit
    // components. Otherwise channels run 0–255, so rgb(128, 0, 255) gives 128 / 255 ≈ 0.502 for
    // red. Only the first piece's dot is checked.
    const double divisor =
        (*r <= 1 && *g <= 1 && *b <= 1 && pieces[0].contains(QLatin1Char('.'))) ? 1 : 255;
    const auto scaled = [&](qsizetype i, double v) {
        // Percent pieces were already divided by 100 in component(), so they are not divided
        // again. The min caps values above 1, and negatives fall to srgb's clamp.
        return std::min(pieces[i].endsWith(QLatin1Char('%')) ? v : v / divisor, 1.0);
    };
    // A missing alpha means opaque. A given alpha, bare or as a percent, is capped at 1.
    const double alpha = std::min(component(pieces, 3).value_or(1.0), 1.0);
    return srgb(scaled(0, *r), scaled(1, *g), scaled(2, *b), alpha);
}

std::optional<QColor> fromHsl(const QStringList &pieces)
{
    const auto hue = component(pieces, 0);
    auto s = component(pieces, 1);
    auto l = component(pieces, 2);
    if (!hue || !s || !l)
        return std::nullopt;
    // Saturation and lightness above 1 are read as percents written without "%": hsl(120, 50, 25)
    // gives 0.5 and 0.25.
    if (*s > 1)
        *s /= 100;
    if (*l > 1)
        *l /= 100;
    const double alpha = std::min(component(pieces, 3).value_or(1.0), 1.0);
    // HSL to RGB: chroma c, hue sector h in [0, 6), second component x, and offset m added to
    // every channel. For hsl(120, 100%, 50%): c = 1, h = 2, x = 0 and m = 0, giving pure green.
    const double c = (1 - std::abs(2 * *l - 1)) * *s;
    const double h = std::fmod(*hue, 360) / 60;
    const double x = c * (1 - std::abs(std::fmod(h, 2) - 1));
    const double m = *l - c / 2;
    // The defaults cover sector 0, from red to yellow. Each branch below places c and x on the
    // channels of a later sector.
    double r = c, g = x, b = 0;
    if (h >= 5) {
        r = c, g = 0, b = x;
    } else if (h >= 4) {
        r = x, g = 0, b = c;
    } else if (h >= 3) {
        r = 0, g = x, b = c;
    } else if (h >= 2) {
        r = 0, g = c, b = x;
    } else if (h >= 1) {
        r = x, g = c, b = 0;
    }
    return srgb(r + m, g + m, b + m, alpha);
}

// 0…255 from a unit component, halves away from zero.
int channel(float unit)
{
    // An empty rounding result becomes 0. For example, 1.0 gives 255, and 0.5 gives 127.5, which
    // rounds to 128.
    return int(std::clamp<std::int64_t>(SafeNumber::rounded(double(unit) * 255).value_or(0), 0, 255));
}

} // namespace

namespace ClipboardDetector {

std::optional<std::pair<QColor, QString>> parseColor(const QString &input)
{
    // The text is counted with a limit of 33 graphemes before it is lowered or split, so a long
    // copy is dismissed early.
    const QString trimmed = input.trimmed();
    if (GraphemeText::count(trimmed, 33) > 32)
        return std::nullopt;
    QString text = trimmed.toLower();
    bool prefixed = true;
    // Both "#" and "0x" count as prefixes. Text without either must pass the stricter test below.
    if (text.startsWith(QLatin1Char('#')))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("0x")))
        text.remove(0, 2);
    else
        prefixed = false;

    const qsizetype n = text.size();
    if ((n == 3 || n == 4 || n == 6 || n == 8) && std::all_of(text.cbegin(), text.cend(), isHexDigit)) {
        const bool letter = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'a'; });
        // Unprefixed hex is accepted only with six or eight digits, at least one of them a letter.
        // "cafe42" is a colour, but "123456" and "abc" are not.
        if (!prefixed && (n < 6 || !letter))
            return std::nullopt;
        QString expanded = text;
        // Short forms double each digit: "f0c" becomes "ff00cc", and "f0c8" becomes "ff00cc88".
        if (n <= 4) {
            expanded.clear();
            for (const QChar c : text)
                expanded.append(c).append(c);
        }
        const auto colour = fromHex(expanded);
        if (!colour)
            return std::nullopt;
        // The title keeps every given digit, alpha included, as in "#FF00CC88". hexString() drops
        // alpha.
        return std::pair{*colour, QLatin1Char('#') + expanded.toUpper()};
    }

    const qsizetype open = text.indexOf(QLatin1Char('('));
    // An argument list needs a "(" and must end with ")". "rgb(1,2,3) x" is refused.
    if (open < 0 || !text.endsWith(QLatin1Char(')')) || text.size() - 1 < open + 1)
        return std::nullopt;
    const QString name = text.left(open);
    const QString arguments = text.mid(open + 1, text.size() - open - 2);
    QStringList pieces;
    // Commas, spaces and slashes all separate, so "rgb(255 0 0 / 50%)" and "rgb(255,0,0,0.5)" give
    // the same four pieces. Empty pieces from runs of separators are dropped.
    for (QString piece : arguments.split(QRegularExpression(QStringLiteral("[, /]")), Qt::SkipEmptyParts)) {
        while (!piece.isEmpty() && (piece.front() == u' ' || piece.front() == u'\t'))
            piece.remove(0, 1);
        while (!piece.isEmpty() && (piece.back() == u' ' || piece.back() == u'\t'))
            piece.chop(1);
        pieces.append(piece);
    }
    // Fewer than three components make no colour. Pieces beyond the fourth are never read.
    if (pieces.size() < 3)
        return std::nullopt;

    std::optional<QColor> colour;
    // Any other function name leaves colour empty, so the text is no colour.
    if (name == QLatin1String("rgb") || name == QLatin1String("rgba"))
        colour = fromRgb(pieces);
    else if (name == QLatin1String("hsl") || name == QLatin1String("hsla"))
        colour = fromHsl(pieces);
    if (!colour)
        return std::nullopt;
    // A functional colour's title is its hex form without alpha. Alpha still shows in the
    // subtitle.
    return std::pair{*colour, hexString(*colour)};
}

QString hexString(const QColor &color)
{
    // The fallback covers a default-constructed QColor passed by a caller.
    if (!color.isValid())
        return QStringLiteral("#000000");
    const QColor c = color.toRgb();
    QString out = QStringLiteral("#");
    for (const float unit : {c.redF(), c.greenF(), c.blueF()})
        out += QStringLiteral("%1").arg(channel(unit), 2, 16, QLatin1Char('0')).toUpper();
    return out;
}

QString colorSubtitle(const QColor &color)
{
    if (!color.isValid())
        return QStringLiteral("Color");
    const QColor c = color.toRgb();
    const QString rgb = QString::number(channel(c.redF())) + QStringLiteral(", ")
        + QString::number(channel(c.greenF())) + QStringLiteral(", ")
        + QString::number(channel(c.blueF()));
    // Alpha within float rounding of 1 is shown as rgb(). Otherwise it gets two decimals, as in
    // rgba(255, 0, 0, 0.50).
    if (c.alphaF() >= 0.999f)
        return QStringLiteral("rgb(") + rgb + QLatin1Char(')');
    return QStringLiteral("rgba(") + rgb + QStringLiteral(", ")
        + QString::number(double(c.alphaF()), 'f', 2) + QLatin1Char(')');
}

} // namespace ClipboardDetector
