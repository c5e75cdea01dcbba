#pragma once

#include "Activities/ActivityEnums.h"
#include "Activities/PayloadValue.h"

#include <QMetaType>
#include <QString>

struct FocusInfo {
    Q_GADGET
    Q_PROPERTY(QString phase READ phaseName)
    Q_PROPERTY(double remaining MEMBER remaining)
    Q_PROPERTY(double total MEMBER total)
    Q_PROPERTY(bool isRunning MEMBER isRunning)
    Q_PROPERTY(int completedSessions MEMBER completedSessions)
    Q_PROPERTY(QString clock READ clock)

public:
    FocusPhase phase = FocusPhase::work;
    double remaining = 0;  // seconds left in the phase
    double total = 0;      // length of the phase in seconds
    bool isRunning = false;
    int completedSessions = 0;

    // Equal when phase, isRunning and completedSessions match and remaining agrees once
    // rounded up to whole seconds; total is not compared.
    friend bool operator==(const FocusInfo &a, const FocusInfo &b);

    // Remaining time as "m:ss" (minutes not capped at 59).
    QString clock() const;
    // Remaining time rounded up to whole seconds, never negative; non-finite values are 0.
    qint64 remainingWholeSeconds() const;

    QString phaseName() const { return toString(phase); }
};

Q_DECLARE_METATYPE(FocusInfo)
