// Forecast reply handling: the cost of decoding a five-day forecast reply as the forecast
// service sends it (120 hourly and 5 daily rows) and building the island's record from it,
// per reply, and of decoding a geocoding reply. Figures only.

#include "Services/Weather/OpenMeteoReplies.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {

// Builds a compact JSON forecast reply whose rows start at start, in Unix seconds. It has 120
// hourly rows one hour apart (five days) and 5 daily rows one day apart, all as parallel arrays
// under hourly and daily, plus current conditions.
QByteArray forecastReply(qint64 start)
{
    QJsonArray time, temperature, code, precipitation, isDay;
    for (int i = 0; i < 120; ++i) {
        time.append(start + i * 3600);
        temperature.append(12.3 + (i % 24) * 0.4);
        code.append(QJsonArray{0, 1, 2, 3, 61, 80}.at(i % 6));
        // Hours 0, 7, 14 and so on carry a null probability, so the time also covers missing
        // values. Other hours get i % 100.
        precipitation.append(i % 7 == 0 ? QJsonValue() : QJsonValue(i % 100));
        // The day flag is 1 for hours 7 to 18 of each 24-hour cycle and 0 otherwise.
        isDay.append((i % 24) >= 7 && (i % 24) < 19 ? 1 : 0);
    }
    QJsonArray days, dayCode, high, low, sunrise, sunset, chance;
    for (int d = 0; d < 5; ++d) {
        days.append(start + d * 86400);
        dayCode.append(3);
        high.append(18.5);
        low.append(9.25);
        // Sunrise and sunset fall 6 and 19 hours after each day's start.
        sunrise.append(start + d * 86400 + 6 * 3600);
        sunset.append(start + d * 86400 + 19 * 3600);
        chance.append(40);
    }
    const QJsonObject reply{
        {"latitude", 52.52}, {"longitude", 13.41}, {"generationtime_ms", 0.2}, {"utc_offset_seconds", 3600},
        {"timezone", "Europe/Berlin"}, {"timezone_abbreviation", "GMT+1"}, {"elevation", 38.0},
        {"current", QJsonObject{{"time", start}, {"interval", 900}, {"temperature_2m", 14.2},
                                {"relative_humidity_2m", 71}, {"apparent_temperature", 12.9}, {"is_day", 1},
                                {"weather_code", 3}, {"wind_speed_10m", 9.7}}},
        {"hourly", QJsonObject{{"time", time}, {"temperature_2m", temperature}, {"weather_code", code},
                               {"precipitation_probability", precipitation}, {"is_day", isDay}}},
        {"daily", QJsonObject{{"time", days}, {"weather_code", dayCode}, {"temperature_2m_max", high},
                              {"temperature_2m_min", low}, {"sunrise", sunrise}, {"sunset", sunset},
                              {"precipitation_probability_max", chance}}},
    };
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// Like the media bench's loop, it prints the mean microseconds per call and how many calls
// succeeded, plus the reply's size in bytes for scale.
template <typename Fn>
void measure(const char *name, qsizetype bytes, int rounds, Fn fn)
{
    QElapsedTimer timer;
    timer.start();
    int done = 0;
    for (int i = 0; i < rounds; ++i)
        done += fn() ? 1 : 0;
    const double ns = double(timer.nsecsElapsed()) / rounds;
    std::printf("%-34s %8.2f us per reply (%lld bytes, %d decoded)\n", name, ns / 1000.0,
                static_cast<long long>(bytes), done);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The rows start two hours before now, so the current time falls inside the hourly rows and
    // not before them.
    const QByteArray forecast = forecastReply(now.toSecsSinceEpoch() - 7200);
    const QByteArray geocode =
        R"({"results":[{"id":2950159,"name":"Berlin","latitude":52.52437,"longitude":13.41053,"country_code":"DE","admin1":"Land Berlin"}],"generationtime_ms":0.6})";
    // The same 5000 rounds serve all three cases, so the per-reply figures compare directly.
    constexpr int kRounds = 5000;

    measure("decode forecast", forecast.size(), kRounds,
            [&] { return OpenMeteoReplies::decodeForecast(forecast).has_value(); });
    measure("decode forecast and build record", forecast.size(), kRounds, [&] {
        const auto decoded = OpenMeteoReplies::decodeForecast(forecast);
        // A round counts as decoded only if the record holds 12 hourly entries. A change in how
        // many hours buildInfo keeps from the 120 therefore shows in the printed count.
        return decoded && OpenMeteoReplies::buildInfo(*decoded, QStringLiteral("Berlin"), false, now).hourly.size() == 12;
    });
    measure("decode geocoding reply", geocode.size(), kRounds,
            [&] { return OpenMeteoReplies::decodeGeocode(geocode).has_value(); });
    return 0;
}
