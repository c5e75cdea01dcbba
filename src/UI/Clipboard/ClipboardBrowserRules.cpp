#include "UI/Clipboard/ClipboardBrowserRules.h"

#include "Core/VariantValues.h"

#include <QVariantMap>
#include <algorithm>
#include <limits>

namespace {

using VariantValues::plainList;

using Category = ClipboardBrowserRules::Category;

// The filter names as the empty state says them ("No links yet").
QString lowerTitle(Category category)
{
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
    return ClipboardCategories::icon(category).value_or(QString());
}

bool ClipboardBrowserRules::matches(Category category, ClipboardKind kind)
{
    return ClipboardCategories::matches(category, kind);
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
    return QStringLiteral("No ") + lowerTitle(category) + QStringLiteral(" yet");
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
