/*
 * Keeps each clipboard kind's raw name, symbol, tint, label and toast title in one table. Every
 * accessor looks up the kind's row, so adding a kind means adding one row here as well as the enum
 * case.
 */
#include "Activities/ClipboardKind.h"

#include "Core/StandardColors.h"

#include <array>

namespace {

struct KindRow {
    ClipboardKind kind;
    const char *raw;
    const char *icon;
    // A function rather than a stored colour, so each tint() call fetches the colour from
    // StandardColors.
    QColor (*tint)();
    const char *label;
    const char *toastTitle;
};

// Rows must stay in ClipboardKind declaration order, because row() indexes by the enum's integer
// value: image is row 0 and text is row 8.
const std::array<KindRow, 9> kRows{{
    {ClipboardKind::image, "image", "photo.fill", StandardColors::purple, "Image", "Image copied"},
    {ClipboardKind::color, "color", "paintpalette.fill", StandardColors::pink, "Color", "Color copied"},
    {ClipboardKind::link, "link", "link", StandardColors::blue, "Link", "Link copied"},
    {ClipboardKind::file, "file", "doc.fill", StandardColors::orange, "File", "File copied"},
    {ClipboardKind::code, "code", "chevron.left.forwardslash.chevron.right", StandardColors::green,
     "Code", "Snippet copied"},
    {ClipboardKind::otp, "otp", "key.fill", StandardColors::yellow, "OTP", "Code copied"},
    {ClipboardKind::email, "email", "envelope.fill", StandardColors::teal, "Email", "Email copied"},
    {ClipboardKind::phone, "phone", "phone.fill", StandardColors::mint, "Phone", "Number copied"},
    {ClipboardKind::text, "text", "text.alignleft", StandardColors::cyan, "Text", "Copied"},
}};

const KindRow &row(ClipboardKind kind)
{
    return kRows[static_cast<std::size_t>(kind)];
}

} // namespace

namespace ClipboardKinds {

// Cases in table order, which is also the enum's declaration order.
QList<ClipboardKind> allCases()
{
    QList<ClipboardKind> all;
    for (const auto &r : kRows)
        all.append(r.kind);
    return all;
}

QString rawValue(ClipboardKind kind) { return QString::fromLatin1(row(kind).raw); }

// Exact, case-sensitive match on the raw name; "Image" or an unknown name gives none.
std::optional<ClipboardKind> fromRawValue(const QString &raw)
{
    for (const auto &r : kRows) {
        if (raw == QLatin1String(r.raw))
            return r.kind;
    }
    return std::nullopt;
}

QString icon(ClipboardKind kind) { return QString::fromLatin1(row(kind).icon); }
QColor tint(ClipboardKind kind) { return row(kind).tint(); }
QString label(ClipboardKind kind) { return QString::fromLatin1(row(kind).label); }
QString toastTitle(ClipboardKind kind) { return QString::fromLatin1(row(kind).toastTitle); }

} // namespace ClipboardKinds
