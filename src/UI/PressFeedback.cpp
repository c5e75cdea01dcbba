/*
 * Drives a button's pressed flag: click sets it and schedules a release, and the release task ids
 * are kept so the destructor can cancel any still pending.
 */
#include "UI/PressFeedback.h"

PressFeedback::PressFeedback(QObject *parent) : PressFeedback(Scheduler::system(), parent) {}

PressFeedback::PressFeedback(Scheduler &scheduler, QObject *parent)
    : QObject(parent), m_scheduler(scheduler)
{
}

PressFeedback::~PressFeedback()
{
    // A release still pending must not reach a button that has left the screen.
    for (Scheduler::TaskId id : std::as_const(m_releases))
        m_scheduler.cancel(id);
}

void PressFeedback::click()
{
    setPressed(true);
    // Shared so the task can read the id that schedule returns only after the task is made.
    auto id = std::make_shared<Scheduler::TaskId>(0);
    *id = m_scheduler.schedule(releaseSeconds, [this, id] {
        m_releases.removeOne(*id);
        setPressed(false);
    });
    m_releases.append(*id);
}

void PressFeedback::setPressed(bool pressed)
{
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    Q_EMIT pressedChanged();
}
