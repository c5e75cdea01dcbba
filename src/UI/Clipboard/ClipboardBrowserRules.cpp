/*
 * Turns the history that QML holds into filter categories, filtered lists and pages for the
 * clipboard browser. Each invokable unwraps the history with entriesOf and parses the category
 * with parse(), where an unknown raw value becomes all. It then runs the matching static rule and
 * hands the result back through toList or rawValue. Names, icons and kind matching come from
 * ClipboardCategories. The paging rules all go through pageCount, so the page shown, its entries
 * and its "n/m" text agree.
 */
#include "UI/Clipboard/ClipboardBrowserRules.h"

#include "Core/VariantValues.h"

#include <algorithm>
#include <limits>

namespace {

using VariantValues::plainList;

using Category = ClipboardBrowserRules::Category;

// The filter names as the empty state says them ("No links yet").
QString lowerTitle(Category category)
{
    // Used only by emptyText for sentences such as "No links yet".
    return ClipboardCategories::title(category).toLower();
}

} // namespace

QList<Category> ClipboardBrowserRules::allCategories()
{
    return ClipboardCategories::allCases();
}

QString ClipboardBrowserRules::rawValue(Category category)
{
    return ClipboardCategories::rawValue(category);
}

std::optional<Category> ClipboardBrowserRules::fromRawValue(const QString &raw)
{
    return ClipboardCategories::fromRawValue(raw);
}

QString ClipboardBrowserRules::title(Category category)
{
    return ClipboardCategories::title(category);
}

QString ClipboardBrowserRules::icon(Category category)
{
    // A category without its own symbol gives an empty string rather than an optional, since QML
    // reads it directly.
    return ClipboardCategories::icon(category).value_or(QString());
}

bool ClipboardBrowserRules::matches(Category category, ClipboardKind kind)
{
    return ClipboardCategories::matches(category, kind);
}

ClipboardBrowserRules::Entries ClipboardBrowserRules::entriesOf(const QVariant &history)
{
    Entries out;
    // Both the container and each element are unwrapped, so a JS array of wrapped entries still
    // compares by metatype; any other element is dropped silently.
    for (const QVariant &value : plainList(VariantValues::plain(history))) {
        const QVariant item = VariantValues::plain(value);
        if (item.metaType() == QMetaType::fromType<ClipboardEntry>())
            out.append(item.value<ClipboardEntry>());
    }
    return out;
}

QVariantList ClipboardBrowserRules::toList(const Entries &entries)
{
    QVariantList out;
    out.reserve(entries.size());
    for (const ClipboardEntry &entry : entries)
        out.append(QVariant::fromValue(entry));
    return out;
}

ClipboardBrowserRules::Entries ClipboardBrowserRules::filtered(const Entries &history, Category category)
{
    Entries out;
    for (const ClipboardEntry &entry : history) {
        if (matches(category, entry.kind))
            out.append(entry);
    }
    return out;
}

QList<Category> ClipboardBrowserRules::shownCategories(const Entries &history)
{
    QList<Category> out;
    for (const Category category : allCategories()) {
        // Scans the whole history once per category, so the cost is categories × entries.
        const bool any = std::any_of(history.cbegin(), history.cend(), [category](const ClipboardEntry &entry) {
            return matches(category, entry.kind);
        });
        // all is kept even for an empty history, so the filter bar always has at least one choice.
        if (category == Category::all || any)
            out.append(category);
    }
    return out;
}

int ClipboardBrowserRules::pageCount(qsizetype entries)
{
    if (entries <= 0)
        return 1;
    // Ceiling division without floating point: 10 entries gives 9/5+1 = 2 pages, and 11 gives
    // 10/5+1 = 3. The result is capped at int max for the int return.
    const qsizetype pages = (entries - 1) / kPageSize + 1;
    return int(std::min<qsizetype>(pages, std::numeric_limits<int>::max()));
}

int ClipboardBrowserRules::currentPage(int page, qsizetype entries)
{
    // pageCount is at least 1, so the upper bound is never below 0 and clamp gets a valid range.
    // Page 7 of 11 entries shows page 2, and -1 shows page 0.
    return std::clamp(page, 0, pageCount(entries) - 1);
}

ClipboardBrowserRules::Entries ClipboardBrowserRules::pageEntries(const Entries &entries, int page)
{
    const int shown = currentPage(page, entries.size());
    // The offset is computed in qsizetype to avoid int overflow. The last page can be short: 11
    // entries on page 2 give mid(10, 5), which is one entry.
    return entries.mid(qsizetype(shown) * kPageSize, kPageSize);
}

QString ClipboardBrowserRules::pageText(int page, qsizetype entries)
{
    // Shown one-based: page 0 of 11 entries reads "1/3".
    return QString::number(currentPage(page, entries) + 1) + QLatin1Char('/')
        + QString::number(pageCount(entries));
}

QString ClipboardBrowserRules::emptyText(Category category)
{
    if (category == Category::all)
        return QStringLiteral("Nothing copied yet");
    return QStringLiteral("No ") + lowerTitle(category) + QStringLiteral(" yet");
}

QString ClipboardBrowserRules::emptySymbol(Category category)
{
    // all has no icon of its own, so it uses a general clipboard symbol.
    return category == Category::all ? QStringLiteral("doc.on.clipboard") : icon(category);
}

Category ClipboardBrowserRules::categoryAfterChange(Category category, const Entries &history)
{
    // Only the newest entry (the first) is checked, so older entries that the filter hides never
    // reset it.
    if (history.isEmpty())
        return category;
    return matches(category, history.first().kind) ? category : Category::all;
}

QStringList ClipboardBrowserRules::categoriesOf(const QVariant &history) const
{
    QStringList out;
    for (const Category category : shownCategories(entriesOf(history)))
        out.append(rawValue(category));
    return out;
}
