#pragma once

#include "Core/TransientNotification.h"
#include "Platform/Scheduler.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QUuid>
#include <map>
#include <optional>

// The island's toasts, highest priority first and in arrival order within a priority, each
// leaving the queue its own duration after it was queued, whether or not it reached the front.
// Two things keep a toast from going unseen behind one the user is dealing with:
// - A held toast stays, however long, until it is released; released, it has its whole
//   duration again from then.
// - A toast behind a held one waits: its time stops, and runs on with what it had left only
//   once it reaches the front of the queue, also after the hold has ended, so it shows after
//   the held toast. Waiting toasts are folded, so a hold cannot make the queue grow: a new
//   toast takes the place of a waiting one with the same symbol (the newest of a kind stands
//   for them all, and waits in its stead with its whole duration), and at most maxWaiting
//   wait, the oldest of the lowest priority giving way first.
// Main thread only.
class ToastQueue : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype maxWaiting = 6;

    explicit ToastQueue(Scheduler &scheduler, QObject *parent = nullptr);

    const QList<TransientNotification> &toasts() const { return m_toasts; }
    // Whether that toast's time stands still until it reaches the front.
    bool isWaiting(const QUuid &id) const { return m_waiting.contains(id); }

    void add(const TransientNotification &toast);
    // Takes the toast out at once; none when it is no longer queued.
    std::optional<TransientNotification> take(const QUuid &id);
    // False when that toast is not queued or is already held.
    bool hold(const QUuid &id);
    // The duration the toast has again; none when it is not queued or not held.
    std::optional<double> release(const QUuid &id);

Q_SIGNALS:
    // The list of toasts changed (a toast came, left or was folded into a newer one); a hold
    // or a release changes no toast and is not announced.
    void changed();

private:
    qsizetype indexOf(const QUuid &id) const;
    void remove(qsizetype index);
    void startClock(const QUuid &id, qint64 ms);
    std::optional<qint64> stopClock(const QUuid &id);
    bool foldIntoWaiting(const TransientNotification &toast);
    void dropSurplusWaiting();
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
    QSet<QUuid> m_held;
    Scheduler::TaskId m_expiryTask = 0;
    qint64 m_expiryTaskDueMs = 0;
};
