/*
 * Checks that the weather rules turn a forecast payload into display strings, and that the QML
 * weather views show those strings or a placeholder. The pure-rule tests call WeatherViewRules
 * directly with a fixture forecast, locales and time zones, including malformed payloads. The view
 * tests load each component into a fresh QmlViewHarness, pass `info` (and sometimes `service`) as
 * properties, and then change them with setProperty. A view test passes only if no QML warnings
 * were collected. StatusSource lets a test drive the status that the placeholder reads.
 */
#include "Activities/ActivityPayload.h"
#include "Core/StandardColors.h"
#include "Services/Weather/OpenMeteoReplies.h"
#include "UI/Weather/WeatherViewRules.h"
#include "fakes/QmlViewHarness.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// The dash the rules return where a figure can't be shown; the tests compare NaN, infinite or
// missing values against it.
const QString kDash = QStringLiteral("\u2014");
// US labels hours in the 12-hour form ("2 PM") and UK in the 24-hour form ("15", "06"), so these
// two locales cover both label styles.
const QLocale kUS(QLocale::English, QLocale::UnitedStates);
const QLocale kUK(QLocale::English, QLocale::UnitedKingdom);

// An afternoon in Oslo, as the weather service would post it.
WeatherInfo oslo()
{
    // The figures make rounding visible: 72.4 reads "72", apparent 68.5 reads "69", wind 11.6
    // reads "12 mph", high 75.2 reads "75°" and low 58.9 reads "59°".
    WeatherInfo w;
    w.place = QStringLiteral("Oslo");
    w.temperature = 72.4;
    w.apparent = 68.5;
    w.code = 2;
    w.isDay = true;
    w.humidity = 64;
    w.wind = 11.6;
    w.high = 75.2;
    w.low = 58.9;
    w.precipitationChance = 30;
    w.unit = QStringLiteral("°F");
    w.windUnit = QStringLiteral("mph");
    w.timeZone = QTimeZone("Europe/Oslo");
    // Eight hours are posted from 12:00 UTC with temperature 70+i and a chance of 61 on odd hours.
    // That is more than the cells shown, and index 1 (13:00 UTC, 15:00 in Oslo) presents rain.
    const QDateTime first(QDate(2026, 6, 1), QTime(12, 0), QTimeZone::utc());
    for (int i = 0; i < 8; ++i)
        w.hourly.append({first.addSecs(3600 * i), 70.0 + i, i % 2 ? 61 : 0, 10, i < 6});
    // Monday 1 June 2026 and the four days after it, midnight in Oslo.
    const QDateTime monday(QDate(2026, 6, 1), QTime(0, 0), w.timeZone);
    // Highs fall by one a day and only day index 2 carries the 61 chance, so the first day after
    // today reads "74°" and the next one shows rain.
    for (int d = 0; d < 5; ++d)
        w.daily.append({monday.addDays(d), d == 2 ? 61 : 0, 75.2 - d, 58.9});
    return w;
}

// A nullopt gives a payload that has no forecast, which is different from an empty QVariant; both
// cases are exercised.
QVariant payload(const std::optional<WeatherInfo> &info)
{
    return QVariant::fromValue(WeatherPayload{info});
}

QVariantMap present(const QVariant &info, const QLocale &locale = kUS)
{
    // Unwraps with PayloadValue::recordOf, so a string, a map or an empty variant passed here
    // takes the same path as a payload, and the malformed rows test that path.
    return WeatherViewRules::present(PayloadValue::recordOf<WeatherPayload>(info), locale);
}

// Stands in for the weather service: the two status properties the placeholder reads.
class StatusSource : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString statusName MEMBER m_name NOTIFY statusChanged)
    Q_PROPERTY(QString statusMessage MEMBER m_message NOTIFY statusChanged)
public:
    // Both fields are assigned before a single emit, because both properties share that notify
    // signal; a binding never sees a new name with a stale message.
    void set(const QString &name, const QString &message)
    {
        m_name = name;
        m_message = message;
        Q_EMIT statusChanged();
    }
Q_SIGNALS:
    void statusChanged();

private:
    // Starts as "idle", which the placeholder shows as the plain "Weather" title before any set().
    QString m_name = QStringLiteral("idle");
    QString m_message;
};

// Repeated items are not QObject children of the view: search the visual tree.
constexpr auto itemsNamed = &QmlViewHarness::itemsNamed;

} // namespace

class TestWeatherViews : public QObject {
    Q_OBJECT

    std::unique_ptr<QmlViewHarness> m_view;

