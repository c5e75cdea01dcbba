// Fuzz target for the user-dirs.dirs reader (the user's Pictures, Desktop and Downloads
// folders, from a file anyone with the user's rights may write). Built two ways: linked into
// the CTest driver tst_fuzz_userdirs (which includes this file) and, with clang, into a
// libFuzzer binary by run_libfuzzer.sh.

#include "Platform/Linux/XdgUserDirs.h"

#include <QByteArray>
#include <QDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                     static_cast<qsizetype>(size));
    static const QString home = QStringLiteral("/home/user");
    const QHash<QString, QString> entries = XdgUserDirs::parse(input, home);
    if (entries.size() > input.count('\n') + 1)
        __builtin_trap();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        // A named folder, given as an absolute, clean path without a NUL.
        if (it.key().isEmpty() || !QDir::isAbsolutePath(it.value()) || QDir::cleanPath(it.value()) != it.value()
            || it.value().contains(QChar(0)))
            __builtin_trap();
    }
    // Reading is a pure function.
    if (XdgUserDirs::parse(input, home) != entries)
        __builtin_trap();
    return 0;
}
