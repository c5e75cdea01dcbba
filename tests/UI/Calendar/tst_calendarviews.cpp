#include "Core/StandardColors.h"
#include "Services/Calendar/CalendarService.h"
#include "UI/Calendar/CalendarViewRules.h"
#include "fakes/QmlViewHarness.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

constexpr auto findItem = &QmlViewHarness::findItem;

// The scene's clock: Tuesday 10 March 2026, 10:30 local time.
const QDateTime kNow(QDate(2026, 3, 10), QTime(10, 30));

QDateTime at(int dayOffset, int hour, int minute)
{
    return QDateTime(kNow.date().addDays(dayOffset), QTime(hour, minute));
}

QVariantMap meeting(const QString &title, const QDateTime &start, const QDateTime &end)
{
    return {{"title", title}, {"start", start}, {"end", end}};
}

// Stands in for the desktop's browser: records what would have been opened.
class UrlSink : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

int countItems(QQuickItem *item, const QString &name)
{
    int n = item->objectName() == name ? 1 : 0;
    for (QQuickItem *child : item->childItems())
        n += countItems(child, name);
    return n;
}

} // namespace

class TestCalendarViews : public QObject {
    Q_OBJECT

    std::unique_ptr<QmlViewHarness> m_view;
    UrlSink m_sink;

    QQuickItem *load(const QByteArray &qml, const QVariantMap &props = {})
    {
        return m_view->load("import QtQuick\nimport Vorel\n" + qml, props, QStringLiteral("calendar"));
    }

