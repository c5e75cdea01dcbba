/*
 * Tests the clipboard UI at two levels: the pure rules that sort a copy history into categories,
 * split it into pages, pick row badges and label texts, and the QML row and browser views loaded
 * into a harness window. The helpers build ClipboardEntry variants from kind names, so a history
 * can be spelled as a newest-first list of kinds with titles "copy 0", "copy 1" and so on.
 * HistorySource holds a settable history with a change signal, which lets browser tests replace
 * the list and watch the view react. init gives each slot a fresh harness and cleanup destroys it.
 * View tests finish by requiring that the harness recorded no QML warnings.
 */
#include "fakes/ClipboardRig.h"
#include "UI/Clipboard/ClipboardBrowserRules.h"
#include "UI/Clipboard/ClipboardPageModel.h"
#include "UI/Clipboard/ClipboardViewRules.h"
#include "Activities/ClipboardInfo.h"
#include "Activities/IslandImage.h"
#include "UI/Symbols.h"
#include "fakes/ManualScheduler.h"
#include "fakes/QmlViewHarness.h"

#include <QFontDatabase>
#include <QSignalSpy>
#include <QTest>
#include <limits>
#include <memory>

using Category = ClipboardBrowserRules::Category;
using Badge = ClipboardViewRules::Badge;

namespace {

// A pointer to a static member of the harness, so lookups read as findItem(root, "name") and
// return the item with that object name under root.
constexpr auto findItem = &QmlViewHarness::findItem;

// Wraps the row payload in a QVariant, the form both the views' "info" property and the rule
// methods take.
QVariant clip(const ClipboardInfo &info)
{
    return QVariant::fromValue(info);
}

// The entry's text and title are both set to the given title; the kind string must be a raw name
// that ClipboardKinds::fromRawValue accepts, because its result is unwrapped with value().
QVariant entry(const QString &kind, const QString &title)
{
    ClipboardEntry e;
    e.kind = ClipboardKinds::fromRawValue(kind).value();
    e.text = title;
    e.title = title;
    return QVariant::fromValue(e);
}

// Unwraps a variant made by entry() back into a ClipboardEntry, for the rule methods that take
// typed lists.
ClipboardEntry typed(const QVariant &value)
{
    return value.value<ClipboardEntry>();
}

// Newest first: a run of entries of the given kinds, titled by position.
QVariantList history(const QStringList &kinds)
{
    // Index i gets kind kinds[i] and title "copy i"; for example, {"link", "text"} gives a link
    // titled "copy 0" followed by a text titled "copy 1".
    QVariantList out;
    for (int i = 0; i < kinds.size(); ++i)
        out.append(entry(kinds.at(i), QStringLiteral("copy %1").arg(i)));
    return out;
}

// Returns every item under the root with the given object name; tests count its result to see how
// many cards a page shows.
constexpr auto itemsNamed = &QmlViewHarness::itemsNamed;

} // namespace

// A history the browser can be shown, until the clipboard service records one of its own.
class HistorySource : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList history READ history NOTIFY historyChanged)
public:
    // Returns the list by value, so callers can prepend to it and pass the result back to
    // setHistory.
    QVariantList history() const { return m_history; }
    // Emits historyChanged on every call, even when the list is unchanged, so each call counts as
    // a new history for the bound view.
    void setHistory(QVariantList history)
    {
        m_history = std::move(history);
        Q_EMIT historyChanged();
    }
Q_SIGNALS:
    void historyChanged();

private:
    // The only state: starts empty and changes only through setHistory.
    QVariantList m_history;
};

// Each slot starts from the 620×200 window that init builds; the view tests load QML into it and
// drive it with mouse clicks.
class TestClipboardViews : public QObject {
    Q_OBJECT

    std::unique_ptr<QmlViewHarness> m_view;

    // Prepends the QtQuick and Vorel imports so each test writes only the component line; props
    // are handed over as initial properties, and callers treat a null result as a failed load.
    QQuickItem *load(const QByteArray &qml, const QVariantMap &props = {})
    {
        return m_view->load("import QtQuick\nimport Vorel\n" + qml, props, QStringLiteral("clipboard"));
    }

