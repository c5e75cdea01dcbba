/*
 * Guesses a device's kind from its lower-cased name by the first keyword it contains, and falls
 * back to the Bluetooth major class when no keyword matches. It also ranks each kind for display
 * order.
 */
#include "Services/Devices/DeviceClassifier.h"

#include <array>

namespace {

using K = ConnectedDeviceInfo::Kind;

struct Word {
    const char *text;
    K kind;
};

// First match wins: a name with both "watch" and "airpods" is a watch.
constexpr std::array<Word, 9> kWords{{
    {"iphone", K::iphone},
    {"ipad", K::ipad},
    {"watch", K::watch},
    {"airpods pro", K::airpodsPro},
    {"airpods max", K::airpodsMax},
    {"airpods", K::airpods},
    {"keyboard", K::keyboard},
    {"mouse", K::mouse},
    {"trackpad", K::trackpad},
}};

constexpr quint32 kMajorPhone = 2;
constexpr quint32 kMajorAudioVideo = 4;
constexpr quint32 kMajorWearable = 7;

} // namespace

ConnectedDeviceInfo::Kind DeviceClassifier::classify(const QString &name, quint32 majorClass)
{
    const QString lower = name.toLower();
    for (const auto &w : kWords) {
        // The table's order decides overlaps: "airpods pro" is checked before "airpods", so "My
        // AirPods Pro" is airpodsPro.
        if (lower.contains(QLatin1String(w.text)))
            return w.kind;
    }
    switch (majorClass) {
    case kMajorPhone:
        return K::iphone;
    case kMajorAudioVideo:
        return K::headphones;
    case kMajorWearable:
        return K::watch;
    default:
        // A name with no keyword and any other major class, including 0, is other.
        return K::other;
    }
}

int DeviceClassifier::kindRank(ConnectedDeviceInfo::Kind kind)
{
    switch (kind) {
    case K::iphone:
        return 0;
    case K::watch:
        return 1;
    case K::ipad:
        return 2;
    case K::airpods:
    case K::airpodsPro:
    case K::airpodsMax:
    case K::headphones:
        return 3;
    case K::keyboard:
    case K::mouse:
    case K::trackpad:
    case K::other:
        return 4;
    }
    // Reached only by a value outside the enum's cases, which then ranks with the rest.
    return 4;
}
