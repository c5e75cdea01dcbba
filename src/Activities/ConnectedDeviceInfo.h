#pragma once

#include <QString>
#include <optional>

struct ConnectedDeviceInfo {
    enum class Kind {
        iphone, ipad, watch, airpods, airpodsPro, airpodsMax, headphones, keyboard, mouse,
        trackpad, other
    };

    QString id;
    QString name;
    Kind kind = Kind::other;
    std::optional<int> battery;  // percent
    std::optional<bool> isCharging;
    bool isLinkActive = false;

    bool operator==(const ConnectedDeviceInfo &) const = default;

    QString symbol() const { return symbolFor(kind); }
    static QString symbolFor(Kind kind);
    static QString rawValue(Kind kind);
    static std::optional<Kind> kindFromRawValue(const QString &raw);
};
