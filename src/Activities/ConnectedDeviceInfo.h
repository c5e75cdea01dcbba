/*
 * A connected device as QML reads it: id, name, link state, its kind as a raw name plus a symbol
 * name derived from that kind, and an optional battery percent and charging state, which read as
 * undefined when unknown. Equality compares every stored field.
 */
#pragma once

#include "Activities/PayloadValue.h"

#include <QMetaType>
#include <QString>
#include <optional>

struct ConnectedDeviceInfo {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString kind READ kindName)
    Q_PROPERTY(QString symbol READ symbol)
    Q_PROPERTY(bool isLinkActive MEMBER isLinkActive)
    Q_PROPERTY(QVariant battery READ batteryValue)
    Q_PROPERTY(QVariant isCharging READ isChargingValue)

public:
    // The order must match the table in ConnectedDeviceInfo.cpp, since both static lookups index
    // that table by this enum's value.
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

    // Derived from kind on each read rather than stored.
    QString symbol() const { return symbolFor(kind); }
    static QString symbolFor(Kind kind);
    static QString rawValue(Kind kind);

    QString kindName() const { return rawValue(kind); }
    QVariant batteryValue() const { return PayloadValue::orUndefined(battery); }
    QVariant isChargingValue() const { return PayloadValue::orUndefined(isCharging); }
};

Q_DECLARE_METATYPE(ConnectedDeviceInfo)
