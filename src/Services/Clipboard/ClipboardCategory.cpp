/*
 * Maps each clipboard category to its raw value and title through one table indexed by the enum's
 * value, and decides which clipboard kinds each category admits. Icons are borrowed from the kind
 * whose raw value matches the category's.
 */
#include "Services/Clipboard/ClipboardCategory.h"

#include <array>

namespace {

struct CategoryRow {
    ClipboardCategory category;
    const char *raw;
    const char *title;
};

// Rows must stay in the enum's declaration order. row() indexes by the enum's integer value, so a
// reordered row would give a category another's raw value and title.
constexpr std::array<CategoryRow, 7> kRows{{
    {ClipboardCategory::all, "all", "All"},
    {ClipboardCategory::link, "link", "Links"},
    {ClipboardCategory::color, "color", "Colors"},
    {ClipboardCategory::image, "image", "Images"},
    {ClipboardCategory::file, "file", "Files"},
    {ClipboardCategory::code, "code", "Code"},
    {ClipboardCategory::text, "text", "Text"},
}};

const CategoryRow &row(ClipboardCategory category)
{
    return kRows[static_cast<std::size_t>(category)];
}

} // namespace

namespace ClipboardCategories {

// Follows the table order, so categories are listed in declaration order.
QList<ClipboardCategory> allCases()
{
    QList<ClipboardCategory> all;
    for (const auto &r : kRows)
        all.append(r.category);
    return all;
}

QString rawValue(ClipboardCategory category) { return QString::fromLatin1(row(category).raw); }

// Exact, case-sensitive match against the table: "Link" or an unknown string gives none.
std::optional<ClipboardCategory> fromRawValue(const QString &raw)
{
    for (const auto &r : kRows) {
        if (raw == QLatin1String(r.raw))
            return r.category;
    }
    return std::nullopt;
}

QString title(ClipboardCategory category) { return QString::fromLatin1(row(category).title); }

std::optional<QString> icon(ClipboardCategory category)
{
    if (category == ClipboardCategory::all)
        return std::nullopt;
    // Every other category shares its raw value with the kind it shows.
    return ClipboardKinds::icon(*ClipboardKinds::fromRawValue(rawValue(category)));
}

bool matches(ClipboardCategory category, ClipboardKind kind)
{
    switch (category) {
    case ClipboardCategory::all: return true;
    case ClipboardCategory::link: return kind == ClipboardKind::link;
    case ClipboardCategory::color: return kind == ClipboardKind::color;
    case ClipboardCategory::image: return kind == ClipboardKind::image;
    case ClipboardCategory::file: return kind == ClipboardKind::file;
    case ClipboardCategory::code: return kind == ClipboardKind::code;
    // The text category gathers four kinds, so a copied one-time code, address or phone number
    // still appears under Text.
    case ClipboardCategory::text:
        return kind == ClipboardKind::text || kind == ClipboardKind::otp
            || kind == ClipboardKind::email || kind == ClipboardKind::phone;
    }
    // Reached only for a value outside the enum's cases, such as one cast from an out-of-range
    // integer.
    return false;
}

} // namespace ClipboardCategories
