/*
 * Tests the forecast and geocoding decoders and the two request builders against a stored reply
 * fixture and small edited copies of it. The helpers load the fixture as a JSON object, change or
 * remove one key in the root or in one block, and serialise it again, so each case differs from a
 * reply known to decode by exactly one value. built() runs decodeForecast and then buildInfo with
 * a fixed place and clock. Data-driven slots pair a body or input with the expected outcome, which
 * pins down which keys are required, which may be missing or null, and how bad input is rejected.
 */
#include "Services/Weather/OpenMeteoReplies.h"
#include "Services/Weather/OpenMeteoRequests.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUrlQuery>

using namespace OpenMeteoReplies;

namespace {

// The directory comes from a build-time macro joined to the literal by string concatenation; the
// trailing slash lets fixture names be appended directly.
const QString kFixtures = QStringLiteral(VOREL_FIXTURES_DIR "/weather/");
// The fixture's current hour: 2026-01-01 12:00 UTC; its hours start at 10:00.
const QDateTime kNow = QDateTime(QDate(2026, 1, 1), QTime(12, 0), QTimeZone::utc());

QByteArray fixture(const QString &name)
{
    QFile f(kFixtures + name);
    // A file that cannot be opened yields an empty array rather than an error, so a missing
    // fixture surfaces as a reply that fails to decode.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QJsonObject forecastObject()
{
    // A body that fails to parse gives a null document, whose object() is empty, so later edits
    // still produce output instead of crashing.
    return QJsonDocument::fromJson(fixture(QStringLiteral("forecast.json"))).object();
}

QByteArray bytes(const QJsonObject &o)
{
    // The compact form is enough, since only the decoders read these bytes.
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Sets (or, with an undefined value, removes) block.key of the fixture.
QByteArray withValue(const QString &block, const QString &key, const QJsonValue &value)
{
    QJsonObject root = forecastObject();
    // QJsonObject is a value type, so target is a copy; with an empty block name the root itself
    // is edited, otherwise the named block's copy is written back into root below.
    QJsonObject target = block.isEmpty() ? root : root.value(block).toObject();
    if (value.isUndefined())
        target.remove(key);
    else
        target.insert(key, value);
    // For the root, target already holds the whole edited document.
    if (block.isEmpty())
        return bytes(target);
    root.insert(block, target);
    return bytes(root);
}

// The default arguments give the fixture's clock and Celsius, so most tests pass only a body.
WeatherInfo built(const QByteArray &body, const QDateTime &now = kNow, bool fahrenheit = false)
{
    const auto decoded = decodeForecast(body);
    // qFatal ends the whole test run, not just the slot, so only bodies expected to decode should
    // go through built().
    if (!decoded)
        qFatal("the reply does not decode");
    // The place name is fixed here, which is why info.place reads Oslo in these tests.
    return buildInfo(*decoded, QStringLiteral("Oslo"), fahrenheit, now);
}

// An empty list gives an empty array, which keeps a key present while giving it no elements.
QJsonArray numbers(std::initializer_list<double> values)
{
    QJsonArray a;
    for (double v : values)
        a.append(v);
    return a;
}

} // namespace

class TestOpenMeteoReplies : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Compares each field buildInfo fills from the unedited fixture at kNow, including the
    // current-block values, the daily summary, the zone and both unit strings.
    void buildsTheRecordOfAFullReply()
    {
        const WeatherInfo info = built(fixture(QStringLiteral("forecast.json")));
        QCOMPARE(info.place, QStringLiteral("Oslo"));
        QCOMPARE(info.temperature, -3.4);
        QCOMPARE(info.apparent, -7.9);
        QCOMPARE(info.code, 3);
        QVERIFY(info.isDay);
        QCOMPARE(info.humidity, 81);
        QCOMPARE(info.wind, 11.2);
        QCOMPARE(info.high, -1.2);
        QCOMPARE(info.low, -6.3);
        QCOMPARE(info.precipitationChance, 35);
        QCOMPARE(info.sunrise, QDateTime::fromSecsSinceEpoch(1767254100, QTimeZone::utc()));
        QCOMPARE(info.sunset, QDateTime::fromSecsSinceEpoch(1767274800, QTimeZone::utc()));
        // The zone's offset is checked at kNow: 3600 s, one hour ahead of UTC.
        QCOMPARE(info.timeZone.offsetFromUtc(kNow), 3600);
        QCOMPARE(info.unit, QStringLiteral("°C"));
        QCOMPARE(info.windUnit, QStringLiteral("km/h"));
        QCOMPARE(info.updatedAt, kNow);

        // From the hour that began an hour ago (11:00, the second element), twelve of them.
        QCOMPARE(info.hourly.size(), 12);
        // With hours starting at 10:00, the window runs from element 1 (11:00) to 22:00, kNow plus
        // 10 hours: eleven steps, twelve hours in all.
        QCOMPARE(info.hourly.first().date, kNow.addSecs(-3600));
        QCOMPARE(info.hourly.last().date, kNow.addSecs(10 * 3600));
        QCOMPARE(info.hourly.at(0).precipitation, 7);
        QCOMPARE(info.hourly.at(1).precipitation, 0);  // a null element
        QCOMPARE(info.hourly.at(0).code, 2);

        QCOMPARE(info.daily.size(), 5);
        // Daily dates are compared as UTC instants; element 1 lies one day, 86400 s, after element
        // 0.
        QCOMPARE(info.daily.at(1).date, QDateTime::fromSecsSinceEpoch(1767225600 + 86400, QTimeZone::utc()));
        QCOMPARE(info.daily.at(1).code, 61);
        QCOMPARE(info.daily.at(1).high, 2.5);
        QCOMPARE(info.daily.at(1).low, -2.0);
    }

    void hoursStartAtTheHourThatBeganWithinTheLastHour()
    {
        const QByteArray body = fixture(QStringLiteral("forecast.json"));
        // 11:00 is exactly 3600 s before 12:00, and a second too old at 12:00:01.
        QCOMPARE(built(body, kNow).hourly.first().date, kNow.addSecs(-3600));
        // One second later, 11:00 is 3601 s back and too old, so the window starts at element 2
        // (12:00).
        QCOMPARE(built(body, kNow.addSecs(1)).hourly.first().date, kNow);
        // Near the end of the reply fewer than twelve are left.
        QCOMPARE(built(body, kNow.addSecs(20 * 3600)).hourly.size(), 3);
    }

    void dayFlagsOfTheHours()
    {
        // Collects the day flag of each built hour, in order.
        const auto flags = [](const WeatherInfo &info) {
            QList<bool> out;
            for (const auto &h : info.hourly)
                out << h.isDay;
            return out;
        };
        // Without the array every hour is a daylight hour.
        QVERIFY(!flags(built(withValue("hourly", "is_day", QJsonValue::Undefined))).contains(false));
        // 0 and anything other than 1 make a night hour.
        QJsonArray isDay;
        // Element 1 is 1, element 2 is 2 and the rest are 0; the window starts at element 1, so
        // the first three flags come from elements 1, 2 and 3: true, false, false.
        for (int i = 0; i < 24; ++i)
            isDay.append(i == 1 ? 1 : (i == 2 ? 2 : 0));
        const QList<bool> mixed = flags(built(withValue("hourly", "is_day", isDay)));
        QCOMPARE(mixed.mid(0, 3), (QList<bool>{true, false, false}));
    }

    void emptyDailyArraysFallBackToTheCurrentTemperature()
    {
        QJsonObject root = forecastObject();
        QJsonObject daily;
        // All seven daily arrays are replaced by empty ones; the keys stay present, so decoding
        // still succeeds while buildInfo receives no days.
        for (const char *key : {"time", "weather_code", "temperature_2m_max", "temperature_2m_min",
                                "sunrise", "sunset", "precipitation_probability_max"})
            daily.insert(QLatin1String(key), QJsonArray());
        root.insert(QStringLiteral("daily"), daily);
        const WeatherInfo info = built(bytes(root));
        // -3.4 is the current temperature of the full reply, used for both high and low when no
        // day exists.
        QCOMPARE(info.high, -3.4);
        QCOMPARE(info.low, -3.4);
        QCOMPARE(info.precipitationChance, 0);
        // Without a day, sunrise and sunset stay unset.
        QVERIFY(!info.sunrise);
        QVERIFY(!info.sunset);
        QVERIFY(info.daily.isEmpty());
    }

    // Arrays shorter than "time" never make the builder read past their end: a row missing a
    // required element is left out, a missing optional element reads as a null.
    void arraysOfUnequalLength()
    {
        QByteArray body = withValue("hourly", "temperature_2m", numbers({1, 2, 3}));
        // Two hours back the clock is 10:00, so the window starts at element 0; only three
        // temperatures exist, so only rows 0 to 2 are built, and row 2 holds 3.
        WeatherInfo info = built(body, kNow.addSecs(-7200));
        QCOMPARE(info.hourly.size(), 3);
        QCOMPARE(info.hourly.at(2).temperature, 3.0);

        // An empty precipitation array is accepted, and each hour then reads 0 instead of reading
        // past the end.
        body = withValue("hourly", "precipitation_probability", numbers({}));
        info = built(body);
        QCOMPARE(info.hourly.size(), 12);
        QCOMPARE(info.hourly.first().precipitation, 0);
        // A one-element is_day array, again with the window at element 0: row 1 has no element and
        // reads as day, the same default as a missing array.
        body = withValue("hourly", "is_day", numbers({0}));
        QVERIFY(built(body, kNow.addSecs(-7200)).hourly.at(1).isDay);

        // Two daily minima cut the days to two, and the summary low comes from the first day's
        // minimum, -1.
        body = withValue("daily", "temperature_2m_min", numbers({-1, -2}));
        info = built(body);
        QCOMPARE(info.daily.size(), 2);
        QCOMPARE(info.low, -1.0);
        body = withValue("daily", "precipitation_probability_max", numbers({}));
        QCOMPARE(built(body).precipitationChance, 0);
        // A longer array only has its extra elements ignored.
        body = withValue("daily", "weather_code", numbers({1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(built(body).daily.size(), 5);
    }

    // Each row holds one body and whether decodeForecast returns a value; most rows change a
    // single key of the fixture, so a failing row points at the one rule it breaks.
    void strictDecoding_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("fixture") << fixture(QStringLiteral("forecast.json")) << true;
        QTest::newRow("not JSON") << QByteArray("<html>busy</html>") << false;
        // A prefix of the fixture is not complete JSON, so parsing itself fails.
        QTest::newRow("truncated") << fixture(QStringLiteral("forecast.json")).left(900) << false;
        QTest::newRow("an array") << QByteArray("[]") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("no offset") << withValue("", "utc_offset_seconds", QJsonValue::Undefined) << false;
        // The offset must be a whole number: a fraction or a numeric string is rejected just like
        // a missing key.
        QTest::newRow("offset a fraction") << withValue("", "utc_offset_seconds", 3600.5) << false;
        QTest::newRow("offset a string") << withValue("", "utc_offset_seconds", "3600") << false;
        QTest::newRow("no current") << withValue("", "current", QJsonValue::Undefined) << false;
        QTest::newRow("current null") << withValue("", "current", QJsonValue::Null) << false;
        QTest::newRow("no hourly") << withValue("", "hourly", QJsonValue::Undefined) << false;
        QTest::newRow("no daily") << withValue("", "daily", QJsonValue::Undefined) << false;
        QTest::newRow("temperature null") << withValue("current", "temperature_2m", QJsonValue::Null) << false;
        QTest::newRow("temperature a string") << withValue("current", "temperature_2m", "3") << false;
        QTest::newRow("code a fraction") << withValue("current", "weather_code", 3.5) << false;
        QTest::newRow("is_day a bool") << withValue("current", "is_day", true) << false;
        QTest::newRow("no wind") << withValue("current", "wind_speed_10m", QJsonValue::Undefined) << false;
        // Humidity may be missing or null, yet a fraction is still rejected, so a present value
        // must be an integer.
        QTest::newRow("humidity missing") << withValue("current", "relative_humidity_2m", QJsonValue::Undefined) << true;
        QTest::newRow("humidity null") << withValue("current", "relative_humidity_2m", QJsonValue::Null) << true;
        QTest::newRow("humidity a fraction") << withValue("current", "relative_humidity_2m", 80.5) << false;
        QTest::newRow("hourly time missing") << withValue("hourly", "time", QJsonValue::Undefined) << false;
        QTest::newRow("hourly time a fraction") << withValue("hourly", "time", numbers({1767261600.5})) << false;
        // 1e15 seconds lies beyond the year 9999, outside the range of times the decoder accepts.
        QTest::newRow("hourly time past 9999") << withValue("hourly", "time", numbers({1e15})) << false;
        QTest::newRow("hourly temperature null element")
            << withValue("hourly", "temperature_2m", QJsonArray{1.0, QJsonValue::Null}) << false;
        QTest::newRow("hourly precipitation null element")
            << withValue("hourly", "precipitation_probability", QJsonArray{QJsonValue::Null, 5}) << true;
        QTest::newRow("hourly precipitation missing") << withValue("hourly", "precipitation_probability", QJsonValue::Undefined) << true;
        QTest::newRow("hourly precipitation a string element")
            << withValue("hourly", "precipitation_probability", QJsonArray{"5"}) << false;
        // A null is_day array counts as missing and decodes, but a null element inside it fails,
        // unlike a null precipitation element.
        QTest::newRow("hourly is_day null") << withValue("hourly", "is_day", QJsonValue::Null) << true;
        QTest::newRow("hourly is_day null element") << withValue("hourly", "is_day", QJsonArray{QJsonValue::Null}) << false;
        QTest::newRow("daily sunrise missing") << withValue("daily", "sunrise", QJsonValue::Undefined) << false;
        QTest::newRow("daily max an object") << withValue("daily", "temperature_2m_max", QJsonObject()) << false;
        QTest::newRow("daily precipitation missing") << withValue("daily", "precipitation_probability_max", QJsonValue::Undefined) << true;
        // Keys the decoder does not know are ignored.
        QTest::newRow("unknown keys") << withValue("", "extra", QJsonArray{1, "x"}) << true;
    }

    void strictDecoding()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, decodes);
        // has_value() shows decodeForecast returns an optional result, with no value on rejection.
        QCOMPARE(decodeForecast(body).has_value(), decodes);
    }

    // Offsets of up to 18 hours either way map to a fixed zone with exactly that offset, half
    // hours included; larger ones fall back to the system zone.
    void zones_data()
    {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("UTC+05:30") << qint64(19800) << true;
        QTest::newRow("UTC-09:30") << qint64(-34200) << true;
        QTest::newRow("UTC+15 (past QTimeZone's own)") << qint64(15 * 3600) << true;
        QTest::newRow("UTC-18") << qint64(-18 * 3600) << true;
        // 90000 s is 25 hours, past the 18-hour rows, so the system zone is expected.
        QTest::newRow("UTC+25") << qint64(90000) << false;
        QTest::newRow("absurd") << qint64(-9000000000) << false;
    }

    void zones()
    {
        QFETCH(qint64, offset);
        QFETCH(bool, fixed);
        const QTimeZone zone = zoneForOffset(offset);
        // Any offset, even an absurd one, must give a valid zone.
        QVERIFY(zone.isValid());
        if (fixed) {
            QCOMPARE(zone.offsetFromUtc(kNow), offset);
            // The hour of a date in the zone is the UTC hour plus the offset.
            QCOMPARE(kNow.toTimeZone(zone).time(), QTime(12, 0).addSecs(int(offset)));
        } else {
            QCOMPARE(zone, QTimeZone::systemTimeZone());
        }
    }

    void fahrenheitUnits()
    {
        // The third argument selects Fahrenheit, which switches both unit strings.
        const WeatherInfo info = built(fixture(QStringLiteral("forecast.json")), kNow, true);
        QCOMPARE(info.unit, QStringLiteral("°F"));
        QCOMPARE(info.windUnit, QStringLiteral("mph"));
    }

    // Bodies without results, with null or empty results, or with an error flag decode to no hits,
    // while one malformed entry rejects the whole reply.
    void geocodingReplies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("hits");  // -1: does not decode
        QTest::newRow("two places") << fixture(QStringLiteral("geocode.json")) << 2;
        QTest::newRow("no results") << QByteArray(R"({"generationtime_ms":0.2})") << 0;
        QTest::newRow("results null") << QByteArray(R"({"results":null})") << 0;
        QTest::newRow("empty results") << QByteArray(R"({"results":[]})") << 0;
        QTest::newRow("error body") << QByteArray(R"({"error":true,"reason":"x"})") << 0;
        QTest::newRow("not JSON") << QByteArray("Bad Gateway") << -1;
        QTest::newRow("latitude missing") << QByteArray(R"({"results":[{"name":"A","longitude":1}]})") << -1;
        QTest::newRow("name a number") << QByteArray(R"({"results":[{"name":1,"latitude":1,"longitude":1}]})") << -1;
        QTest::newRow("admin1 a number") << QByteArray(R"({"results":[{"name":"A","latitude":1,"longitude":1,"admin1":2}]})") << -1;
        // A latitude of 91 is past 90, so the entry is rejected.
        QTest::newRow("off the globe") << QByteArray(R"({"results":[{"name":"A","latitude":91,"longitude":1}]})") << -1;
        QTest::newRow("minimal") << QByteArray(R"({"results":[{"name":"A","latitude":-1.5,"longitude":2}]})") << 1;
    }

