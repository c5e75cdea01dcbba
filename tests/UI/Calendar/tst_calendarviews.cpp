/*
 * Tests the calendar's text, list, colour and join rules and the QML views built on them, all
 * against a fixed clock and a US English locale. Helpers build events relative to that fixed now
 * and wrap them in QVariants the way QML passes them. initTestCase installs the clock, the locale
 * and a UrlSink for six URL schemes, so any join lands in a list instead of a browser. init gives
 * each test a fresh QmlViewHarness window, and views load into it with Vorel imported. The view
 * tests read named child items and click buttons, and many end by requiring that the harness
 * collected no QML warnings.
 */
#include "Core/StandardColors.h"
#include "Services/Calendar/CalendarService.h"
#include "UI/Calendar/CalendarViewRules.h"
#include "UI/ColorContrast.h"
#include "fakes/QmlViewHarness.h"

#include <QDesktopServices>
#include <QTest>
#include <memory>

namespace {

// These alias the harness's static lookups by object name, so tests can call them like free
// functions.
constexpr auto findItem = &QmlViewHarness::findItem;
constexpr auto itemsNamed = &QmlViewHarness::itemsNamed;

// The scene's clock: Tuesday 10 March 2026, 10:30 local time.
const QDateTime kNow(QDate(2026, 3, 10), QTime(10, 30));
// This locale is both the process default and the explicit locale passed to the rule calls. The
// views and the expected strings therefore share the AM/PM times and English day names.
const QLocale kUS(QLocale::English, QLocale::UnitedStates);

// dayOffset counts whole days from kNow's date. For example, at(1, 0, 15) is 00:15 on Wednesday 11
// March, and at(-1, 9, 0) is 9:00 on Monday 9 March.
QDateTime at(int dayOffset, int hour, int minute)
{
    return QDateTime(kNow.date().addDays(dayOffset), QTime(hour, minute));
}

// Only title, start and end are filled. Colour, join link and provider keep their defaults until a
// test sets them.
CalendarEventInfo meeting(const QString &title, const QDateTime &start, const QDateTime &end)
{
    CalendarEventInfo event;
    event.title = title;
    event.start = start;
    event.end = end;
    return event;
}

// Wraps an event as the QVariant that a view's property and the rules' *Of methods take.
QVariant value(const CalendarEventInfo &event)
{
    return QVariant::fromValue(event);
}

QStringList titles(const QList<CalendarEventInfo> &events)
{
    QStringList out;
    for (const auto &e : events)
        out.append(e.title);
    return out;
}

// Stands in for the desktop's browser: records what would have been opened.
class UrlSink : public QObject {
    Q_OBJECT
public:
    // Holds every URL passed to open, in order; init clears it before each test.
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices invokes this slot by the name given in initTestCase, so the slot name and
    // that string must stay in step.
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

class TestCalendarViews : public QObject {
    Q_OBJECT

    std::unique_ptr<QmlViewHarness> m_view;
    // It lives as long as the test object because the URL handlers registered in initTestCase
    // point at it.
    UrlSink m_sink;

    // Prepends the QtQuick and Vorel imports, so a test passes only the view's own QML. props and
    // visible go straight to the harness; visible = false loads the view hidden.
    QQuickItem *load(const QByteArray &qml, const QVariantMap &props = {}, bool visible = true)
    {
        return m_view->load("import QtQuick\nimport Vorel\n" + qml, props, QStringLiteral("calendar"),
                            visible);
    }

    static QString textOf(QQuickItem *root, const char *name)
    {
        QQuickItem *item = findItem(root, QLatin1String(name));
        // A missing item yields a "<missing name>" text instead of a null dereference, so the
        // failing comparison names the absent item.
        return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
    }

