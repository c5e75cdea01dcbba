#pragma once

#include "Activities/PayloadValue.h"

#include <QColor>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QUrl>
#include <optional>

struct CalendarEventInfo {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QDateTime start MEMBER start)
    Q_PROPERTY(QDateTime end MEMBER end)
    Q_PROPERTY(QVariant joinURL READ joinURLValue)
    Q_PROPERTY(QVariant provider READ providerValue)
    Q_PROPERTY(QVariant color READ colorValue)

public:
    QString title;
    QDateTime start;
    QDateTime end;
    std::optional<QUrl> joinURL;
    std::optional<QString> provider;  // meeting service of joinURL
    std::optional<QColor> color;      // the calendar's colour

    bool operator==(const CalendarEventInfo &) const = default;

    // True when start <= now <= end. A record whose end precedes its start is never ongoing.
    bool isOngoing(const QDateTime &now) const;
    // "now", "in 5m", "1h 5m left", "ending", relative to now.
    QString countdown(const QDateTime &now) const;

    static QString span(qint64 minutes);

    QVariant joinURLValue() const { return PayloadValue::orUndefined(joinURL); }
    QVariant providerValue() const { return PayloadValue::orUndefined(provider); }
    QVariant colorValue() const { return PayloadValue::orUndefined(color); }
};

Q_DECLARE_METATYPE(CalendarEventInfo)
