#include "UI/Clipboard/ClipboardBrowserRules.h"

#include "Core/VariantValues.h"

#include <QVariantMap>
#include <algorithm>
#include <array>
#include <limits>

namespace {

using VariantValues::plainList;

using Category = ClipboardBrowserRules::Category;

struct CategoryRow {
    Category category;
    const char *raw;
    const char *title;
    const char *lowerTitle;
};

constexpr std::array<CategoryRow, 7> kRows{{
    {Category::all, "all", "All", "all"},
    {Category::link, "link", "Links", "links"},
    {Category::color, "color", "Colors", "colors"},
    {Category::image, "image", "Images", "images"},
    {Category::file, "file", "Files", "files"},
    {Category::code, "code", "Code", "code"},
    {Category::text, "text", "Text", "text"},
}};

const CategoryRow &row(Category category)
{
    return kRows[static_cast<std::size_t>(category)];
}

} // namespace

QList<Category> ClipboardBrowserRules::allCategories()
{
    QList<Category> out;
    for (const auto &r : kRows)
        out.append(r.category);
    return out;
}

QString ClipboardBrowserRules::rawValue(Category category)
{
    return QString::fromLatin1(row(category).raw);
}

std::optional<Category> ClipboardBrowserRules::fromRawValue(const QString &raw)
{
    for (const auto &r : kRows) {
        if (raw == QLatin1String(r.raw))
            return r.category;
    }
    return std::nullopt;
}

QString ClipboardBrowserRules::title(Category category)
{
    return QString::fromLatin1(row(category).title);
}

QString ClipboardBrowserRules::icon(Category category)
{
    switch (category) {
    case Category::all: return {};
    case Category::link: return ClipboardKinds::icon(ClipboardKind::link);
    case Category::color: return ClipboardKinds::icon(ClipboardKind::color);
    case Category::image: return ClipboardKinds::icon(ClipboardKind::image);
    case Category::file: return ClipboardKinds::icon(ClipboardKind::file);
    case Category::code: return ClipboardKinds::icon(ClipboardKind::code);
    case Category::text: return ClipboardKinds::icon(ClipboardKind::text);
    }
    return {};
}

bool ClipboardBrowserRules::matches(Category category, ClipboardKind kind)
{
    switch (category) {
    case Category::all: return true;
    case Category::link: return kind == ClipboardKind::link;
    case Category::color: return kind == ClipboardKind::color;
    case Category::image: return kind == ClipboardKind::image;
    case Category::file: return kind == ClipboardKind::file;
    case Category::code: return kind == ClipboardKind::code;
    // One-time codes, addresses and numbers have no chip of their own.
    case Category::text:
        return kind == ClipboardKind::text || kind == ClipboardKind::otp
            || kind == ClipboardKind::email || kind == ClipboardKind::phone;
    }
    return false;
}

std::optional<ClipboardKind> ClipboardBrowserRules::kindOf(const QVariant &entry)
{
    const QVariant kind = entry.toMap().value(QStringLiteral("kind"));
    if (kind.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    return ClipboardKinds::fromRawValue(kind.toString());
}

QVariantList ClipboardBrowserRules::filtered(const QVariantList &history, Category category)
{
    if (category == Category::all)
        return history;
    QVariantList out;
    for (const QVariant &entry : history) {
        const auto kind = kindOf(entry);
        if (kind && matches(category, *kind))
            out.append(entry);
    }
    return out;
}

QList<Category> ClipboardBrowserRules::shownCategories(const QVariantList &history)
{
    QList<Category> out;
    for (const Category category : allCategories()) {
        const bool any = category == Category::all
            || std::any_of(history.cbegin(), history.cend(), [category](const QVariant &entry) {
                   const auto kind = kindOf(entry);
                   return kind && matches(category, *kind);
               });
        if (any)
            out.append(category);
    }
    return out;
}

int ClipboardBrowserRules::pageCount(qsizetype entries)
{
    if (entries <= 0)
        return 1;
    const qsizetype pages = (entries - 1) / kPageSize + 1;
    return int(std::min<qsizetype>(pages, std::numeric_limits<int>::max()));
}

int ClipboardBrowserRules::currentPage(int page, qsizetype entries)
{
    return std::clamp(page, 0, pageCount(entries) - 1);
}

QVariantList ClipboardBrowserRules::pageEntries(const QVariantList &entries, int page)
{
    const int shown = currentPage(page, entries.size());
    return entries.mid(qsizetype(shown) * kPageSize, kPageSize);
}

QString ClipboardBrowserRules::pageText(int page, qsizetype entries)
{
    return QString::number(currentPage(page, entries) + 1) + QLatin1Char('/')
        + QString::number(pageCount(entries));
}

QString ClipboardBrowserRules::emptyText(Category category)
{
    if (category == Category::all)
        return QStringLiteral("Nothing copied yet");
    return QStringLiteral("No ") + QString::fromLatin1(row(category).lowerTitle)
        + QStringLiteral(" yet");
}

QString ClipboardBrowserRules::emptySymbol(Category category)
{
    return category == Category::all ? QStringLiteral("doc.on.clipboard") : icon(category);
}

Category ClipboardBrowserRules::categoryAfterChange(Category category, const QVariantList &history)
{
    if (history.isEmpty())
        return category;
    const auto newest = kindOf(history.first());
    return newest && matches(category, *newest) ? category : Category::all;
}

QVariantList ClipboardBrowserRules::historyOf(const QVariant &value) const
{
    return plainList(value);
}

QStringList ClipboardBrowserRules::categoriesOf(const QVariantList &history) const
{
    QStringList out;
    for (const Category category : shownCategories(history))
        out.append(rawValue(category));
    return out;
}
