// Fuzz target for artwork decoding: whatever bytes a server or a player's file holds, the
// decode gives no image or one within the cover bounds. Built two ways: linked into the CTest
// driver tst_fuzz_artworkdecode (which includes this file) and, with clang, into a libFuzzer
// binary by run_libfuzzer.sh (VOREL_FUZZ_TARGET=artworkdecode).

#include "Services/Media/ArtworkData.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto image = ArtworkData::decode(input);
    if (image && (image->isNull() || image->width() > ArtworkData::kMaxEdge
                  || image->height() > ArtworkData::kMaxEdge))
        __builtin_trap();
    return 0;
}
