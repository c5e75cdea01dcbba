#pragma once

#include <QString>

// What a feedback request says about the machine, read from files under a root folder ("/"
// on a real system; tests point it at a fixture).
namespace FeedbackDeviceInfo {

// The hardware model: the firmware's product name (sys/class/dmi/id/product_name), else the
// device tree's model (proc/device-tree/model, NUL-terminated), else "unknown".
QString hardwareModel(const QString &root = QStringLiteral("/"));

// The distribution's release from etc/os-release: VERSION_ID written as major.minor.patch
// when it is numeric ("12" -> "12.0.0", "22.04" -> "22.04.0"), VERSION_ID as it stands when it
// is not, PRETTY_NAME when there is no VERSION_ID (rolling releases), else "unknown".
QString osVersion(const QString &root = QStringLiteral("/"));

} // namespace FeedbackDeviceInfo
