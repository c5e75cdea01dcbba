// Fuzz target for the Bluetooth report parser. Built two ways: linked into the CTest driver
// tst_fuzz_devicereport (which includes this file) and, with clang, into a libFuzzer binary
// by run_libfuzzer.sh.

#include "Services/Devices/DeviceReportParser.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                     static_cast<qsizetype>(size));
    const auto table = DeviceReportParser::parse(input);
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (it->level < 0 || it->level > 100)
            __builtin_trap();
    }
    // The level reader sees report text directly too.
    if (const auto level = DeviceReportParser::level(QString::fromUtf8(input)); level && (*level < 0 || *level > 100))
        __builtin_trap();
    // Parsing is a pure function.
    if (DeviceReportParser::parse(input) != table)
        __builtin_trap();
    return 0;
}
