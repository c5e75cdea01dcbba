#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

// Battery percentages of accessory battery services by the matching key of their product
// name. A service counts only with a whole "BatteryPercent" from 0 to 100 and a text
// "Product"; a later service replaces an earlier one of the same key.
class HidBatteryTable {
public:
    static QHash<QString, int> from(const QList<QVariantMap> &services);
};