    void click(QQuickItem *item)
    {
        // The click goes to the item's centre mapped into scene coordinates, because mouseClick
        // takes window positions rather than positions inside the item.
        QTest::mouseClick(m_view->window(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

private Q_SLOTS:
    void init()
    {
        // A fresh window per test keeps items and bindings from an earlier test out of the next
        // one; waiting until it is exposed makes layout and clicks work.
        m_view = std::make_unique<QmlViewHarness>(QSize(620, 200));
        QVERIFY(QTest::qWaitForWindowExposed(m_view->window()));
    }

    void cleanup()
    {
        // Destroys the window and everything loaded into it before the next slot's init runs.
        m_view.reset();
    }

    void categoryCoverage_data()
    {
        // The kinds column lists kinds in allCases order, because the test collects them in that
        // order; "all" covers all nine kinds, and "text" takes in otp, email and phone as well.
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QString>("title");
        QTest::newRow("all") << "all" << QStringList{"image", "color", "link", "file", "code", "otp", "email", "phone", "text"} << "All";
        QTest::newRow("link") << "link" << QStringList{"link"} << "Links";
        QTest::newRow("color") << "color" << QStringList{"color"} << "Colors";
        QTest::newRow("image") << "image" << QStringList{"image"} << "Images";
        QTest::newRow("file") << "file" << QStringList{"file"} << "Files";
        QTest::newRow("code") << "code" << QStringList{"code"} << "Code";
        QTest::newRow("text") << "text" << QStringList{"otp", "email", "phone", "text"} << "Text";
    }

    void categoryCoverage()
    {
        QFETCH(QString, category);
        QFETCH(QStringList, kinds);
        QFETCH(QString, title);
        // Raw category names are lower-case, and the test requires each one to parse.
        const auto c = ClipboardBrowserRules::fromRawValue(category);
        QVERIFY(c);
        QStringList covered;
        // Walks every kind and records the ones the category matches, so a kind matched by mistake
        // shows up as an extra name.
        for (ClipboardKind kind : ClipboardKinds::allCases()) {
            if (ClipboardBrowserRules::matches(*c, kind))
                covered.append(ClipboardKinds::rawValue(kind));
        }
        QCOMPARE(covered, kinds);
        QCOMPARE(ClipboardBrowserRules::title(*c), title);
        const QString icon = ClipboardBrowserRules::icon(*c);
        // Only the "all" category has no icon; every other category needs one that exists in
        // Symbols.
        QCOMPARE(icon.isEmpty(), *c == Category::all);
        QVERIFY(icon.isEmpty() || Symbols::contains(icon));
        QVERIFY(Symbols::contains(ClipboardBrowserRules::emptySymbol(*c)));
    }

    void categoriesAndFilters()
    {
        QCOMPARE(ClipboardBrowserRules::allCategories().first(), Category::all);
        // Raw names are case-sensitive: "Link" does not parse to the link category.
        QCOMPARE(ClipboardBrowserRules::fromRawValue("Link"), std::nullopt);

        ClipboardBrowserRules rules;
        // The "all" category comes first even for an empty history.
        QCOMPARE(rules.categoriesOf({}), QStringList{"all"});
        QCOMPARE(rules.categoriesOf(history({"otp"})), (QStringList{"all", "text"}));
        // Categories follow their fixed order and not history order: link comes before image
        // although the image entry is newer, and the second link adds nothing.
        QCOMPARE(rules.categoriesOf(history({"image", "link", "email", "link"})), (QStringList{"all", "link", "image", "text"}));
        // Only entries are a history: anything else in the list is skipped.
        const QVariantList odd{QVariant(3), QVariantMap{{"kind", "text"}, {"title", "x"}}};
        // The map has the keys of an entry but is not a ClipboardEntry, so it is skipped like the
        // integer and yields no category beyond "all".
        QCOMPARE(rules.categoriesOf(odd), QStringList{"all"});
        QCOMPARE(rules.filteredOf(odd, "all").size(), 0);
        const QVariantList links = history({"link", "text", "link"});
        QCOMPARE(rules.filteredOf(links, "link"), (QVariantList{links.at(0), links.at(2)}));
        // Only a list is a history.
        const QVariantList one = history({"text"});
        // historyOf returns the list only when the variant holds one; a number, a string or an
        // empty variant each give an empty history.
        QCOMPARE(rules.historyOf(QVariant(one)), one);
        QCOMPARE(rules.historyOf(QVariant(4)), QVariantList());
        QCOMPARE(rules.historyOf(QVariant(QStringLiteral("text"))), QVariantList());
        QCOMPARE(rules.historyOf(QVariant()), QVariantList());
        // An unknown category reads as all.
        QCOMPARE(rules.filteredOf(history({"link", "text"}), "bogus").size(), 2);

        // The empty-state wording differs per category; "all" also has its own clipboard symbol.
        QCOMPARE(ClipboardBrowserRules::emptyText(Category::all), QStringLiteral("Nothing copied yet"));
        QCOMPARE(ClipboardBrowserRules::emptyText(Category::link), QStringLiteral("No links yet"));
        QCOMPARE(ClipboardBrowserRules::emptyText(Category::code), QStringLiteral("No code yet"));
        QCOMPARE(ClipboardBrowserRules::emptySymbol(Category::all), QStringLiteral("doc.on.clipboard"));
    }

    void paging_data()
    {
        // Columns: entries in the history, the requested page, the expected page count, the page
        // actually shown, the entries on it, and the label.
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("onPage");
        QTest::addColumn<QString>("text");
        // An empty history still counts as one page, labelled "1/1".
        QTest::newRow("empty") << 0 << 0 << 1 << 0 << 0 << "1/1";
        QTest::newRow("one full page") << 5 << 0 << 1 << 0 << 5 << "1/1";
        // Six entries at five per page give two pages, the second holding only entry 5.
        QTest::newRow("six") << 6 << 1 << 2 << 1 << 1 << "2/2";
        QTest::newRow("eleven, last page") << 11 << 2 << 3 << 2 << 1 << "3/3";
        // A page past the end is clamped to the last one: 11 entries, page 9 gives page 2, holding
        // entry 10, labelled "3/3".
        QTest::newRow("page beyond the last") << 11 << 9 << 3 << 2 << 1 << "3/3";
        // A negative page is clamped to the first page, which shows five entries.
        QTest::newRow("negative page") << 11 << -4 << 3 << 0 << 5 << "1/3";
        QTest::newRow("history shrank to nothing") << 0 << 3 << 1 << 0 << 0 << "1/1";
        // The largest int as a page number must still clamp to page 1 of 2, where entries 5 and 6
        // sit, without overflow when the page offset is computed.
        QTest::newRow("largest page number") << 7 << std::numeric_limits<int>::max() << 2 << 1 << 2 << "2/2";
    }

    void paging()
    {
        QFETCH(int, entries);
        QFETCH(int, page);
        QFETCH(int, pages);
        QFETCH(int, shown);
        QFETCH(int, onPage);
        QFETCH(QString, text);
        QList<ClipboardEntry> list;
        for (int i = 0; i < entries; ++i)
            list.append(typed(entry("text", QString::number(i))));
        QCOMPARE(ClipboardBrowserRules::pageCount(entries), pages);
        QCOMPARE(ClipboardBrowserRules::currentPage(page, entries), shown);
        // pageEntries takes the raw requested page, so it must clamp the same way currentPage
        // does.
        const QList<ClipboardEntry> onThisPage = ClipboardBrowserRules::pageEntries(list, page);
        QCOMPARE(onThisPage.size(), onPage);
        // An empty page has no first element, so the offset check runs only when entries are
        // shown.
        if (onPage > 0)
            QCOMPARE(onThisPage.first(), list.at(shown * ClipboardBrowserRules::kPageSize));
        QCOMPARE(ClipboardBrowserRules::pageText(page, entries), text);
    }

    void categoryAfterTheHistoryChanged()
    {
        auto after = [](Category category, const QStringList &kinds) {
            // Builds a typed history from kind names and asks which category should stay selected
            // after it changed.
            return ClipboardBrowserRules::categoryAfterChange(category, ClipboardBrowserRules::entriesOf(history(kinds)));
        };
        // The newest entry is a text, which the link filter would hide, so the selection falls
        // back to "all".
        QCOMPARE(after(Category::link, {"text", "link"}), Category::all);
        QCOMPARE(after(Category::link, {"link", "text"}), Category::link);
        // otp belongs to the text category, so a text filter survives a new one-time code.
        QCOMPARE(after(Category::text, {"otp"}), Category::text);
        // An empty history leaves the selected category as it is.
        QCOMPARE(after(Category::link, {}), Category::link);
    }

    // The page's cards as a model keyed by id: rows that stay are moved, never made again.
    void pageModelKeepsRowsOfEntriesThatStay()
    {
        // Seven entries, of which the model first shows the five newest as one page.
        const QVariantList all = history({"text", "link", "code", "otp", "email", "phone", "file"});
        ClipboardPageModel model;
        model.setEntries(all.mid(0, 5));
        QCOMPARE(model.rowCount(), 5);

        // A persistent index follows its row through inserts, removals and moves, which shows
        // whether the row was kept or built again.
        QPersistentModelIndex kept(model.index(2));  // "copy 2"
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // A new copy at the front pushes the last one off the page.
        const QVariantList next = QVariantList{entry("color", "new")} + all.mid(0, 4);
        // New entry in front and "copy 4" gone: this must be a single insert and a single removal,
        // with no reset, and "copy 2" moves from row 2 to row 3.
        model.setEntries(next);
        QCOMPARE(model.entries(), next);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(kept.row(), 3);

        // Reordered and filtered: the same ids keep their rows, now moved.
        const QVariantList shuffled{next.at(3), next.at(0), QVariant(7), next.at(3)};
        // The list holds "copy 2" twice and a bare integer; the model keeps each entry once and
        // drops the item that is not an entry, leaving "copy 2" then "new".
        model.setEntries(shuffled);
        QCOMPARE(model.entries(), (QVariantList{next.at(3), next.at(0)}));
        QCOMPARE(kept.row(), 0);
        // EntryIdRole exposes the entry's idText, the key rows are matched by.
        QCOMPARE(model.data(model.index(0), ClipboardPageModel::EntryIdRole).toString(), typed(next.at(3)).idText());

        QSignalSpy changed(&model, &ClipboardPageModel::entriesChanged);
        // Setting the same entries again emits no entriesChanged.
        model.setEntries(QVariantList{next.at(3), next.at(0)});
        QCOMPARE(changed.size(), 0);
        model.setEntries(QVariantList{});
        QCOMPARE(model.rowCount(), 0);
    }

    void badges_data()
    {
        // Kind is stored as an int because the QTest columns hold it that way; the flags say
        // whether a colour or a thumbnail is present.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("hasColor");
        QTest::addColumn<bool>("hasThumbnail");
        QTest::addColumn<int>("badge");
        // Picture, colour and file badges each need both the right kind and the matching data; any
        // other combination falls back to the symbol badge.
        QTest::newRow("image with picture") << int(ClipboardKind::image) << false << true << int(Badge::image);
        QTest::newRow("image without picture") << int(ClipboardKind::image) << false << false << int(Badge::symbol);
        QTest::newRow("colour with colour") << int(ClipboardKind::color) << true << false << int(Badge::color);
        QTest::newRow("colour without colour") << int(ClipboardKind::color) << false << true << int(Badge::symbol);
        // A colour or picture on a kind that does not use it is ignored.
        QTest::newRow("text with stray colour") << int(ClipboardKind::text) << true << true << int(Badge::symbol);
        QTest::newRow("file with icon") << int(ClipboardKind::file) << false << true << int(Badge::file);
        QTest::newRow("file without icon") << int(ClipboardKind::file) << false << false << int(Badge::symbol);
        QTest::newRow("link with stray picture") << int(ClipboardKind::link) << false << true << int(Badge::symbol);
    }

    void badges()
    {
        QFETCH(int, kind);
        QFETCH(bool, hasColor);
        QFETCH(bool, hasThumbnail);
        QFETCH(int, badge);
        QCOMPARE(int(ClipboardViewRules::badge(ClipboardKind(kind), hasColor, hasThumbnail)), badge);
    }

    void rowTexts()
    {
        ClipboardViewRules rules;
        // In a map, "latest" wins over "title" when both are present.
        QCOMPARE(rules.titleOf(QVariantMap{{"latest", "newest"}, {"title", "entry"}}), QStringLiteral("newest"));
        QCOMPARE(rules.titleOf(QVariantMap{{"title", "entry"}}), QStringLiteral("entry"));
        // Only code is set in a fixed-pitch font; one-time codes are not.
        QVERIFY(rules.monospacedOf(QVariantMap{{"kind", "code"}}));
        QVERIFY(!rules.monospacedOf(QVariantMap{{"kind", "otp"}}));

        // The payload record reads the same way.
        const QVariant link = clip({QStringLiteral("https://example.com"), QStringLiteral("example.com"), 1,
                                    ClipboardKind::link, {}, {}});
        // For the payload record the title is its first field, the latest copied text, and the
        // detail line is the second field.
        QCOMPARE(rules.titleOf(link), QStringLiteral("https://example.com"));
        QCOMPARE(rules.detailLineOf(link), QStringLiteral("example.com"));
        // Without a detail, the row says how many copies the history holds.
        QCOMPARE(rules.detailLineOf(clip({QStringLiteral("x"), {}, 1, ClipboardKind::text, {}, {}})),
                 QStringLiteral("Clipboard \u00b7 1 item"));
        QCOMPARE(rules.detailLineOf(clip({QStringLiteral("x"), {}, 12, ClipboardKind::text, {}, {}})),
                 QStringLiteral("Clipboard \u00b7 12 items"));
        // A negative count reads as 0 items, the same as no payload at all.
        QCOMPARE(rules.detailLineOf(clip({QStringLiteral("x"), {}, -2, ClipboardKind::code, {}, {}})),
                 QStringLiteral("Clipboard \u00b7 0 items"));
        QCOMPARE(rules.detailLineOf(QVariant()), QStringLiteral("Clipboard \u00b7 0 items"));
        // An empty detail is still the detail.
        QCOMPARE(rules.detailLineOf(clip({QStringLiteral("x"), QString(), 3, ClipboardKind::text, {}, {}})), QString());
        // The tag is the kind's raw name in upper case.
        QCOMPARE(rules.tagTextOf(link), QStringLiteral("LINK"));
        QCOMPARE(rules.tagTextOf(clip({QStringLiteral("1234"), {}, 1, ClipboardKind::otp, {}, {}})), QStringLiteral("OTP"));
        QCOMPARE(rules.tagFillOf(link), ClipboardViewRules::badgeFill(ClipboardKind::link));
        // The tag's fill is the kind's badge fill, which is about 18 % opaque.
        QCOMPARE(qRound(rules.tagFillOf(link).alphaF() * 100), 18);
        QVERIFY(rules.monospacedOf(clip({QStringLiteral("x"), {}, 1, ClipboardKind::code, {}, {}})));
    }

    void serviceHistoryStartsEmpty()
    {
        ClipboardRig rig;
        ClipboardService &service = rig.service;
        // A freshly built rig's service reports an empty list rather than an invalid value.
        QCOMPARE(service.property("history").toList(), QVariantList());
    }

    void mediumRow()
    {
        // A 40×30 solid picture, used first as an image thumbnail and then as a file icon.
        QImage picture(40, 30, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        QQuickItem *row = load("ClipboardMediumRow { width: 360; height: 40 }",
                               {{"info", clip({QStringLiteral("https://example.com/a/very/long/path/that/goes/on/and/on/and/on/and/on"),
                                               QStringLiteral("example.com"), 3, ClipboardKind::link, {}, {}})}});
        QVERIFY(row);
        // The long link does not fit in 360 points, so the latest-text label reports itself
        // truncated.
        QVERIFY(findItem(row, "latest")->property("truncated").toBool());
        QCOMPARE(findItem(row, "detail")->property("text").toString(), QStringLiteral("example.com"));
        QCOMPARE(findItem(row, "tagText")->property("text").toString(), QStringLiteral("LINK"));
        QCOMPARE(findItem(row, "tagText")->property("color").value<QColor>(), ClipboardKinds::tint(ClipboardKind::link));
        QVERIFY(findItem(row, "symbolBadge")->isVisible());
        // The tag sits at the row's right edge, its capsule padded round the label.
        QQuickItem *tag = findItem(row, "tag");
        // The tag's right edge, mapped into row coordinates, must land exactly on the row's width.
        QCOMPARE(tag->mapToItem(row, QPointF(tag->width(), 0)).x(), row->width());
        // The capsule is the label's implicit height plus 6 points of padding in total.
        QCOMPARE(tag->height(), findItem(row, "tagText")->implicitHeight() + 6);

        // A colour over the checks, its value set in the fixed-pitch family; no detail shows
        // how many copies the history holds.
        row->setProperty("info", clip({QStringLiteral("#FF880080"), {}, 1, ClipboardKind::color, QColor(0xFF, 0x88, 0x00, 0x80), {}}));
        // The colour's alpha is 0x80, so the swatch is drawn over a visible checkerboard that
        // shows the transparency.
        QVERIFY(findItem(row, "swatchBadge")->isVisible());
        QVERIFY(findItem(row, "checkerBoard")->isVisible());
        QCOMPARE(findItem(row, "swatch")->property("color").value<QColor>(), QColor(0xFF, 0x88, 0x00, 0x80));
        QVERIFY(!findItem(row, "symbolBadge")->isVisible());
        QCOMPARE(findItem(row, "detail")->property("text").toString(), QStringLiteral("Clipboard \u00b7 1 item"));
        QCOMPARE(findItem(row, "tagText")->property("text").toString(), QStringLiteral("COLOR"));
        // A colour value is set in the system fixed-pitch family, the same font monospacedOf picks
        // for code.
        QCOMPARE(findItem(row, "latest")->property("font").value<QFont>().family(),
                 QFontDatabase::systemFont(QFontDatabase::FixedFont).family());

        // Switching the same row to an image swaps the swatch for the thumbnail, and the count in
        // the detail line follows the new record.
        row->setProperty("info", clip({QStringLiteral("40 × 30"), {}, 2, ClipboardKind::image, {}, picture}));
        QQuickItem *thumbnail = findItem(row, "thumbnail");
        QVERIFY(thumbnail->isVisible());
        QVERIFY(thumbnail->property("hasImage").toBool());
        QCOMPARE(findItem(row, "detail")->property("text").toString(), QStringLiteral("Clipboard \u00b7 2 items"));

        // A file's icon, inset by a tenth of the badge.
        row->setProperty("info", clip({QStringLiteral("plan.pdf"), QStringLiteral("~/Documents"), 2, ClipboardKind::file, {}, picture}));
        // For a file the same picture shows as an icon and the image thumbnail is hidden.
        QQuickItem *icon = findItem(row, "fileIcon");
        QVERIFY(icon->isVisible());
        QVERIFY(icon->property("hasImage").toBool());
        QVERIFY(!thumbnail->isVisible());
        // The badge is 26 points wide; insetting by a tenth on each side leaves 26 × 0.8 = 20.8.
        QCOMPARE(icon->width(), 26 * 0.8);
        // The harness collects QML warnings while the view runs; any of them, such as a failed
        // binding, fails the test.
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
    }

    void browserOfAnEmptyHistory()
    {
        ClipboardRig rig;
        ClipboardService &service = rig.service;
        QQuickItem *view = load("ClipboardExpandedView { width: 560; height: 130 }",
                                {{"service", QVariant::fromValue<QObject *>(&service)}});
        QVERIFY(view);
        // With no copies the header is hidden and only the empty state for "all" shows.
        QVERIFY(!findItem(view, "header")->isVisible());
        QVERIFY(findItem(view, "emptyState")->isVisible());
        QCOMPARE(findItem(view, "emptyText")->property("text").toString(), QStringLiteral("Nothing copied yet"));
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
    }

    void browserFiltersAndPages()
    {
        HistorySource source;
        QStringList kinds;
        for (int i = 0; i < 11; ++i)
            kinds.append(i % 4 == 1 ? QStringLiteral("link") : QStringLiteral("text"));
        // Eleven entries give three pages of 5, 5 and 1.
        source.setHistory(history(kinds));  // links at 1, 5 and 9
        QQuickItem *view = load("ClipboardExpandedView { width: 560; height: 130 }",
                                {{"service", QVariant::fromValue<QObject *>(&source)}});
        QVERIFY(view);
        auto pageText = [&] { return findItem(view, "pageText")->property("text").toString(); };
        QVERIFY(findItem(view, "header")->isVisible());
        // Chips exist only for categories present in the history: "all", link and text, but no
        // image chip.
        QVERIFY(findItem(view, "chip:all"));
        QVERIFY(findItem(view, "chip:link"));
        QVERIFY(findItem(view, "chip:text"));
        QVERIFY(!findItem(view, "chip:image"));
        QCOMPARE(pageText(), QStringLiteral("1/3"));
        // QTRY_COMPARE polls, since the card items may appear only after later event processing.
        QTRY_COMPARE(itemsNamed(view, "clipboardCard").size(), 5);
        QVERIFY(!findItem(view, "pageBack")->isEnabled());

        // Two steps forward reach page 3, which holds only entry 10; forward is then disabled, as
        // back was on page 1.
        click(findItem(view, "pageForward"));
        click(findItem(view, "pageForward"));
        QCOMPARE(pageText(), QStringLiteral("3/3"));
        QTRY_COMPARE(itemsNamed(view, "clipboardCard").size(), 1);
        QVERIFY(!findItem(view, "pageForward")->isEnabled());

        // A chip filters and goes back to the first page; three links fit on one page.
        click(findItem(view, "chip:link"));
        // Choosing a chip resets the page to 0; the three links fit on one page, so the pager is
        // hidden.
        QCOMPARE(view->property("category").toString(), QStringLiteral("link"));
        QCOMPARE(view->property("page").toInt(), 0);
        QVERIFY(!findItem(view, "pager")->isVisible());
        QTRY_COMPARE(itemsNamed(view, "clipboardCard").size(), 3);

        // A new copy that the filter would hide brings back all copies, on the first page.
        source.setHistory(QVariantList{entry("text", "newest")} + source.history());
        QCOMPARE(view->property("category").toString(), QStringLiteral("all"));
        QCOMPARE(pageText(), QStringLiteral("1/3"));

        // A page beyond the end, once the history shrinks, shows the last page.
        source.setHistory(history({"text", "text", "code"}));
        // The page property keeps the value 2 that was set; the view clamps only what it shows, so
        // all three entries appear and the pager stays hidden.
        view->setProperty("page", 2);
        QCOMPARE(view->property("page").toInt(), 2);
        QTRY_COMPARE(itemsNamed(view, "clipboardCard").size(), 3);
        QVERIFY(!findItem(view, "pager")->isVisible());
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
    }

    void viewsCopeWithMissingData_data()
    {
        // Each row loads one component with malformed input: wrong-typed fields, no service, a
        // service object without a history, or an unknown category with a negative page.
        QTest::addColumn<QByteArray>("qml");
        QTest::newRow("row, empty map") << QByteArray("ClipboardMediumRow { info: ({}) }");
        QTest::newRow("row, undefined") << QByteArray("ClipboardMediumRow { info: undefined }");
        QTest::newRow("row, wrong types")
            << QByteArray("ClipboardMediumRow { info: ({ latest: 5, detail: [], count: 'many', kind: 'color', color: 'red', thumbnail: 3 }) }");
        QTest::newRow("browser, no service") << QByteArray("ClipboardExpandedView { service: null }");
        QTest::newRow("browser, service of another kind") << QByteArray("ClipboardExpandedView { service: Item {} }");
        QTest::newRow("browser, unknown category") << QByteArray("ClipboardExpandedView { category: 'stickers'; page: -3 }");
    }

    void viewsCopeWithMissingData()
    {
        QFETCH(QByteArray, qml);
        QVERIFY(load(qml));
        // Processing events lets deferred bindings and delegates run, so warnings they raise are
        // caught before the check.
        QCoreApplication::processEvents();
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
    }
};

// A full application object is needed here, because these tests open a window and send mouse
// events to it.
QTEST_MAIN(TestClipboardViews)
#include "tst_clipboardviews.moc"
