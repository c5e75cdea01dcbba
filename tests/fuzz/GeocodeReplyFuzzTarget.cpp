// Fuzz target for the geocoding reply's decoder (the places a typed city name finds). Built
// two ways: linked into the CTest driver tst_fuzz_geocodereply (which includes this file) and,
// with clang, into a libFuzzer binary by run_libfuzzer.sh.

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
    const auto hits = decodeGeocode(input);
    if (!hits)
        return 0;
    for (const GeoHit &hit : *hits) {
        // Coordinates the forecast request can use: finite and on the globe.
        if (!std::isfinite(hit.latitude) || !std::isfinite(hit.longitude)
            || std::abs(hit.latitude) > 90 || std::abs(hit.longitude) > 180)
            __builtin_trap();
    }
    // Decoding is a pure function.
    const auto again = decodeGeocode(input);
    if (!again || *again != *hits)
        __builtin_trap();
    return 0;
}
