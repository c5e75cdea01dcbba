#pragma once

#include "Core/TransientNotification.h"
#include "Platform/Scheduler.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QUuid>
#include <map>
#include <optional>

// The island's toasts, highest priority first and in arrival order within a priority, each
// leaving the queue its own duration after it was queued, whether or not it reached the front.
// Two things keep a toast from going unseen behind one the user is dealing with:
// - A held toast stays, however long, until it is released. The time it was held counts as
//   time on show: released, it has what it had left less that time, but at least
//   releaseGraceMs (or its duration, when shorter), so a toast the user has read goes soon
//   after the pointer leaves it, and one the pointer only crossed keeps its time.
// - A toast behind a held one waits: its time stops, and runs on only once it reaches the
//   front of the queue, also after the hold has ended, so it shows after the held toast.
//   Waiting toasts are folded, so a hold cannot make the queue grow: a new toast takes the
//   place of a waiting one with the same symbol (the newest of a kind stands for them all, and
//   waits in its stead with its whole duration), and at most maxWaiting wait, the oldest of the
//   lowest priority giving way first.
// - When the hold ends (released or taken out), what waited behind it is a short trail, not a
//   replay: the waiting toasts share trailBudgetMs between them, each with the same share (its
//   own time when shorter), and no more of them are kept than can each have trailMinimumMs,
//   the oldest of the lowest priority giving way first. A toast's duration is set to the time
//   it has on show from then.
// Main thread only.
class ToastQueue : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype maxWaiting = 6;
    static constexpr qint64 releaseGraceMs = 1000;
    static constexpr qint64 trailBudgetMs = 4000;
    static constexpr qint64 trailMinimumMs = 1250;

    explicit ToastQueue(Scheduler &scheduler, QObject *parent = nullptr);

    const QList<TransientNotification> &toasts() const { return m_toasts; }
    // Whether that toast's time stands still until it reaches the front.
    bool isWaiting(const QUuid &id) const { return m_waiting.contains(id); }

    void add(const TransientNotification &toast);
    // Takes the toast out at once; none when it is no longer queued.
    std::optional<TransientNotification> take(const QUuid &id);
    // False when that toast is not queued or is already held.
    bool hold(const QUuid &id);
    // The duration, in seconds, the toast has on show from now; none when it is not queued or
    // not held.
    std::optional<double> release(const QUuid &id);

Q_SIGNALS:
    // The list of toasts changed: a toast came or left (also one that gave way to the trail
    // after a hold), or was folded into a newer one. A hold is not announced, and neither is
    // the time on show a release gives the toasts: each is read when its toast reaches the
    // front.
    void changed();

private:
    qsizetype indexOf(const QUuid &id) const;
    void remove(qsizetype index);
    void startClock(const QUuid &id, qint64 ms);
    std::optional<qint64> stopClock(const QUuid &id);
    bool foldIntoWaiting(const TransientNotification &toast);
    qsizetype firstToGiveWay(const QUuid &spared) const;
    void dropSurplusWaiting();
    void shortenTrail(const QUuid &released);
    void setTimeOnShow(qsizetype index, qint64 ms);
    void settleClocks();
    void armExpiry();
    void expireDue();

    Scheduler &m_scheduler;
    QList<TransientNotification> m_toasts;
    // When each running toast expires (monotonic ms), soonest first, and one timer for the
    // soonest: a burst of toasts costs one timer, not one each.
    std::multimap<qint64, QUuid> m_expiries;
    QHash<QUuid, qint64> m_deadlines;
    // Each waiting toast's time left, in ms.
    QHash<QUuid, qint64> m_waiting;
    // Each held toast's time left when the hold began, and when it began (monotonic ms).
    struct Hold {
        qint64 leftMs = 0;
        qint64 sinceMs = 0;
    };
    QHash<QUuid, Hold> m_held;
    Scheduler::TaskId m_expiryTask = 0;
    qint64 m_expiryTaskDueMs = 0;
};