    QQuickItem *load(const QByteArray &qml, const QVariantMap &props)
    {
        // Prepends the module import so tests pass only the component body; a failed load yields a
        // null root, which every caller checks with QVERIFY.
        return m_view->load("import Vorel\n" + qml, props, QStringLiteral("weather"));
    }

    static QString textOf(QQuickItem *root, const char *name)
    {
        auto *item = root->findChild<QQuickItem *>(QLatin1String(name));
        // A missing item yields a marker naming the object, so a failed comparison shows which
        // item wasn't found instead of an empty string.
        return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
    }

    static bool shows(QQuickItem *root, const char *name)
    {
        auto *item = root->findChild<QQuickItem *>(QLatin1String(name));
        // An item that doesn't exist counts as not shown, so negative checks pass whether the item
        // is hidden or was never created.
        return item && item->isVisible();
    }

private Q_SLOTS:
    void init()
    {
        // Each test gets its own 440x200 window and waits until it is exposed before loading
        // anything.
        m_view = std::make_unique<QmlViewHarness>(QSize(440, 200));
        QVERIFY(QTest::qWaitForWindowExposed(m_view->window()));
    }

    void cleanup()
    {
        // Destroying the harness keeps one test's collected warnings and items out of the next
        // test.
        m_view.reset();
    }

    void wholeNumbers_data()
    {
        // The rows pin rounding half away from zero: 21.5 gives "22" and -0.5 gives "-1", while
        // -0.4 must give "0", not "-0". NaN, infinity and 1e300 give the dash.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("half rounds up") << 21.5 << "22";
        QTest::newRow("negative half rounds away from zero") << -0.5 << "-1";
        QTest::newRow("below half") << 2.4 << "2";
        QTest::newRow("small negative is no negative zero") << -0.4 << "0";
        QTest::newRow("NaN") << std::nan("") << kDash;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << kDash;
        QTest::newRow("beyond any whole number") << 1e300 << kDash;
    }

