#pragma once

#include "Activities/ClipboardKind.h"

#include <QColor>
#include <QString>
#include <QUrl>
#include <optional>
#include <utility>

// Decides what a copied text is and how the history shows it. Stateless: pure functions.
namespace ClipboardDetector {

struct Result {
    ClipboardKind kind = ClipboardKind::text;  // never image or file
    QString title;
    std::optional<QString> subtitle;
    std::optional<QColor> color;  // colours only

    bool operator==(const Result &) const = default;
};

// The caller passes a text already trimmed at both ends and not empty.
Result classify(const QString &text);

// The http(s) address the text stands for ("www." texts get "https://"), or none.
std::optional<QUrl> webURL(const QString &text);
// A colour in hexadecimal or rgb()/hsl() notation, with its title; none otherwise. A
// component that is not finite makes it no colour; finite ones are clamped into range.
std::optional<std::pair<QColor, QString>> parseColor(const QString &text);
// The bare address a mail link may be opened with: the text up to any query, fragment or
// header field ("?", "#", "&"), when that is an address holding nothing a mail program would
// decode into one ("%") or read as a second recipient (","); none otherwise.
std::optional<QString> mailAddress(const QString &text);
// "#RRGGBB" in upper case; "#000000" for an invalid colour.
QString hexString(const QColor &color);

// Inner rules of classify(), public for their tests.
QString colorSubtitle(const QColor &color);
std::optional<QString> otp(const QString &text);
bool isEmail(const QString &text);
std::optional<QString> phone(const QString &text);
bool looksLikeCode(const QString &text);
QString firstMeaningfulLine(const QString &text);
// Line feeds and tabs become spaces, runs of spaces one; more than 90 graphemes are cut to
// 90 and "…", and so is anything beyond 512 code units, inside a grapheme if need be.
QString collapse(const QString &text);
// A text shown whole (a host, a path, an address, a file name): cut with "…" only beyond 512
// code units.
QString shownWhole(const QString &text);
// Pieces between white space.
qsizetype wordCount(const QString &text);

} // namespace ClipboardDetector