    QString textOf(QQuickItem *root, const char *name)
    {
        QQuickItem *item = findItem(root, QLatin1String(name));
        return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
    }

private Q_SLOTS:
    void initTestCase()
    {
        CalendarViewRules::setClock([] { return kNow; });
        for (const char *scheme : {"http", "https", "file", "javascript", "zoommtg", "data"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_sink, "open");
    }

    void cleanupTestCase()
    {
        for (const char *scheme : {"http", "https", "file", "javascript", "zoommtg", "data"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        CalendarViewRules::setClock({});
    }

    void init()
    {
        m_sink.opened.clear();
        m_view = std::make_unique<QmlViewHarness>(QSize(420, 200));
        QVERIFY(QTest::qWaitForWindowExposed(m_view->window()));
    }

    void cleanup()
    {
        m_view.reset();
    }

    void timeRange_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QString>("text");
        const QLocale german(QLocale::German, QLocale::Germany);
        QTest::newRow("24-hour locale") << german << at(0, 9, 5) << at(0, 9, 30) << QStringLiteral("09:05 \u2013 09:30");
        QTest::newRow("locale with seconds") << QLocale::c() << at(0, 9, 5) << at(0, 9, 30) << QStringLiteral("09:05 \u2013 09:30");
        QTest::newRow("past midnight") << german << at(0, 23, 30) << at(1, 0, 15) << QStringLiteral("23:30 \u2013 00:15");
        QTest::newRow("12-hour locale") << QLocale(QLocale::English, QLocale::UnitedStates) << at(0, 14, 0) << at(0, 15, 0)
                                        << QLocale(QLocale::English, QLocale::UnitedStates).toString(QTime(14, 0), QLocale::ShortFormat)
                + QStringLiteral(" \u2013 ") + QLocale(QLocale::English, QLocale::UnitedStates).toString(QTime(15, 0), QLocale::ShortFormat);
        QTest::newRow("other time zone shown in local time")
            << german << at(0, 9, 0).toUTC() << at(0, 10, 0).toOffsetFromUtc(5 * 3600) << QStringLiteral("09:00 \u2013 10:00");
        QTest::newRow("no start") << german << QDateTime() << at(0, 9, 30) << QString();
        QTest::newRow("no end") << german << at(0, 9, 0) << QDateTime() << QString();
    }

    void timeRange()
    {
        QFETCH(QLocale, locale);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(QString, text);
        QCOMPARE(CalendarViewRules::timeRange(start, end, locale), text);
    }

    void whenTextJoinsRangeAndCountdown()
    {
        const QLocale german(QLocale::German, QLocale::Germany);
        QCOMPARE(CalendarViewRules::whenText(meeting("Standup", at(0, 10, 45), at(0, 11, 0)), kNow, german),
                 QStringLiteral("10:45 \u2013 11:00 \u00B7 in 15m"));
        QCOMPARE(CalendarViewRules::whenText(meeting("Review", at(0, 10, 0), at(0, 11, 30)), kNow, german),
                 QStringLiteral("10:00 \u2013 11:30 \u00B7 1h left"));
        QCOMPARE(CalendarViewRules::whenText({}, kNow, german), QString());
        // Dates of the wrong type read as absent rather than as some parsed date.
        QCOMPARE(CalendarViewRules::whenText({{"start", "2026-03-10T10:45"}, {"end", 7}}, kNow, german), QString());
    }

    void eventColour_data()
    {
        QTest::addColumn<QVariantMap>("info");
        QTest::addColumn<QColor>("color");
        QTest::newRow("own colour") << QVariantMap{{"color", QColor(Qt::green)}} << QColor(Qt::green);
        QTest::newRow("colour name") << QVariantMap{{"color", "#336699"}} << QColor(0x33, 0x66, 0x99);
        QTest::newRow("absent") << QVariantMap{} << StandardColors::purple();
        QTest::newRow("invalid colour") << QVariantMap{{"color", QColor()}} << StandardColors::purple();
        QTest::newRow("not a colour") << QVariantMap{{"color", "no such colour"}} << StandardColors::purple();
        QTest::newRow("wrong type") << QVariantMap{{"color", 42}} << StandardColors::purple();
    }

    void eventColour()
    {
        QFETCH(QVariantMap, info);
        QFETCH(QColor, color);
        QCOMPARE(CalendarViewRules::eventColor(info), color);
    }

    void onlyWebLinksJoin_data()
    {
        QTest::addColumn<QVariant>("url");
        QTest::addColumn<bool>("joinable");
        QTest::newRow("https") << QVariant(QUrl("https://meet.example.org/abc-defg-hij")) << true;
        QTest::newRow("http") << QVariant(QUrl("http://example.com/j/123")) << true;
        QTest::newRow("upper-case scheme") << QVariant(QUrl("HTTPS://example.com/j/1")) << true;
        QTest::newRow("as a string") << QVariant(QStringLiteral("https://example.com/j/1")) << true;
        QTest::newRow("javascript") << QVariant(QUrl("javascript:alert(1)")) << false;
        QTest::newRow("javascript string") << QVariant(QStringLiteral("javascript:alert(1)")) << false;
        QTest::newRow("file") << QVariant(QUrl("file:///etc/passwd")) << false;
        QTest::newRow("app scheme") << QVariant(QUrl("zoommtg://zoom.us/join?confno=1")) << false;
        QTest::newRow("data") << QVariant(QUrl("data:text/html,<b>x</b>")) << false;
        QTest::newRow("no host") << QVariant(QUrl("https:///path")) << false;
        QTest::newRow("relative") << QVariant(QUrl("meet/abc")) << false;
        QTest::newRow("empty") << QVariant(QUrl()) << false;
        QTest::newRow("empty string") << QVariant(QString()) << false;
        QTest::newRow("wrong type") << QVariant(12) << false;
    }

    void onlyWebLinksJoin()
    {
        QFETCH(QVariant, url);
        QFETCH(bool, joinable);
        const QVariantMap info{{"title", "Sync"}, {"joinURL", url}};
        CalendarViewRules rules;
        QCOMPARE(rules.canJoin(info), joinable);
        QCOMPARE(rules.join(info), joinable);
        QCOMPARE(m_sink.opened.size(), joinable ? 1 : 0);
    }

    void joinLabel()
    {
        QCOMPARE(CalendarViewRules::joinLabel({{"provider", "Zoom"}}), QStringLiteral("Join Zoom"));
        QCOMPARE(CalendarViewRules::joinLabel({}), QStringLiteral("Join"));
        QCOMPARE(CalendarViewRules::joinLabel({{"provider", "  "}}), QStringLiteral("Join"));
    }

    void listedMeetings()
    {
        const QVariantMap focused = meeting("Standup", at(0, 10, 45), at(0, 11, 0));
        const QVariantMap sinceYesterday = meeting("Offsite", at(-1, 9, 0), at(0, 18, 0));
        const QVariantMap lunch = meeting("Lunch", at(0, 12, 0), at(0, 13, 0));
        const QVariantMap late = meeting("Late call", at(0, 17, 0), at(0, 18, 0));
        const QVariantMap tomorrow = meeting("Planning", at(1, 9, 0), at(1, 10, 0));
        const QVariantMap noDates{{"title", "Broken"}};

        // The focused meeting stands above the list; at most two others follow, in order.
        QCOMPARE(CalendarViewRules::listedMeetings({focused, sinceYesterday, lunch, late}, focused, kNow),
                 (QVariantList{sinceYesterday, lunch}));
        // Tomorrow's meetings, entries without dates and entries that are no map are left out.
        QCOMPARE(CalendarViewRules::listedMeetings({noDates, QVariant(5), tomorrow, late}, focused, kNow),
                 (QVariantList{late}));
        QCOMPARE(CalendarViewRules::listedMeetings({focused}, focused, kNow), QVariantList());
        CalendarViewRules rules;
        QCOMPARE(rules.listedMeetingsOf(QVariant(4), focused), QVariantList());
        QCOMPARE(rules.listedMeetingsOf(QVariant(QStringLiteral("Lunch")), focused), QVariantList());
        // A focused meeting that is not in the list hides nothing.
        QCOMPARE(CalendarViewRules::listedMeetings({lunch}, {}, kNow), (QVariantList{lunch}));
    }

    void serviceListsItsMeetingsAsPayloadMaps()
    {
        CalendarService service;
        QSignalSpy changed(&service, &CalendarService::upcomingChanged);
        CalendarEventInfo withLink{QStringLiteral("Sync"), at(0, 11, 0), at(0, 11, 30),
                                   QUrl("https://example.com/j/1"), QStringLiteral("Zoom"), QColor(Qt::red)};
        CalendarEventInfo plain{QStringLiteral("Focus time"), at(0, 14, 0), at(0, 15, 0), {}, {}, {}};
        service.setUpcoming({withLink, plain});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(service.upcomingCount(), 2);

        const QVariantList list = service.property("upcomingList").toList();
        QCOMPARE(list.size(), 2);
        const QVariantMap first = list.at(0).toMap();
        QCOMPARE(first.value("title").toString(), QStringLiteral("Sync"));
        QCOMPARE(first.value("start").toDateTime(), at(0, 11, 0));
        QCOMPARE(first.value("joinURL").toUrl(), QUrl("https://example.com/j/1"));
        QCOMPARE(first.value("color").value<QColor>(), QColor(Qt::red));
        const QVariantMap second = list.at(1).toMap();
        QVERIFY(!second.contains("joinURL"));
        QVERIFY(!second.contains("color"));
        QCOMPARE(CalendarViewRules::fromMap(first), withLink);
    }

    void mediumRow()
    {
        QVariantMap info = meeting("Design review with a title far too long to fit into the medium row of the island",
                                   at(0, 10, 45), at(0, 11, 15));
        info.insert("joinURL", QUrl("https://meet.example.org/abc"));
        info.insert("provider", "Meet");
        info.insert("color", QColor(Qt::cyan));
        QQuickItem *row = load("CalendarMediumRow { width: 360; height: 40 }", {{"info", info}});
        QVERIFY(row);
        QCOMPARE(findItem(row, "colorBar")->property("color").value<QColor>(), QColor(Qt::cyan));
        QVERIFY(findItem(row, "title")->property("truncated").toBool());
        QCOMPARE(textOf(row, "when"), CalendarViewRules::whenText(info, kNow, QLocale()));
        QQuickItem *join = findItem(row, "joinButton");
        QVERIFY(join->isVisible());

        // The click goes through the rules' check to the desktop's handler.
        QTest::mouseClick(m_view->window(), Qt::LeftButton, {},
                          join->mapToScene(QPointF(join->width() / 2, join->height() / 2)).toPoint());
        QCOMPARE(m_sink.opened, (QList<QUrl>{QUrl("https://meet.example.org/abc")}));

        // No colour, and a link that is no web link: the default colour and no button.
        info.remove("color");
        info.insert("joinURL", QUrl("javascript:alert(1)"));
        row->setProperty("info", info);
        QCOMPARE(findItem(row, "colorBar")->property("color").value<QColor>(), StandardColors::purple());
        QVERIFY(!findItem(row, "joinButton")->isVisible());
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
    }

    void expandedCard()
    {
        CalendarService service;
        const QVariantMap focused = meeting("Standup", at(0, 10, 45), at(0, 11, 0));
        service.setUpcoming({CalendarViewRules::fromMap(focused),
                             CalendarViewRules::fromMap(meeting("Lunch", at(0, 12, 0), at(0, 13, 0)))});
        QQuickItem *card = load("CalendarExpandedView { width: 390; height: 120 }",
                                {{"focused", focused}, {"service", QVariant::fromValue<QObject *>(&service)}});
        QVERIFY(card);
        QCOMPARE(textOf(card, "title"), QStringLiteral("Standup"));
        QVERIFY(!findItem(card, "joinButton")->isVisible());
        QCOMPARE(countItems(card, "listedMeeting"), 1);
        QVERIFY(!findItem(card, "nothingElse")->isVisible());

        // The card follows the service's list.
        service.setUpcoming({CalendarViewRules::fromMap(focused)});
        QTRY_COMPARE(countItems(card, "listedMeeting"), 0);
        QVERIFY(findItem(card, "nothingElse")->isVisible());
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
    }

    void viewsCopeWithMissingData_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::newRow("row, empty map") << QByteArray("CalendarMediumRow { info: ({}) }");
        QTest::newRow("row, undefined") << QByteArray("CalendarMediumRow { info: undefined }");
        QTest::newRow("row, wrong types") << QByteArray("CalendarMediumRow { info: ({ title: 3, start: 'soon', joinURL: 7, color: [] }) }");
        QTest::newRow("row, not a map") << QByteArray("CalendarMediumRow { info: 'meeting' }");
        QTest::newRow("card, empty") << QByteArray("CalendarExpandedView { focused: ({}); service: null }");
        QTest::newRow("card, undefined") << QByteArray("CalendarExpandedView { focused: undefined }");
        QTest::newRow("card, service of another kind") << QByteArray("CalendarExpandedView { service: Item {} }");
    }

    void viewsCopeWithMissingData()
    {
        QFETCH(QByteArray, qml);
        QQuickItem *view = load(qml);
        QVERIFY(view);
        QCoreApplication::processEvents();
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
        if (QQuickItem *join = findItem(view, "joinButton"))
            QVERIFY(!join->isVisible());
    }
};

QTEST_MAIN(TestCalendarViews)
#include "tst_calendarviews.moc"
