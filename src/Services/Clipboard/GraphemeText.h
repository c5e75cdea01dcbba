#pragma once

#include <QString>
#include <QStringView>

// Lengths as a reader counts them: extended grapheme clusters, not code units.
namespace GraphemeText {

// The number of graphemes, counting no further than limit (so a long text costs no more
// than the limit needs).
qsizetype count(QStringView text, qsizetype limit);
// The first n graphemes.
QString left(const QString &text, qsizetype n);

// Text as it may reach a view: at most maxGraphemes graphemes and at most maxUnits code
// units (one grapheme may be 'a' and a million combining marks, which text layout takes
// seconds over), cut with "…" when longer. A cut inside a grapheme keeps surrogate pairs
// whole.
QString clipped(const QString &text, qsizetype maxGraphemes, qsizetype maxUnits);

} // namespace GraphemeText
