#pragma once

#include "Platform/Scheduler.h"

#include <QTimeZone>
#include <map>

// A scheduler whose time moves only when the test says so. advance() runs every task that
// falls due, in time order (ties in scheduling order), moving the clock to each as it runs.
class ManualScheduler final : public Scheduler {
public:
    explicit ManualScheduler(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(12, 0), QTimeZone::utc()));

    QDateTime now() const override;
    qint64 monotonicMs() const override { return m_elapsedMs; }
    TaskId schedule(double seconds, std::function<void()> task) override;
    TaskId repeat(double interval, double tolerance, std::function<void()> task) override;
    void cancel(TaskId id) override;

    void advance(double seconds);
    // Runs whatever is due now (delay 0 tasks) without moving the clock.
    void runDue() { advance(0); }
    // Moves the wall clock alone, as when the user changes the system time.
    void setWallClock(const QDateTime &now) { m_start = now.addMSecs(-m_elapsedMs); }

    int pendingCount() const { return static_cast<int>(m_tasks.size()); }
    bool isPending(TaskId id) const { return m_tasks.count(id) != 0; }

private:
    struct Task {
        qint64 dueMs;
        qint64 intervalMs;  // 0 for one-shot
        std::function<void()> fn;
    };

    static qint64 toMs(double seconds);

    QDateTime m_start;
    qint64 m_elapsedMs = 0;
    TaskId m_nextId = 1;
    std::map<TaskId, Task> m_tasks;
};
