#pragma once

#include "Activities/Activity.h"
#include "Core/IslandState.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>

// The band the expanded island shows beside the notch: a title on the left, a status on the
// right. Present only while the island is expanded on an activity that has one.
struct IslandHeader {
    QString title;
    QString status;

    bool operator==(const IslandHeader &) const = default;

    // today and locale matter only for the calendar's status, which shows today's date.
    static std::optional<IslandHeader> forState(IslandState state,
                                                const std::optional<Activity> &focused,
                                                const QDate &today,
                                                const QLocale &locale = QLocale());
    static std::optional<IslandHeader> forPayload(const ActivityPayload &payload,
                                                  const QDate &today, const QLocale &locale);

    // "3 items", "1 item".
    static QString itemCount(int count);
};