    void wholeNumbers()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(WeatherViewRules::wholeNumber(value), text);
        // degrees is the whole number with a degree sign appended, except that the dash is
        // returned without one.
        QCOMPARE(WeatherViewRules::degrees(value), text == kDash ? kDash : text + QStringLiteral("°"));
    }

    void forecastPresentation()
    {
        const QVariantMap shown = present(payload(oslo()));
        QCOMPARE(shown.value("hasForecast").toBool(), true);
        // The test expects code 2 by day to present as cloud.sun.fill and "Partly cloudy", joined
        // to the place by a middle dot.
        QCOMPARE(shown.value("symbol").toString(), QStringLiteral("cloud.sun.fill"));
        QCOMPARE(shown.value("temperature").toString(), QStringLiteral("72"));
        QCOMPARE(shown.value("temperatureWithUnit").toString(), QStringLiteral("72°F"));
        QCOMPARE(shown.value("subtitle").toString(), QStringLiteral("Partly cloudy \u00B7 Oslo"));
        QCOMPARE(shown.value("feels").toString(), QStringLiteral("Partly cloudy \u00B7 Feels 69°"));
        QCOMPARE(shown.value("high").toString(), QStringLiteral("75°"));
        QCOMPARE(shown.value("low").toString(), QStringLiteral("59°"));
        QCOMPARE(shown.value("humidity").toString(), QStringLiteral("64%"));
        QCOMPARE(shown.value("wind").toString(), QStringLiteral("12 mph"));
        QCOMPARE(shown.value("precipitation").toString(), QStringLiteral("30%"));

        // Six hours at most, each at the place's own hour (Oslo is two hours ahead in June).
        const QVariantList hours = shown.value("hours").toList();
        // Only the first kHourCells of the eight posted hours are presented.
        QCOMPARE(hours.size(), WeatherViewRules::kHourCells);
        // 12:00 UTC is 14:00 in Oslo under summer time, which the US locale shows as "2 PM"; the
        // UK locale labels the second hour "15".
        QCOMPARE(hours.first().toMap().value("label").toString(), QStringLiteral("2 PM"));
        QCOMPARE(hours.first().toMap().value("temperature").toString(), QStringLiteral("70°"));
        QCOMPARE(hours.at(1).toMap().value("symbol").toString(), QStringLiteral("cloud.rain.fill"));
        QCOMPARE(present(payload(oslo()), kUK).value("hours").toList().at(1).toMap().value("label").toString(),
                 QStringLiteral("15"));
    }

    void precipitationShowsFromOnePercent_data()
    {
        QTest::addColumn<qint64>("chance");
        QTest::addColumn<bool>("shown");
        // Zero hides the precipitation figure, and any positive chance up to 100 shows it.
        QTest::newRow("0") << qint64(0) << false;
        QTest::newRow("1") << qint64(1) << true;
        QTest::newRow("100") << qint64(100) << true;
    }

    void precipitationShowsFromOnePercent()
    {
        QFETCH(qint64, chance);
        QFETCH(bool, shown);
        WeatherInfo w = oslo();
        w.precipitationChance = chance;
        QCOMPARE(present(payload(w)).value("showsPrecipitation").toBool(), shown);
    }

    void hourLabelsFollowThePlace_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("label");
        // 06:00 UTC on 10 March is 15:00 in Tokyo (UTC+9), shown as "3 PM" for US and "15" for UK;
        // in UTC the UK form keeps its leading zero, "06".
        QTest::newRow("nine hours ahead, US") << "Asia/Tokyo" << kUS << "3 PM";
        QTest::newRow("nine hours ahead, UK") << "Asia/Tokyo" << kUK << "15";
        QTest::newRow("UTC, UK keeps two digits") << "UTC" << kUK << "06";
        // QTimeZone doesn't know this name, so the zone is invalid, and hourLabel is expected to
        // read it as UTC: "6 AM".
        QTest::newRow("unknown zone reads as UTC") << "Nowhere/Atlantis" << kUS << "6 AM";
    }

    void hourLabelsFollowThePlace()
    {
        QFETCH(QString, zone);
        QFETCH(QLocale, locale);
        QFETCH(QString, label);
        const QDateTime sixUtc(QDate(2026, 3, 10), QTime(6, 0), QTimeZone::utc());
        QCOMPARE(WeatherViewRules::hourLabel(sixUtc, QTimeZone(zone.toUtf8()), locale), label);
    }

    // Offsets past QTimeZone's own ±14 h zones still label the place's hour and day.
    void labelsInAZoneFifteenHoursAhead()
    {
        // With a +15 h zone, 11:00 UTC falls at 02:00 on the next day, so the hour reads "02" and
        // the day "WED", while the same moment in UTC is still "TUE".
        const QTimeZone zone = OpenMeteoReplies::zoneForOffset(15 * 3600);
        const QDateTime elevenUtc(QDate(2026, 3, 10), QTime(11, 0), QTimeZone::utc());
        QCOMPARE(WeatherViewRules::hourLabel(elevenUtc, zone, kUK), QStringLiteral("02"));
        QCOMPARE(WeatherViewRules::dayLabel(elevenUtc, zone, kUK), QStringLiteral("WED"));
        QCOMPARE(WeatherViewRules::dayLabel(elevenUtc, QTimeZone::utc(), kUS), QStringLiteral("TUE"));
        // An invalid date gives the dash rather than a day name.
        QCOMPARE(WeatherViewRules::dayLabel(QDateTime(), zone, kUS), kDash);
    }

    void placeholderFollowsTheStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        const QString getting = QStringLiteral("Getting your forecast\u2026");
        // Every status without its own case, including an unrecognised one, falls back to the
        // "Weather" title and "Getting your forecast…".
        for (const char *name : {"idle", "locating", "loading", "ready", "unknown"})
            QTest::newRow(name) << name << "" << "location.fill" << "Weather" << getting;
        QTest::newRow("needsLocation") << "needsLocation" << "" << "location.slash.fill" << "Location off"
                                       << "Set a city in Settings \u25B8 Weather";
        // For "failed" the service's message becomes the title, whatever it says, with "Retrying
        // shortly" beneath it.
        const QString notFound = WeatherService::notFoundMessage(QStringLiteral("Atlantis"));
        QTest::newRow("city not found") << "failed" << notFound << "exclamationmark.triangle.fill" << notFound
                                        << "Retrying shortly";
        QTest::newRow("unavailable") << "failed" << "Weather unavailable" << "exclamationmark.triangle.fill"
                                     << "Weather unavailable" << "Retrying shortly";
    }

    void placeholderFollowsTheStatus()
    {
        QFETCH(QString, status);
        QFETCH(QString, message);
        QFETCH(QString, symbol);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        const QVariantMap shown = WeatherViewRules().placeholderOf(status, message);
        QCOMPARE(shown.value("placeholderSymbol").toString(), symbol);
        QCOMPARE(shown.value("placeholderTitle").toString(), title);
        QCOMPARE(shown.value("placeholderSubtitle").toString(), subtitle);
        // Every status uses the same orange placeholder colour.
        QCOMPARE(shown.value("placeholderColor").value<QColor>(), StandardColors::orange());
    }

    void daysAfterTheFirst()
    {
        WeatherInfo w = oslo();
        // The first daily entry is today and is left out, leaving four days from Tuesday; 1 June
        // 2026 is a Monday.
        QVariantList days = present(payload(w), kUK).value("days").toList();
        QCOMPARE(days.size(), 4);
        QCOMPARE(days.first().toMap().value("label").toString(), QStringLiteral("TUE"));
        QCOMPARE(days.first().toMap().value("high").toString(), QStringLiteral("74°"));
        QCOMPARE(days.at(1).toMap().value("symbol").toString(), QStringLiteral("cloud.rain.fill"));
        QCOMPARE(days.last().toMap().value("label").toString(), QStringLiteral("FRI"));
        // With one day or none there is nothing after today, so the list is empty in both cases.
        w.daily = w.daily.mid(0, 1);
        QVERIFY(present(payload(w), kUK).value("days").toList().isEmpty());
        w.daily = w.daily.mid(0, 0);
        QVERIFY(present(payload(w), kUK).value("days").toList().isEmpty());
    }

    // Whatever arrives in place of the payload, the views get a placeholder or dashes.
    void malformedPayloads_data()
    {
        QTest::addColumn<QVariant>("info");
        QTest::addColumn<bool>("hasForecast");
        // Only a WeatherPayload counts as a forecast: a string, or a map that merely carries a
        // hasForecast key, still reads as no forecast.
        QTest::newRow("undefined") << QVariant() << false;
        QTest::newRow("not a payload") << QVariant(QStringLiteral("sunny")) << false;
        QTest::newRow("a map") << QVariant(QVariantMap{{"hasForecast", true}}) << false;
        QTest::newRow("no forecast") << payload(std::nullopt) << false;
        // The empty place, NaN temperature and high, and code -1 still make a forecast. Each
        // figure must then degrade: cloud.fill, dashes, no hours and no precipitation.
        WeatherInfo odd;
        odd.place.clear();
        odd.temperature = std::nan("");
        odd.code = -1;
        odd.high = std::nan("");
        QTest::newRow("forecast with figures that cannot be shown") << payload(odd) << true;
    }

    void malformedPayloads()
    {
        QFETCH(QVariant, info);
        QFETCH(bool, hasForecast);
        const QVariantMap shown = present(info);
        QCOMPARE(shown.value("hasForecast").toBool(), hasForecast);
        // The placeholder fields are filled even when a forecast is present, so a view switching
        // between the two never reads a missing key.
        QCOMPARE(shown.value("placeholderTitle").toString(), QStringLiteral("Weather"));
        QCOMPARE(shown.value("placeholderSubtitle").toString(), QStringLiteral("Getting your forecast\u2026"));
        if (!hasForecast)
            return;
        QCOMPARE(shown.value("symbol").toString(), QStringLiteral("cloud.fill"));
        QCOMPARE(shown.value("temperatureWithUnit").toString(), kDash);
        QCOMPARE(shown.value("high").toString(), kDash);
        QCOMPARE(shown.value("subtitle").toString(), kDash);
        QCOMPARE(shown.value("hours").toList().size(), 0);
        QVERIFY(!shown.value("showsPrecipitation").toBool());
    }

    void mediumRow()
    {
        QQuickItem *row = load("WeatherMediumRow { width: 340; height: 40 }\n", {{"info", payload(oslo())}});
        QVERIFY(row);
        QVERIFY(shows(row, "forecast"));
        QVERIFY(!shows(row, "placeholder"));
        QCOMPARE(textOf(row, "temperature"), QStringLiteral("72°F"));
        QCOMPARE(textOf(row, "subtitle"), QStringLiteral("Partly cloudy \u00B7 Oslo"));
        QCOMPARE(textOf(row, "high"), QStringLiteral("75°"));
        // The texts keep the row's spacing, a spacer of at least 6 and the spacing again (26)
        // from the high and low.
        QQuickItem *lines = row->findChild<QQuickItem *>(QStringLiteral("subtitle"))->parentItem();
        QQuickItem *highLow = row->findChild<QQuickItem *>(QStringLiteral("highLow"));
        // The gap runs from the right edge of the text column (the subtitle's parent) to the left
        // edge of highLow.
        QCOMPARE(highLow->x() - (lines->x() + lines->width()), 26.0);

        // An empty forecast and then an undefined info must both show the placeholder without a
        // single QML warning.
        row->setProperty("info", payload(std::nullopt));
        QVERIFY(!shows(row, "forecast"));
        QVERIFY(shows(row, "placeholder"));
        QCOMPARE(textOf(row, "placeholderTitle"), QStringLiteral("Weather"));

        row->setProperty("info", QVariant());
        QVERIFY(shows(row, "placeholder"));
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join(u'\n')));
    }

    // The island hands the views payloads held in script objects on the way ({ key, inner }).
    void payloadsHeldInScriptObjects()
    {
        // The binding passes the payload through a script object literal and reads it back, and
        // the view must still recognise it; an unset source gives null.
        QQuickItem *card = load("WeatherExpandedView {\n"
                                "    property var source\n"
                                "    info: source ? ({ inner: { payload: source } }).inner.payload : null\n"
                                "}\n",
                                {{"source", payload(oslo())}});
        QVERIFY(card);
        QCOMPARE(textOf(card, "temperature"), QStringLiteral("72"));
        // Repeated cells are found by searching the visual tree and may appear after loading, so
        // the count is polled.
        QTRY_COMPARE(itemsNamed(card, QStringLiteral("hourCell")).size(), 6);
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join(u'\n')));
    }

    void expandedView()
    {
        QQuickItem *card = load("WeatherExpandedView { width: 400; height: 130 }\n", {{"info", payload(oslo())}});
        QVERIFY(card);
        QCOMPARE(textOf(card, "temperature"), QStringLiteral("72"));
        QCOMPARE(textOf(card, "unit"), QStringLiteral("°F"));
        QCOMPARE(textOf(card, "feels"), QStringLiteral("Partly cloudy \u00B7 Feels 69°"));
        QVERIFY(shows(card, "hours"));
        QTRY_COMPARE(itemsNamed(card, QStringLiteral("hourCell")).size(), 6);
        QVERIFY(shows(card, "days"));
        QTRY_COMPARE(itemsNamed(card, QStringLiteral("dayTile")).size(), 4);
        // The place is in the card's header already: no line of its own.
        QVERIFY(!card->findChild<QQuickItem *>(QStringLiteral("place")));
        // The card must fit the island's weather box (130, and 31 more with the days).
        QVERIFY2(card->implicitHeight() <= 161, qPrintable(QString::number(card->implicitHeight())));

        // With no hours and a zero chance, both the hour strip and the precipitation figure hide;
        // with only today's entry, the days strip hides.
        WeatherInfo noHours = oslo();
        noHours.hourly.clear();
        noHours.precipitationChance = 0;
        card->setProperty("info", payload(noHours));
        QVERIFY(!shows(card, "hours"));
        QVERIFY(!shows(card, "precipitation"));

        WeatherInfo today = oslo();
        today.daily = today.daily.mid(0, 1);
        card->setProperty("info", payload(today));
        QVERIFY(!shows(card, "days"));

        card->setProperty("info", QVariant());
        QVERIFY(shows(card, "placeholder"));
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join(u'\n')));
    }

    // The placeholder reads the weather service's status as it changes.
    void placeholderObservesTheService()
    {
        // The source outlives the row for the whole test; each set() must update the placeholder
        // at once, which the plain QCOMPAREs with no polling check.
        StatusSource source;
        QQuickItem *row = load("WeatherMediumRow { width: 340; height: 40 }\n",
                               {{"info", payload(std::nullopt)}, {"service", QVariant::fromValue<QObject *>(&source)}});
        QVERIFY(row);
        QCOMPARE(textOf(row, "placeholderTitle"), QStringLiteral("Weather"));
        source.set(QStringLiteral("needsLocation"), QString());
        QCOMPARE(textOf(row, "placeholderTitle"), QStringLiteral("Location off"));
        QCOMPARE(textOf(row, "placeholderSubtitle"), QStringLiteral("Set a city in Settings \u25B8 Weather"));
        source.set(QStringLiteral("failed"), QStringLiteral("Weather unavailable"));
        QCOMPARE(textOf(row, "placeholderTitle"), QStringLiteral("Weather unavailable"));
        QCOMPARE(textOf(row, "placeholderSubtitle"), QStringLiteral("Retrying shortly"));
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join(u'\n')));
    }
};

// A full GUI application main, because the view tests open and render a window.
QTEST_MAIN(TestWeatherViews)
#include "tst_weatherviews.moc"
