#pragma once

#include "Activities/ActivityEnums.h"
#include "Activities/ActivityPayload.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

// One live activity. Activities have no equality of their own: the engine compares them by id.
// QML reads { id, kind, priority, startedAt, case, payload }: case names the payload case and
// payload is that case's record (NowPlayingInfo, WeatherPayload, ...).
struct Activity {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString kind READ kindName)
    Q_PROPERTY(int priority READ priorityValue)
    Q_PROPERTY(QDateTime startedAt MEMBER startedAt)
    Q_PROPERTY(QString case READ caseName)
    Q_PROPERTY(QVariant payload READ payloadValue)

public:
    QString id;
    ActivityKind kind = ActivityKind::custom;
    ActivityPriority priority = ActivityPriority::low;
    QDateTime startedAt;
    ActivityPayload payload = SystemStatsPayload{};

    QString kindName() const { return toString(kind); }
    int priorityValue() const { return rawValue(priority); }
    QString caseName() const { return toString(payloadCase(payload)); }
    QVariant payloadValue() const { return toVariant(payload); }
};

// The ids the services post under.
namespace ActivityIds {
inline const QString nowPlaying = QStringLiteral("nowplaying.system");
inline const QString battery = QStringLiteral("battery.system");
inline const QString devices = QStringLiteral("devices.connected");
inline const QString clipboard = QStringLiteral("clipboard.system");
inline const QString calendar = QStringLiteral("calendar.next");
inline const QString focus = QStringLiteral("focus.session");
inline const QString weather = QStringLiteral("weather.current");
inline const QString systemStats = QStringLiteral("system.stats");
} // namespace ActivityIds

Q_DECLARE_METATYPE(Activity)
