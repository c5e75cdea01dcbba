#pragma once

#include "Activities/ActivityPayload.h"

#include <QColor>
#include <QString>
#include <QVariantMap>
#include <optional>

// The one-line row for payloads without a row of their own: the battery while it charges, a
// single Bluetooth device and a generic activity. Every other payload gives an empty row.
struct GenericRowContent {
    enum class Kind { empty, battery, bluetooth, generic };

    Kind kind = Kind::empty;
    QString symbol;
    QColor symbolColor = Qt::white;
    QString title;
    std::optional<QString> subtitle;
    std::optional<QString> trailing;  // right-aligned text
    QColor trailingColor = Qt::white;
    std::optional<double> progress;   // 0...1
    double spacing = 8;               // between symbol and text
    double lineSpacing = 1;           // between the text lines

    static GenericRowContent from(const ActivityPayload &payload);
    static QString toString(Kind kind);

    // "26 min to full" / "26 min remaining"; none without a usable estimate.
    static std::optional<QString> batteryTimeLine(const BatteryInfo &info);

    // { kind, symbol, symbolColor, title, subtitle, hasSubtitle, trailing, hasTrailing,
    //   trailingColor, progress, hasProgress, spacing, lineSpacing }
    QVariantMap toMap() const;
};
