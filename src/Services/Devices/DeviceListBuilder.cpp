/*
 * Builds the devices card's list in one pass over the paired devices. It skips unnamed devices and
 * repeated names, and it skips unlinked accessories. Each kept device gets a battery from the
 * report table, else the HID table, both looked up by the name's matching key. A stable sort then
 * orders the list.
 */
#include "Services/Devices/DeviceListBuilder.h"

#include "Services/Devices/DeviceClassifier.h"
#include "Services/Devices/DeviceMatchingKey.h"

#include <QSet>
#include <algorithm>

namespace {

bool alwaysListed(ConnectedDeviceInfo::Kind kind)
{
    using K = ConnectedDeviceInfo::Kind;
    return kind == K::iphone || kind == K::ipad || kind == K::watch;
}

} // namespace

QList<ConnectedDeviceInfo> DeviceListBuilder::build(const QList<PairedBluetoothDevice> &paired,
                                                    const QHash<QString, DeviceReportReading> &report,
                                                    const QHash<QString, int> &hid)
{
    QList<ConnectedDeviceInfo> out;
    QSet<QString> taken;
    for (const PairedBluetoothDevice &d : paired) {
        // Duplicates are found by the exact name, not the matching key, so "Anna's AirPods" and
        // "anna's airpods" both stay.
        if (!d.name || d.name->isEmpty() || taken.contains(*d.name))
            continue;
        const auto kind = DeviceClassifier::classify(*d.name, d.majorClass);
        // A skipped accessory does not take its name: a later one of that name may list.
        if (!d.isConnected && !alwaysListed(kind))
            continue;
        taken.insert(*d.name);

        ConnectedDeviceInfo info;
        // The address, when known, is the id; without one the name stands in.
        info.id = d.address.value_or(*d.name);
        info.name = *d.name;
        info.kind = kind;
        info.isLinkActive = d.isConnected;
        const QString key = DeviceMatchingKey::of(*d.name);
        // When a report reading exists it wins, even over a HID percentage for the same key, and
        // only the report can supply the charging flag.
        if (const auto it = report.constFind(key); it != report.constEnd()) {
            info.battery = it->level;
            info.isCharging = it->charging;
        } else if (const auto h = hid.constFind(key); h != hid.constEnd()) {
            info.battery = *h;
        }
        out.append(info);
    }
    // The sort is stable, so devices of equal link state and rank keep the paired source's order.
    // Example: an unlinked iPhone comes after a linked mouse.
    std::stable_sort(out.begin(), out.end(), [](const ConnectedDeviceInfo &a, const ConnectedDeviceInfo &b) {
        if (a.isLinkActive != b.isLinkActive)
            return a.isLinkActive;
        return DeviceClassifier::kindRank(a.kind) < DeviceClassifier::kindRank(b.kind);
    });
    return out;
}