    void click(QQuickItem *item)
    {
        // QTest clicks in window coordinates, so the item's centre is mapped to the scene first.
        QTest::mouseClick(m_view->window(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The views format through the default locale, so setting it here makes their text match
        // the strings built with kUS.
        QLocale::setDefault(kUS);
        // Relative labels such as Tomorrow or in 15m depend on now, so every rule and view reads
        // the fixed kNow.
        CalendarViewRules::setClock([] { return kNow; });
        // The schemes the rules reject are registered too. If one were opened it would be
        // recorded, so an empty sink proves nothing was opened.
        for (const char *scheme : {"http", "https", "file", "javascript", "zoommtg", "data"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_sink, "open");
    }

    void cleanupTestCase()
    {
        for (const char *scheme : {"http", "https", "file", "javascript", "zoommtg", "data"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        // Passes an empty clock in place of the fixed one once all tests are done.
        CalendarViewRules::setClock({});
    }

    void init()
    {
        m_sink.opened.clear();
        // Each test gets a fresh 460×220 window, so items loaded by an earlier test cannot be
        // found or clicked.
        m_view = std::make_unique<QmlViewHarness>(QSize(460, 220));
        QVERIFY(QTest::qWaitForWindowExposed(m_view->window()));
    }

    void cleanup() { m_view.reset(); }

    // The actual values are computed here rather than in texts(), so each row pairs a rule call
    // with the text it must produce.
    void texts_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        const CalendarEventInfo standup = meeting("Standup", at(0, 9, 5), at(0, 9, 30));
        const QString dash = QStringLiteral(" \u2013 ");
        const QString dot = QStringLiteral(" \u00B7 ");
        QTest::newRow("time range, h:mm a") << CalendarViewRules::timeRange(standup, kUS)
                                            << "9:05 AM" + dash + "9:30 AM";
        // An event that runs past midnight still shows only the two times: 23:30 to 00:15 reads
        // 11:30 PM – 12:15 AM.
        QTest::newRow("afternoon and past midnight")
            << CalendarViewRules::timeRange(meeting("Late", at(0, 23, 30), at(1, 0, 15)), kUS)
            << "11:30 PM" + dash + "12:15 AM";
        // The expected text comes from the same locale with the "h:mm Ap" format, so the row holds
        // whatever period text that locale uses.
        QTest::newRow("the locale's own period text")
            << CalendarViewRules::time(at(0, 15, 0), QLocale(QLocale::Korean, QLocale::SouthKorea))
            << QLocale(QLocale::Korean).toString(QTime(15, 0), QStringLiteral("h:mm Ap"));
        // The same instant given with a +5 h offset is shown back in local time as 9:00 AM.
        QTest::newRow("another zone shown in local time")
            << CalendarViewRules::time(at(0, 9, 0).toOffsetFromUtc(5 * 3600), kUS) << "9:00 AM";
        QTest::newRow("no end, no range") << CalendarViewRules::timeRange(meeting("Open", at(0, 9, 0), {}), kUS)
                                          << QString();
        // The start at 10:45 is 15 minutes after kNow's 10:30, hence "in 15m" after the range.
        QTest::newRow("row detail") << CalendarViewRules::rowDetail(meeting("Standup", at(0, 10, 45), at(0, 11, 0)), kNow, kUS)
                                    << "10:45 AM" + dash + "11:00 AM" + dot + "in 15m";
        QTest::newRow("card detail today") << CalendarViewRules::cardDetail(standup, kNow, kUS)
                                           << "9:05 AM" + dash + "9:30 AM";
        // Events on other days get their day label before the range, joined by the middle dot;
        // today's have none.
        QTest::newRow("card detail tomorrow")
            << CalendarViewRules::cardDetail(meeting("Planning", at(1, 9, 0), at(1, 10, 0)), kNow, kUS)
            << "Tomorrow" + dot + "9:00 AM" + dash + "10:00 AM";
        QTest::newRow("card detail, begun yesterday")
            << CalendarViewRules::cardDetail(meeting("Offsite", at(-1, 9, 0), at(0, 18, 0)), kNow, kUS)
            << "Mon 9" + dot + "9:00 AM" + dash + "6:00 PM";
        QTest::newRow("next day label, tomorrow") << CalendarViewRules::nextDayLabel(at(1, 9, 0), kNow, kUS)
                                                  << "Tomorrow";
        // Two days ahead is no longer Tomorrow, so the label gives the weekday and date plus the
        // start time.
        QTest::newRow("next day label, two days ahead")
            << CalendarViewRules::nextDayLabel(at(2, 14, 30), kNow, kUS) << "Thu 12, 2:30 PM";
        QTest::newRow("header weekday") << CalendarViewRules::headerWeekday(kNow, kUS) << "TUE";
        QTest::newRow("header day") << CalendarViewRules::headerDay(kNow, kUS) << "10";
        QTest::newRow("next line") << CalendarViewRules::nextLine({meeting("Planning", at(1, 9, 0), at(1, 10, 0))}, kNow, kUS)
                                   << "Next: Planning" + dot + "Tomorrow";
        // With no events the next line is empty.
        QTest::newRow("no next line") << CalendarViewRules::nextLine({}, kNow, kUS) << QString();
    }

    void texts()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void dayLabel()
    {
        // Only another calendar day gets a label. 23:59 today has none, while midnight tomorrow is
        // already Tomorrow. Other days read as short weekday and date: Mon 9 the day before, Fri
        // 13 three days on.
        QCOMPARE(CalendarViewRules::dayLabel(at(0, 23, 59), kNow, kUS), std::nullopt);
        QCOMPARE(CalendarViewRules::dayLabel(at(1, 0, 0), kNow, kUS), std::optional<QString>("Tomorrow"));
        QCOMPARE(CalendarViewRules::dayLabel(at(-1, 9, 0), kNow, kUS), std::optional<QString>("Mon 9"));
        QCOMPARE(CalendarViewRules::dayLabel(at(3, 9, 0), kNow, kUS), std::optional<QString>("Fri 13"));
    }

    void listedEvents()
    {
        const CalendarEventInfo standup = meeting("Standup", at(0, 10, 45), at(0, 11, 0));
        const CalendarEventInfo offsite = meeting("Offsite", at(-1, 9, 0), at(0, 18, 0));
        const CalendarEventInfo lunch = meeting("Lunch", at(0, 12, 0), at(0, 13, 0));
        const CalendarEventInfo late = meeting("Late call", at(0, 17, 0), at(0, 18, 0));
        const CalendarEventInfo planning = meeting("Planning", at(1, 9, 0), at(1, 10, 0));

        // Four today: the first three, in list order; the one begun yesterday is among them.
        QCOMPARE(titles(CalendarViewRules::events(standup, {offsite, standup, lunch, late}, kNow)),
                 (QStringList{"Offsite", "Standup", "Lunch"}));
        // Tomorrow's are left out.
        QCOMPARE(titles(CalendarViewRules::events(standup, {planning, late}, kNow)), QStringList{"Late call"});
        // None today: the focused meeting alone when it is today's, else nothing.
        QCOMPARE(titles(CalendarViewRules::events(standup, {planning}, kNow)), QStringList{"Standup"});
        QCOMPARE(titles(CalendarViewRules::events(planning, {planning}, kNow)), QStringList{});
        QCOMPARE(titles(CalendarViewRules::events({}, {}, kNow)), QStringList{});
        // From QML: a list property or anything else; entries that are no event are skipped.
        CalendarViewRules rules;
        // A QVariant(4) is no list, so only the focused standup comes back.
        QCOMPARE(rules.eventsOf(value(standup), QVariant(4)).size(), 1);
        // The stray 5 in the list is skipped and lunch alone is kept.
        QCOMPARE(rules.eventsOf(QVariant(), QVariantList{QVariant(5), value(lunch)}).size(), 1);
    }

    void colourAndJoin_data()
    {
        // Only http and https links that have a host count as joinable, with the scheme matched
        // regardless of case.
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("joinable");
        QTest::newRow("https") << QUrl("https://meet.example.org/abc-defg-hij") << true;
        QTest::newRow("http") << QUrl("http://example.com/j/123") << true;
        QTest::newRow("upper-case scheme") << QUrl("HTTPS://example.com/j/1") << true;
        QTest::newRow("javascript") << QUrl("javascript:alert(1)") << false;
        QTest::newRow("file") << QUrl("file:///etc/passwd") << false;
        QTest::newRow("app scheme") << QUrl("zoommtg://zoom.us/join?confno=1") << false;
        QTest::newRow("data") << QUrl("data:text/html,<b>x</b>") << false;
        QTest::newRow("no host") << QUrl("https:///path") << false;
        QTest::newRow("empty") << QUrl() << false;
    }

    void colourAndJoin()
    {
        QFETCH(QUrl, url);
        QFETCH(bool, joinable);
        CalendarEventInfo event = meeting("Sync", at(0, 11, 0), at(0, 11, 30));
        event.joinURL = url;
        CalendarViewRules rules;
        QCOMPARE(rules.canJoinOf(value(event)), joinable);
        // join returns whether it opened the link. Since every scheme here reaches the sink, the
        // count shows that rejected links opened nothing.
        QCOMPARE(rules.join(value(event)), joinable);
        QCOMPARE(m_sink.opened.size(), joinable ? 1 : 0);
        // An event with no colour falls back to StandardColors::purple().
        QCOMPARE(rules.eventColorOf(value(event)), StandardColors::purple());
        event.color = QColor(Qt::green);
        QCOMPARE(rules.eventColorOf(value(event)), QColor(Qt::green));
        // A plain map with a color key is no event, so it also gets the fallback colour.
        QCOMPARE(rules.eventColorOf(QVariant(QVariantMap{{"color", QColor(Qt::green)}})), StandardColors::purple());
    }

    void joinLabel()
    {
        CalendarEventInfo event;
        QCOMPARE(CalendarViewRules::joinLabel(event), QStringLiteral("Join"));
        event.provider = QStringLiteral("Zoom");
        QCOMPARE(CalendarViewRules::joinLabel(event), QStringLiteral("Join Zoom"));
        event.provider = QStringLiteral("  ");
        // A provider of only spaces counts as none, giving the plain Join label.
        QCOMPARE(CalendarViewRules::joinLabel(event), QStringLiteral("Join"));
    }

    void mediumRow()
    {
        CalendarEventInfo info = meeting("Design review with a title far too long to fit into the medium row of the island",
                                         at(0, 10, 45), at(0, 11, 15));
        info.joinURL = QUrl("https://meet.example.org/abc");
        info.provider = QStringLiteral("Meet");
        info.color = QColor(Qt::cyan);
        QQuickItem *row = load("CalendarMediumRow { width: 360; height: 40 }", {{"info", value(info)}});
        QVERIFY(row);
        QCOMPARE(findItem(row, "colorBar")->property("color").value<QColor>(), QColor(Qt::cyan));
        // At 360 wide the long title cannot fit, so the title item reports itself truncated.
        QVERIFY(findItem(row, "title")->property("truncated").toBool());
        QCOMPARE(textOf(row, "when"), CalendarViewRules::rowDetail(info, kNow, kUS));
        QQuickItem *join = findItem(row, "joinButton");
        QVERIFY(join->isVisible());
        QCOMPARE(textOf(join, "label"), QStringLiteral("Join Meet"));
        click(join);
        // Clicking the button opens exactly the event's link, once.
        QCOMPARE(m_sink.opened, (QList<QUrl>{QUrl("https://meet.example.org/abc")}));

        // No colour, and a link that is no web link: the fallback colour and no button.
        info.color.reset();
        info.joinURL = QUrl("javascript:alert(1)");
        // Setting info again must update the existing row in place; no reload happens.
        row->setProperty("info", value(info));
        QCOMPARE(findItem(row, "colorBar")->property("color").value<QColor>(), StandardColors::purple());
        QVERIFY(!findItem(row, "joinButton")->isVisible());
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
    }

    // Checks that the expanded card lists today's events from the service, the focused one
    // included. Standup's link has Zoom as its provider, Review's has none, and the other two have
    // no link.
    void expandedCardListsTodaysMeetings()
    {
        CalendarService service;
        CalendarEventInfo standup = meeting("Standup", at(0, 10, 45), at(0, 11, 0));
        standup.joinURL = QUrl("https://zoom.us/j/1");
        standup.provider = QStringLiteral("Zoom");
        CalendarEventInfo review = meeting("Review", at(0, 14, 0), at(0, 15, 0));
        review.joinURL = QUrl("https://intranet.example/review");  // a web link, no service
        service.setUpcoming({standup, review, meeting("Lunch", at(0, 12, 0), at(0, 13, 0)),
                             meeting("Late call", at(0, 17, 0), at(0, 18, 0))});
        QQuickItem *card = load("CalendarExpandedView { width: 420; height: 160 }",
                                {{"focused", value(standup)},
                                 {"service", QVariant::fromValue<QObject *>(&service)}});
        QVERIFY(card);
        QCOMPARE(textOf(card, "weekday"), QStringLiteral("TUE"));
        QCOMPARE(textOf(card, "day"), QStringLiteral("10"));
        const QList<QQuickItem *> cards = itemsNamed(card, "eventCard");
        // Four meetings fall today but three cards show, in the service's list order: Standup,
        // Review, Lunch. Lunch comes before Review in time, but not in the list.
        QCOMPARE(cards.size(), 3);
        QCOMPARE(textOf(cards[0], "title"), QStringLiteral("Standup"));
        // The video symbol shows only for the event that names a provider; Review's link has none.
        QVERIFY(findItem(cards[0], "videoSymbol")->isVisible());
        QCOMPARE(textOf(findItem(cards[0], "joinButton"), "label"), QStringLiteral("Join Zoom"));
        QQuickItem *reviewJoin = findItem(cards[1], "joinButton");
        QVERIFY(reviewJoin->isVisible());
        QCOMPARE(textOf(reviewJoin, "label"), QStringLiteral("Join"));
        QVERIFY(!findItem(cards[1], "videoSymbol")->isVisible());
        // Lunch has no join link, so its card shows no button.
        QVERIFY(!findItem(cards[2], "joinButton")->isVisible());
        QVERIFY(!findItem(card, "emptyDay")->isVisible());
        click(reviewJoin);
        QCOMPARE(m_sink.opened, (QList<QUrl>{QUrl("https://intranet.example/review")}));

        // The card follows the service's list: nothing left today, the next meeting tomorrow.
        const CalendarEventInfo planning = meeting("Planning", at(1, 9, 0), at(1, 10, 0));
        card->setProperty("focused", value(planning));
        // The focused event and the service list both change. QTRY_COMPARE waits for the card to
        // rebuild its list.
        service.setUpcoming({planning});
        QTRY_COMPARE(itemsNamed(card, "eventCard").size(), 0);
        QVERIFY(findItem(card, "emptyDay")->isVisible());
        QCOMPARE(textOf(card, "noMoreEvents"), QStringLiteral("No more events today 🎉"));
        QCOMPARE(textOf(card, "nextLine"), QStringLiteral("Next: Planning \u00B7 Tomorrow"));
        // nextDay holds only the day part of the next line, kept as its own item.
        QCOMPARE(textOf(card, "nextDay"), QStringLiteral(" \u00B7 Tomorrow"));
        service.setUpcoming({});
        // With nothing upcoming at all, the next line hides.
        QVERIFY(!findItem(card, "nextLine")->isVisible());
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
    }

    // Checks that a view's ticking property follows its visibility, whether the view starts shown
    // or hidden.
    void viewsTickOnlyWhileOnScreen()
    {
        const CalendarEventInfo standup = meeting("Standup", at(0, 10, 45), at(0, 11, 0));
        QQuickItem *row = load("CalendarMediumRow {}", {{"info", value(standup)}});
        QVERIFY(row->property("ticking").toBool());
        row->setVisible(false);
        QVERIFY(!row->property("ticking").toBool());
        // Loaded hidden via the third argument, so it must start without ticking.
        QQuickItem *hidden = load("CalendarExpandedView {}", {{"focused", value(standup)}}, false);
        QVERIFY(!hidden->property("ticking").toBool());
        hidden->setVisible(true);
        QVERIFY(hidden->property("ticking").toBool());
    }

    // The join button's label, the card's title and its time line read at 4.5 : 1 or better on
    // whatever colour the calendar has: pastel (the calendar store's defaults), saturated, dark,
    // grey, white or black.
    void inksReadOnAnyCalendarColour_data()
    {
        QTest::addColumn<QColor>("color");
        // Each row is named by its hex colour, so a failure names the calendar colour.
        for (const char *name : {"#becedd", "#f0e5a8", "#d6e9c6", "#ffffff", "#000000", "#808080", "#767676",
                                 "#1a237e", "#0b3d91", "#3f51b5", "#f4511e", "#0b8043", "#e67c73", "#ffff00",
                                 "#ff0000", "#00ff00", "#0000ff", "#8e24aa", "#202020"})
            QTest::newRow(name) << QColor(QLatin1String(name));
        // A white at alpha 40 only reads as what it becomes over the black island, which over()
        // works out below.
        QTest::newRow("translucent") << QColor(255, 255, 255, 40);
        // An invalid colour leaves info.color unset, so the card uses its fallback colour.
        QTest::newRow("none (purple)") << QColor();
    }

    void inksReadOnAnyCalendarColour()
    {
        QFETCH(QColor, color);
        CalendarEventInfo info = meeting("Standup", at(0, 11, 0), at(0, 11, 30));
        info.joinURL = QUrl("https://zoom.us/j/1");
        info.provider = QStringLiteral("Zoom");
        if (color.isValid())
            info.color = color;
        QQuickItem *card = load("EventCard { width: 380 }", {{"info", value(info)}});
        QVERIFY(card);
        const auto colourOf = [](QQuickItem *item) { return item->property("color").value<QColor>(); };
        // What is drawn: each colour over what lies under it, down to the black island.
        const QColor island(Qt::black);
        // over() composites a colour onto what lies beneath it. Each ink is judged against the
        // fill it actually sits on: the label on the button, the button on the card, the card on
        // the black island.
        const QColor cardFill = ColorContrast::over(colourOf(card), island);
        QQuickItem *join = findItem(card, "joinButton");
        QVERIFY(join && join->isVisible());
        const QColor joinFill = ColorContrast::over(colourOf(join), cardFill);
        const QColor label = ColorContrast::over(colourOf(findItem(join, "label")), joinFill);
        const QColor title = ColorContrast::over(colourOf(findItem(card, "title")), cardFill);
        const QColor when = ColorContrast::over(colourOf(findItem(card, "when")), cardFill);
        // On failure the message prints the fill's and the ink's names.
        QVERIFY2(ColorContrast::ratio(label, joinFill) >= 4.5, qPrintable(joinFill.name() + " " + label.name()));
        QVERIFY2(ColorContrast::ratio(title, cardFill) >= 4.5, qPrintable(cardFill.name() + " " + title.name()));
        QVERIFY2(ColorContrast::ratio(when, cardFill) >= 4.5, qPrintable(cardFill.name() + " " + when.name()));

        // The medium row's button likewise, on the island itself.
        QQuickItem *row = load("CalendarMediumRow { width: 360; height: 40 }", {{"info", value(info)}});
        QQuickItem *rowJoin = findItem(row, "joinButton");
        // In the medium row the button sits directly on the island, with no card beneath it.
        const QColor rowFill = ColorContrast::over(colourOf(rowJoin), island);
        QVERIFY(ColorContrast::ratio(ColorContrast::over(colourOf(findItem(rowJoin, "label")), rowFill), rowFill) >= 4.5);
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
    }

    // A colour that already reads keeps its hue; one that does not moves only as far as needed.
    void readableInkKeepsTheColourWhereItCan()
    {
        const QColor black(Qt::black);
        // This pastel already reads on black, so it comes back unchanged.
        QCOMPARE(ColorContrast::readableOn(QColor("#becedd"), black), QColor("#becedd"));
        const QColor navy = ColorContrast::readableOn(QColor("#1a237e"), black);
        QVERIFY(ColorContrast::ratio(navy, black) >= 4.5);
        // The navy is lifted just past 4.5 : 1 and stays below 4.8, with blue still above red, so
        // its hue survives.
        QVERIFY(ColorContrast::ratio(navy, black) < 4.8);
        QVERIFY(navy.blue() > navy.red());
        // inkOn gives black on the light pastel and white on the dark navy.
        QCOMPARE(ColorContrast::inkOn(QColor("#becedd")), QColor(Qt::black));
        QCOMPARE(ColorContrast::inkOn(QColor("#1a237e")), QColor(Qt::white));
        // White on black is the maximum ratio of 21, checked to within 1e-9.
        QVERIFY(qAbs(ColorContrast::ratio(Qt::white, Qt::black) - 21.0) < 1e-9);
    }

    // A long title gives way on the empty day's card; " · Tomorrow" always shows whole.
    void theNextLineKeepsItsDay()
    {
        CalendarService service;
        const CalendarEventInfo next = meeting("Quarterly planning with the whole product organisation and guests",
                                               at(1, 9, 0), at(1, 10, 0));
        service.setUpcoming({next});
        QQuickItem *card = load("CalendarExpandedView { width: 300; height: 120 }",
                                {{"focused", value(next)}, {"service", QVariant::fromValue<QObject *>(&service)}});
        QVERIFY(card);
        QQuickItem *line = findItem(card, "nextLine");
        QVERIFY(line && line->isVisible());
        // The full next line keeps the whole title, even though its display truncates it.
        QCOMPARE(line->property("text").toString(), "Next: " + next.title + QStringLiteral(" \u00B7 Tomorrow"));
        QQuickItem *day = findItem(card, "nextDay");
        QVERIFY(day);
        QCOMPARE(day->property("text").toString(), QStringLiteral(" \u00B7 Tomorrow"));
        QVERIFY(findItem(card, "nextTitle")->property("truncated").toBool());
        // The day part ends within the line's width, allowing half a pixel for fractional layout.
        QVERIFY(day->x() + day->width() <= line->width() + 0.5);
        // The day part is never squeezed below its implicit width, so the title alone gives way.
        QVERIFY(day->width() >= day->implicitWidth());
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
    }

    // Each row hands a view wrong or missing data: a JS object, undefined, a string, an empty
    // object, a null service or a service of another kind.
    void viewsCopeWithMissingData_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::newRow("row, JS object") << QByteArray("CalendarMediumRow { info: ({ title: 3, joinURL: 'https://x.example' }) }");
        QTest::newRow("row, undefined") << QByteArray("CalendarMediumRow { info: undefined }");
        QTest::newRow("row, not an event") << QByteArray("CalendarMediumRow { info: 'meeting' }");
        QTest::newRow("card, empty") << QByteArray("CalendarExpandedView { focused: ({}); service: null }");
        QTest::newRow("card, undefined") << QByteArray("CalendarExpandedView { focused: undefined }");
        QTest::newRow("card, service of another kind") << QByteArray("CalendarExpandedView { service: Item {} }");
    }

    void viewsCopeWithMissingData()
    {
        QFETCH(QByteArray, qml);
        QQuickItem *view = load(qml);
        QVERIFY(view);
        // Processing pending events lets deferred work run, so any warnings it raises are
        // collected before the check.
        QCoreApplication::processEvents();
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
        // Not every view has a join button. When one exists, bad data must leave it hidden.
        if (QQuickItem *join = findItem(view, "joinButton"))
            QVERIFY(!join->isVisible());
    }
};

QTEST_MAIN(TestCalendarViews)
#include "tst_calendarviews.moc"
