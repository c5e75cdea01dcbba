#pragma once

#include "Core/IslandState.h"

#include <QObject>
#include <functional>

class ActivityEngine;
class IslandViewModel;
class SettingsStore;

// Tells the focus timer whether the island may show its running clock: the island on screen
// (not hidden by its setting) with the focus activity in it, and either open (its rows and
// cards can show the clock) or compact with the focus activity the one in front. Anywhere else
// the clock is out of sight, and the timer need not wake for every second. Says so once at the
// start and then on each change. Main thread only.
class FocusClockWatch : public QObject {
    Q_OBJECT
public:
    using Shown = std::function<void(bool shown)>;

    FocusClockWatch(ActivityEngine &engine, IslandViewModel &viewModel, SettingsStore &settings,
                    Shown shown, QObject *parent = nullptr);

    // The rule, from the island's inputs: whether the window is hidden by the setting, the
    // island's state, whether the focus activity is present and whether it is the one in front.
    static bool clockShown(bool islandHidden, IslandState state, bool present, bool inFront);

    bool isShown() const { return m_shown; }

private:
    bool computeShown() const;
    void update();

    ActivityEngine &m_engine;
    IslandViewModel &m_viewModel;
    SettingsStore &m_settings;
    Shown m_onChange;
    bool m_shown = false;
};
