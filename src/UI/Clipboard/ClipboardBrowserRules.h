#pragma once

#include "Services/Clipboard/ClipboardCategory.h"
#include "Services/Clipboard/ClipboardEntry.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The clipboard browser's filter categories and paging. The history is the service's list of
// ClipboardEntry values, newest first (anything else in it is skipped); categories travel by
// raw value ("all", "link", "color", "image", "file", "code", "text"). An unknown category
// reads as "all".
class ClipboardBrowserRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using Category = ClipboardCategory;

    static constexpr int kPageSize = 5;

    explicit ClipboardBrowserRules(QObject *parent = nullptr) : QObject(parent) {}

    static QList<Category> allCategories();
    static QString rawValue(Category category);
    static std::optional<Category> fromRawValue(const QString &raw);
    static QString title(Category category);
    // The symbol of the kind of the same name; none for all.
    static QString icon(Category category);
    static bool matches(Category category, ClipboardKind kind);

    using Entries = QList<ClipboardEntry>;
    // The entries of a history as QML holds it (a list property or a JS array).
    static Entries entriesOf(const QVariant &history);
    static QVariantList toList(const Entries &entries);

    static Entries filtered(const Entries &history, Category category);
    // All, then every other category at least one entry of the whole history falls in.
    static QList<Category> shownCategories(const Entries &history);

    // Pages of kPageSize entries; never fewer than one page.
    static int pageCount(qsizetype entries);
    // The page actually shown for a requested page: clamped into the pages there are.
    static int currentPage(int page, qsizetype entries);
    static Entries pageEntries(const Entries &entries, int page);
    static QString pageText(int page, qsizetype entries);

    static QString emptyText(Category category);
    static QString emptySymbol(Category category);
    // The category to keep after the history changed: all when the newest entry would be
    // hidden by the current filter, otherwise the current one.
    static Category categoryAfterChange(Category category, const Entries &history);

    // A history as QML holds it as a plain list of entries; anything that is no list gives an
    // empty one.
    Q_INVOKABLE QVariantList historyOf(const QVariant &value) const { return toList(entriesOf(value)); }
    Q_INVOKABLE QStringList categoriesOf(const QVariant &history) const;
    Q_INVOKABLE QString titleOf(const QString &category) const { return title(parse(category)); }
    Q_INVOKABLE QString iconOf(const QString &category) const { return icon(parse(category)); }
    Q_INVOKABLE QVariantList filteredOf(const QVariant &history, const QString &category) const
    {
        return toList(filtered(entriesOf(history), parse(category)));
    }
    Q_INVOKABLE int pageCountOf(int entries) const { return pageCount(entries); }
    Q_INVOKABLE int currentPageOf(int page, int entries) const { return currentPage(page, entries); }
    Q_INVOKABLE QVariantList pageEntriesOf(const QVariant &entries, int page) const
    {
        return toList(pageEntries(entriesOf(entries), page));
    }
    Q_INVOKABLE QString pageTextOf(int page, int entries) const { return pageText(page, entries); }
    Q_INVOKABLE QString emptyTextOf(const QString &category) const { return emptyText(parse(category)); }
    Q_INVOKABLE QString emptySymbolOf(const QString &category) const { return emptySymbol(parse(category)); }
    Q_INVOKABLE QString categoryAfterChangeOf(const QString &category, const QVariant &history) const
    {
        return rawValue(categoryAfterChange(parse(category), entriesOf(history)));
    }

private:
    static Category parse(const QString &raw) { return fromRawValue(raw).value_or(Category::all); }
};
