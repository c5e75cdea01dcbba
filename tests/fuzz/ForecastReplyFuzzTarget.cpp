// Fuzz target for the weather replies' decoder and the record built from a forecast. Built
// two ways: linked into the CTest driver tst_fuzz_forecastreply (which includes this file)
// and, with clang, into a libFuzzer binary by run_libfuzzer.sh.

#include "Services/Weather/OpenMeteoReplies.h"

#include <QByteArray>
#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace OpenMeteoReplies;
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                     static_cast<qsizetype>(size));
    static const QDateTime now = QDateTime::fromSecsSinceEpoch(1767268800, QTimeZone::utc());
    if (const auto forecast = decodeForecast(input)) {
        const WeatherInfo info = buildInfo(*forecast, QStringLiteral("Place"), size % 2 == 0, now);
        if (info.hourly.size() > kMaxHours || info.daily.size() > forecast->daily.time.size())
            __builtin_trap();
        for (const WeatherInfo::Hour &h : info.hourly) {
            if (!h.date.isValid() || h.date.toSecsSinceEpoch() < now.toSecsSinceEpoch() - kHourLookbackSeconds
                || !std::isfinite(h.temperature))
                __builtin_trap();
        }
        if (!info.timeZone.isValid() || !std::isfinite(info.high) || !std::isfinite(info.low))
            __builtin_trap();
        // Decoding is a pure function.
        const auto again = decodeForecast(input);
        if (!again || buildInfo(*again, QStringLiteral("Place"), size % 2 == 0, now) != info)
            __builtin_trap();
    }
    if (const auto hits = decodeGeocode(input)) {
        for (const GeoHit &hit : *hits) {
            if (!(std::abs(hit.latitude) <= 90) || !(std::abs(hit.longitude) <= 180))
                __builtin_trap();
        }
    }
    return 0;
}
