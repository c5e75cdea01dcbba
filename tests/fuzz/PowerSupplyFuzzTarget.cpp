// Fuzz target for the power-supply attribute parser and the battery description built from
// it. The input is one or more supplies separated by blank lines, each a list of
// "attribute=value" lines, as the files of /sys/class/power_supply would hold them. Built two
// ways: linked into the CTest driver tst_fuzz_powersupply (which includes this file) and, with
// clang, into a libFuzzer binary by run_libfuzzer.sh.

#include "Services/Power/BatteryReading.h"
#include "Services/Power/Linux/SysfsPowerSource.h"
#include "Services/Power/Linux/SysfsPowerSupply.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <cstddef>
#include <cstdint>

namespace PowerSupplyFuzz {

inline QList<SysfsPowerSupply> supplies(const QByteArray &input)
{
    QList<SysfsPowerSupply> out;
    int index = 0;
    QHash<QByteArray, QString> attributes;
    auto finish = [&] {
        if (attributes.isEmpty())
            return;
        out.append(SysfsPowerSupply::fromAttributes(
            QStringLiteral("PS%1").arg(index++), [&attributes](const char *name) -> std::optional<QString> {
                const auto it = attributes.constFind(QByteArray(name));
                if (it == attributes.constEnd())
                    return std::nullopt;
                return it->trimmed();
            }));
        attributes.clear();
    };
    for (const QByteArray &line : input.split('\n')) {
        if (line.trimmed().isEmpty()) {
            finish();
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            attributes.insert(line.left(eq), QString::fromUtf8(line.mid(eq + 1)));
    }
    finish();
    return out;
}

} // namespace PowerSupplyFuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto description = SysfsPowerSource::describe(PowerSupplyFuzz::supplies(input));
    if (description) {
        const int capacity = description->value(BatteryReading::kCurrentCapacity).toInt();
        if (capacity < 0 || capacity > 100)
            __builtin_trap();
    }
    // What the power service makes of it must be sane too.
    if (const auto info = BatteryReading::from(description)) {
        if (info->percentage < 0 || info->percentage > 100)
            __builtin_trap();
    }
    return 0;
}