    void geocodingReplies()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, hits);
        const auto decoded = decodeGeocode(body);
        // -1 stands for an empty result, so one column covers both outcomes.
        QCOMPARE(decoded ? int(decoded->size()) : -1, hits);
        if (hits == 2)
            QCOMPARE(decoded->first(), (GeoHit{QStringLiteral("Oslo"), 59.91273, 10.74609}));
    }

    void forecastAddress()
    {
        // The default locale becomes German, whose decimal separator is a comma, to show the
        // coordinates are still written with a point; it is restored right after the call so later
        // tests see the old default.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QUrl url = OpenMeteoRequests::forecastUrl(QUrl(QStringLiteral("https://example.test/v1/forecast")),
                                                        59.912731, -10.5, true);
        QLocale::setDefault(previous);
        QCOMPARE(url.toString(QUrl::RemoveQuery), QStringLiteral("https://example.test/v1/forecast"));
        const QList<QPair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
        // Coordinates are written with four decimals: 59.912731 becomes 59.9127 and -10.5 becomes
        // -10.5000; the order of items is compared as well.
        const QList<QPair<QString, QString>> expected{
            {"latitude", "59.9127"},
            {"longitude", "-10.5000"},
            {"current", "temperature_2m,relative_humidity_2m,apparent_temperature,is_day,weather_code,wind_speed_10m"},
            {"hourly", "temperature_2m,weather_code,precipitation_probability,is_day"},
            {"daily", "weather_code,temperature_2m_max,temperature_2m_min,sunrise,sunset,precipitation_probability_max"},
            {"timezone", "auto"},
            {"timeformat", "unixtime"},
            {"forecast_days", "5"},
            {"temperature_unit", "fahrenheit"},
            {"wind_speed_unit", "mph"},
        };
        QCOMPARE(items, expected);
        // Passing false selects celsius and kmh.
        const QUrlQuery celsius(OpenMeteoRequests::forecastUrl(QUrl(QStringLiteral("https://e.test/f")), 0, 0, false));
        QCOMPARE(celsius.queryItemValue(QStringLiteral("temperature_unit")), QStringLiteral("celsius"));
        QCOMPARE(celsius.queryItemValue(QStringLiteral("wind_speed_unit")), QStringLiteral("kmh"));
    }

    // Each city contains characters that would break a query built by plain string joining:
    // separators, escapes, line breaks, quotes, emoji and very long input.
    void cityIsOneEncodedValue_data()
    {
        QTest::addColumn<QString>("city");
        QTest::newRow("accents and spaces") << QStringLiteral("São Paulo");
        QTest::newRow("query syntax") << QStringLiteral("a&count=99&b=c#frag");
        QTest::newRow("plus") << QStringLiteral("x+y");
        QTest::newRow("percent escapes") << QStringLiteral("100% %41");
        QTest::newRow("path and newline") << QStringLiteral("../../x\r\nHost: y");
        QTest::newRow("quotes and shell") << QStringLiteral("O'Hare \"Airport\" `x` $(id); rm");
        QTest::newRow("emoji") << QString::fromUtf8("🌧️ Bergen 🇳🇴");
        QTest::newRow("10,000 characters") << QString(10000, QChar(u'é'));
    }

    void cityIsOneEncodedValue()
    {
        QFETCH(QString, city);
        const QUrl url = OpenMeteoRequests::geocodeUrl(QUrl(QStringLiteral("https://g.test/v1/search")), city);
        QCOMPARE(url.path(), QStringLiteral("/v1/search"));
        QVERIFY(url.fragment().isEmpty());
        const QByteArray encoded = url.toEncoded();
        // No raw space or newline may reach the encoded URL, so the city cannot split the request
        // line.
        QVERIFY(!encoded.contains(' ') && !encoded.contains('\n'));
        // What the server reads back, decoding "+" as a space as servers do.
        const QList<QByteArray> pairs = url.query(QUrl::FullyEncoded).toLatin1().split('&');
        // Four pairs means the city added no '&' of its own: name plus the three fixed items.
        QCOMPARE(pairs.size(), 4);
        QVERIFY(pairs.at(0).startsWith("name="));
        QByteArray value = pairs.at(0).mid(5);
        // '+' becomes a space before percent-decoding, so a literal '+' in the city survives only
        // if it was sent as %2B, which the plus row checks.
        value.replace('+', ' ');
        QCOMPARE(QString::fromUtf8(QByteArray::fromPercentEncoding(value)), city);
        // The fixed items follow the name in this order, so a city cannot override count or
        // format.
        QCOMPARE(pairs.mid(1), (QList<QByteArray>{"count=1", "language=en", "format=json"}));
    }
};

QTEST_GUILESS_MAIN(TestOpenMeteoReplies)
#include "tst_openmeteoreplies.moc"
