#include "Services/Clipboard/GraphemeText.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Boundary positions in text[0, window), at most `wanted` of them. The finder analyses all
// it is given at once, so a long text is looked at through a growing window: a boundary
// before the window's end depends only on what lies inside it.
qsizetype boundariesBefore(QStringView text, qsizetype window, qsizetype wanted, qsizetype *last)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), window);
    qsizetype n = 0;
    *last = 0;
    qsizetype next;
    while (n < wanted && (next = finder.toNextBoundary()) != -1) {
        if (next >= window && window < text.size())
            break;  // the window's own end is no boundary of the text
        *last = next;
        ++n;
    }
    return n;
}

// The end of the first n graphemes (the text's size when it has fewer), and how many there
// were.
qsizetype endOfGraphemes(QStringView text, qsizetype n, qsizetype *found)
{
    *found = 0;
    if (text.isEmpty() || n <= 0)
        return 0;
    qsizetype window = n >= text.size() / 2 ? text.size() : std::min(text.size(), n * 2 + 16);
    for (;;) {
        qsizetype last = 0;
        const qsizetype seen = boundariesBefore(text, window, n, &last);
        if (seen >= n || window >= text.size()) {
            *found = seen;
            return last;
        }
        window = std::min(text.size(), window * 4);
    }
}

} // namespace

namespace GraphemeText {

qsizetype count(QStringView text, qsizetype limit)
{
    qsizetype found = 0;
    endOfGraphemes(text, limit, &found);
    return found;
}

QString left(const QString &text, qsizetype n)
{
    qsizetype found = 0;
    return text.left(endOfGraphemes(text, n, &found));
}

QString clipped(const QString &text, qsizetype maxGraphemes, qsizetype maxUnits)
{
    // Only the unit budget's worth is looked at, so a huge text costs no more than a short one.
    const qsizetype window = std::min(text.size(), maxUnits + 1);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData(), window);
    qsizetype graphemes = 0;
    qsizetype end = 0;
    for (qsizetype next = finder.toNextBoundary(); next != -1; next = finder.toNextBoundary()) {
        if (next > maxUnits || ++graphemes > maxGraphemes)
            break;
        end = next;
    }
    if (end == text.size())
        return text;
    if (end == 0) {
        // One grapheme longer than the whole budget: cut inside it, between code points.
        end = std::min(text.size(), maxUnits);
        if (end > 0 && text[end - 1].isHighSurrogate())
            --end;
    }
    return text.first(end) + QChar(0x2026);
}

} // namespace GraphemeText
