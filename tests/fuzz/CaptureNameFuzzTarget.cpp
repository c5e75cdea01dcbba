// Fuzz target for the screenshot watcher's name rules: which file names in the watched folders
// may be captures, and the bounded list of fresh names. The input's last byte chooses whether
// any picture name counts (the Screenshots folder); the rest is the name as UTF-8, the way a
// folder watch hands it over. Built two ways: linked into the CTest driver
// tst_fuzz_capturename (which includes this file) and, with clang, into a libFuzzer binary by
// run_libfuzzer.sh.

#include "Services/Screenshots/Linux/CaptureFileNames.h"
#include "Services/Screenshots/Linux/FreshNames.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const bool anyName = (input.back() & 1) != 0;
    const QString name = QString::fromUtf8(input.first(input.size() - 1));

    const bool capture = CaptureFileNames::mayBeCapture(name, anyName);
    // Never a hidden file, always a picture's extension.
    if (capture && (name.startsWith(QLatin1Char('.')) || !CaptureFileNames::hasPictureExtension(name)))
        __builtin_trap();
    // A tool's name counts everywhere; the Screenshots folder takes every picture name.
    if (CaptureFileNames::mayBeCapture(name, false) && !CaptureFileNames::mayBeCapture(name, true))
        __builtin_trap();
    if (CaptureFileNames::isToolCaptureName(name) && !CaptureFileNames::hasPictureExtension(name))
        __builtin_trap();

    // However many names arrive, the fresh list stays bounded and keeps the newest.
    static FreshNames fresh;
    fresh.insert(name);
    if (fresh.names().size() > FreshNames::capacity || !fresh.contains(name)
        || fresh.names().back() != name)
        __builtin_trap();
    if (input.size() % 3 == 0 && !fresh.take(name))
        __builtin_trap();
    return 0;
}
