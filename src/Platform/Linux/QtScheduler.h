/*
 * Declares the Qt scheduler: m_clock gives milliseconds since construction, and m_timers maps each
 * live task id to its timer.
 */
#pragma once

#include "Platform/Scheduler.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>

class QTimer;

// Scheduler on QTimer and the system clocks.
class QtScheduler final : public QObject, public Scheduler {
    Q_OBJECT
public:
    QtScheduler();

    QDateTime now() const override;
    qint64 monotonicMs() const override;
    TaskId schedule(double seconds, std::function<void()> task) override;
    TaskId repeat(double interval, double tolerance, std::function<void()> task) override;
    void cancel(TaskId id) override;

private:
    TaskId add(QTimer *timer);

    QElapsedTimer m_clock;
    QHash<TaskId, QTimer *> m_timers;
    // Ids start at 1 and only grow, so no id is handed out twice.
    TaskId m_nextId = 1;
};
