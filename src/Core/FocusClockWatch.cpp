/*
 * Tracks whether the focus clock is on screen and reports each change. The constructor connects
 * the engine's activity and focus signals, the view model's state and the settings to update().
 * update() recomputes the answer from all four and calls the callback only when it flips.
 */
#include "Core/FocusClockWatch.h"

#include "Activities/Activity.h"
#include "Core/ActivityEngine.h"
#include "Core/IslandViewModel.h"
#include "Settings/SettingsStore.h"

#include <algorithm>

FocusClockWatch::FocusClockWatch(ActivityEngine &engine, IslandViewModel &viewModel,
                                 SettingsStore &settings, Shown shown, QObject *parent)
    : QObject(parent), m_engine(engine), m_viewModel(viewModel), m_settings(settings),
      m_onChange(std::move(shown))
{
    connect(&m_engine, &ActivityEngine::activitiesChanged, this, &FocusClockWatch::update);
    connect(&m_engine, &ActivityEngine::focusedChanged, this, &FocusClockWatch::update);
    connect(&m_viewModel, &IslandViewModel::stateChanged, this, &FocusClockWatch::update);
    connect(&m_settings, &SettingsStore::changed, this, &FocusClockWatch::update);
    // Seeds m_shown so that update() reports only real flips, and the callback hears the starting
    // value once here.
    m_shown = computeShown();
    if (m_onChange)
        m_onChange(m_shown);
}

bool FocusClockWatch::clockShown(bool islandHidden, IslandState state, bool present, bool inFront)
{
    if (islandHidden || !present)
        return false;
    switch (state) {
    case IslandState::hidden: return false;
    // In compact form the clock shows only while the focus activity is in front, not merely while
    // it is live.
    case IslandState::compact: return inFront;
    case IslandState::medium:
    case IslandState::expanded:
    case IslandState::hud: return true;
    }
    return true;
}

bool FocusClockWatch::computeShown() const
{
    const QList<Activity> &activities = m_engine.activities();
    const bool present = std::any_of(activities.cbegin(), activities.cend(), [](const Activity &a) {
        // Present means any live activity carries the focus id, whether it is in front or not.
        return a.id == ActivityIds::focus;
    });
    const auto &front = m_engine.focused();
    const bool inFront = front && front->id == ActivityIds::focus;
    return clockShown(m_settings.islandHidden(), m_viewModel.state(), present, inFront);
}

void FocusClockWatch::update()
{
    const bool shown = computeShown();
    if (shown == m_shown)
        return;
    m_shown = shown;
    if (m_onChange)
        m_onChange(shown);
}
