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

CalendarEventInfo meeting(const QString &title, const QDateTime &start, const QDateTime &end)
{
    return {title, start, end, {}, {}, {}};
}

QVariant value(const CalendarEventInfo &event)
{
    return QVariant::fromValue(event);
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
        QCOMPARE(CalendarViewRules::whenText(meeting("Open", at(0, 10, 45), QDateTime()), kNow, german), QString());
    }

    void eventColour_data()
    {
        QTest::addColumn<QVariant>("info");
        QTest::addColumn<QColor>("color");
        CalendarEventInfo green;
        green.color = QColor(Qt::green);
        CalendarEventInfo invalid;
        invalid.color = QColor();
        QTest::newRow("own colour") << value(green) << QColor(Qt::green);
        QTest::newRow("absent") << value(CalendarEventInfo{}) << StandardColors::purple();
        QTest::newRow("invalid colour") << value(invalid) << StandardColors::purple();
        QTest::newRow("not an event") << QVariant(QVariantMap{{"color", QColor(Qt::green)}}) << StandardColors::purple();
    }

    void eventColour()
    {
        QFETCH(QVariant, info);
        QFETCH(QColor, color);
        QCOMPARE(CalendarViewRules().eventColorOf(info), color);
    }

    void onlyWebLinksJoin_data()
    {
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
        QTest::newRow("relative") << QUrl("meet/abc") << false;
        QTest::newRow("empty") << QUrl() << false;
    }

    void onlyWebLinksJoin()
    {
        QFETCH(QUrl, url);
        QFETCH(bool, joinable);
        CalendarEventInfo event = meeting("Sync", at(0, 11, 0), at(0, 11, 30));
        event.joinURL = url;
        const QVariant info = value(event);
        CalendarViewRules rules;
        QCOMPARE(rules.canJoin(info), joinable);
        QCOMPARE(rules.join(info), joinable);
        QCOMPARE(m_sink.opened.size(), joinable ? 1 : 0);
    }

    void joinLabel()
    {
        CalendarEventInfo event;
        event.provider = QStringLiteral("Zoom");
        QCOMPARE(CalendarViewRules::joinLabel(event), QStringLiteral("Join Zoom"));
        QCOMPARE(CalendarViewRules::joinLabel({}), QStringLiteral("Join"));
        event.provider = QStringLiteral("  ");
        QCOMPARE(CalendarViewRules::joinLabel(event), QStringLiteral("Join"));
    }

    void listedMeetings()
    {
        using Events = QList<CalendarEventInfo>;
        const CalendarEventInfo focused = meeting("Standup", at(0, 10, 45), at(0, 11, 0));
        const CalendarEventInfo sinceYesterday = meeting("Offsite", at(-1, 9, 0), at(0, 18, 0));
        const CalendarEventInfo lunch = meeting("Lunch", at(0, 12, 0), at(0, 13, 0));
        const CalendarEventInfo late = meeting("Late call", at(0, 17, 0), at(0, 18, 0));
        const CalendarEventInfo tomorrow = meeting("Planning", at(1, 9, 0), at(1, 10, 0));
        const CalendarEventInfo noDates = meeting("Broken", {}, {});

        // The focused meeting stands above the list; at most two others follow, in order.
        QCOMPARE(CalendarViewRules::listedMeetings({focused, sinceYesterday, lunch, late}, focused, kNow),
                 (Events{sinceYesterday, lunch}));
        // Tomorrow's meetings and entries without dates are left out.
        QCOMPARE(CalendarViewRules::listedMeetings({noDates, tomorrow, late}, focused, kNow), (Events{late}));
        QCOMPARE(CalendarViewRules::listedMeetings({focused}, focused, kNow), Events());
        CalendarViewRules rules;
        QCOMPARE(rules.listedMeetingsOf(QVariant(4), value(focused)), QVariantList());
        QCOMPARE(rules.listedMeetingsOf(QVariant(QStringLiteral("Lunch")), value(focused)), QVariantList());
        // Entries that are no event are left out of a list from QML.
        QCOMPARE(rules.listedMeetingsOf(QVariantList{QVariant(5), value(lunch)}, value(focused)).size(), 1);
        // A focused meeting that is not in the list hides nothing.
        QCOMPARE(CalendarViewRules::listedMeetings({lunch}, {}, kNow), (Events{lunch}));
    }

    void serviceListsItsMeetingsAsRecords()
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
        QCOMPARE(list.at(0).value<CalendarEventInfo>(), withLink);
        QCOMPARE(list.at(1).value<CalendarEventInfo>(), plain);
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
        QVERIFY(findItem(row, "title")->property("truncated").toBool());
        QCOMPARE(textOf(row, "when"), CalendarViewRules::whenText(info, kNow, QLocale()));
        QQuickItem *join = findItem(row, "joinButton");
        QVERIFY(join->isVisible());

        // The click goes through the rules' check to the desktop's handler.
        QTest::mouseClick(m_view->window(), Qt::LeftButton, {},
                          join->mapToScene(QPointF(join->width() / 2, join->height() / 2)).toPoint());
        QCOMPARE(m_sink.opened, (QList<QUrl>{QUrl("https://meet.example.org/abc")}));

        // No colour, and a link that is no web link: the default colour and no button.
        info.color.reset();
        info.joinURL = QUrl("javascript:alert(1)");
        row->setProperty("info", value(info));
        QCOMPARE(findItem(row, "colorBar")->property("color").value<QColor>(), StandardColors::purple());
        QVERIFY(!findItem(row, "joinButton")->isVisible());
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
    }

    void expandedCard()
    {
        CalendarService service;
        const CalendarEventInfo focused = meeting("Standup", at(0, 10, 45), at(0, 11, 0));
        service.setUpcoming({focused, meeting("Lunch", at(0, 12, 0), at(0, 13, 0))});
        QQuickItem *card = load("CalendarExpandedView { width: 390; height: 120 }",
                                {{"focused", value(focused)}, {"service", QVariant::fromValue<QObject *>(&service)}});
        QVERIFY(card);
        QCOMPARE(textOf(card, "title"), QStringLiteral("Standup"));
        QVERIFY(!findItem(card, "joinButton")->isVisible());
        QCOMPARE(countItems(card, "listedMeeting"), 1);
        QVERIFY(!findItem(card, "nothingElse")->isVisible());

        // The card follows the service's list.
        service.setUpcoming({focused});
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
