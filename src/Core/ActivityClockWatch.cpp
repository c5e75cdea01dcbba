/*
 * Recomputes whether an activity's clock is visible each time the engine's activities or focus,
 * the island's state or the settings change, and calls the Shown callback only when that answer
 * flips. The decision is the pure clockShown() rule, fed by computeShown().
 */
#include "Core/ActivityClockWatch.h"

#include "Activities/Activity.h"
#include "Core/ActivityEngine.h"
#include "Core/IslandViewModel.h"
#include "Settings/SettingsStore.h"

#include <algorithm>

ActivityClockWatch::ActivityClockWatch(ActivityEngine &engine, IslandViewModel &viewModel,
                                       SettingsStore &settings, QString activityId, Compact compact,
                                       Shown shown, QObject *parent)
    : QObject(parent), m_engine(engine), m_viewModel(viewModel), m_settings(settings),
      m_activityId(std::move(activityId)), m_compact(compact), m_onChange(std::move(shown))
{
    connect(&m_engine, &ActivityEngine::activitiesChanged, this, &ActivityClockWatch::update);
    connect(&m_engine, &ActivityEngine::focusedChanged, this, &ActivityClockWatch::update);
    connect(&m_viewModel, &IslandViewModel::stateChanged, this, &ActivityClockWatch::update);
    connect(&m_settings, &SettingsStore::changed, this, &ActivityClockWatch::update);
    // The first answer is reported even when it is false, so the service starts from a known
    // state.
    m_shown = computeShown();
    if (m_onChange)
        m_onChange(m_shown);
}

bool ActivityClockWatch::clockShown(bool islandHidden, IslandState state, bool present,
                                    bool inFront, Compact compact)
{
    if (islandHidden || !present)
        return false;
    switch (state) {
    case IslandState::hidden: return false;
    // In compact, only the activity in front whose compact view draws the clock counts; one behind
    // it gives false.
    case IslandState::compact: return inFront && compact == Compact::showsClock;
    case IslandState::medium:
    case IslandState::expanded:
    case IslandState::hud: return true;
    }
    return true;
}

bool ActivityClockWatch::computeShown() const
{
    const QList<Activity> &activities = m_engine.activities();
    const bool present = std::any_of(activities.cbegin(), activities.cend(), [this](const Activity &a) {
        return a.id == m_activityId;
    });
    const auto &front = m_engine.focused();
    const bool inFront = front && front->id == m_activityId;
    return clockShown(m_settings.islandHidden(), m_viewModel.state(), present, inFront, m_compact);
}

void ActivityClockWatch::update()
{
    const bool shown = computeShown();
    // One change often fires several of the connected signals; comparing with the last answer
    // keeps the callback to once per real flip.
    if (shown == m_shown)
        return;
    m_shown = shown;
    if (m_onChange)
        m_onChange(shown);
}
