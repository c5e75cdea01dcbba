#pragma once

#include "Activities/FocusInfo.h"

#include <QObject>

class EventBus;
class Scheduler;
class SettingsStore;

// The focus (Pomodoro) timer behind the "focus.session" activity. Main thread only.
// For now it shows a fresh, not running work phase while the focus card is on; the ticking
// timer and its phases come with the focus feature.
class FocusService : public QObject {
    Q_OBJECT
public:
    static FocusService &shared();

    FocusService(EventBus &bus, SettingsStore &settings, Scheduler &scheduler,
                 QObject *parent = nullptr);

    // Does nothing while the focus card is off; otherwise a fresh work phase, posted as a
    // started activity.
    void start();
    // Back to a fresh work phase, and the activity ends.
    void stop();

    const FocusInfo &info() const { return m_info; }

private:
    FocusInfo freshWorkPhase() const;

    EventBus &m_bus;
    SettingsStore &m_settings;
    Scheduler &m_scheduler;
    FocusInfo m_info;
};
