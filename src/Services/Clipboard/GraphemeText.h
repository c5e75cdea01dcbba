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

} // namespace GraphemeText
