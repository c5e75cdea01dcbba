#pragma once

#include "Core/IslandState.h"

#include <QObject>
#include <QString>
#include <functional>

class ActivityEngine;
class IslandViewModel;
class SettingsStore;

// Tells a service whether the island may show its activity's running clock (the focus timer's
// time left, a track's elapsed time): the island on screen (not hidden by its setting) with
// the activity in it, and either open (its rows and cards can show the clock) or compact with
// the activity the one in front, when its compact view shows the clock at all. Anywhere else
// the clock is out of sight, and the service need not wake for every second. Says so once at
// the start and then on each change. Main thread only.
class ActivityClockWatch : public QObject {
    Q_OBJECT
public:
    using Shown = std::function<void(bool shown)>;

    // Whether the activity's compact view shows its clock (the focus glyph's does, a track's
    // artwork and equaliser do not).
    enum class Compact { showsClock, hidesClock };

    ActivityClockWatch(ActivityEngine &engine, IslandViewModel &viewModel, SettingsStore &settings,
                       QString activityId, Compact compact, Shown shown, QObject *parent = nullptr);

    // The rule, from the island's inputs: whether the window is hidden by the setting, the
    // island's state, whether the activity is present, whether it is the one in front and
    // what its compact view shows.
    static bool clockShown(bool islandHidden, IslandState state, bool present, bool inFront,
                           Compact compact);

    bool isShown() const { return m_shown; }

private:
    bool computeShown() const;
    void update();

    ActivityEngine &m_engine;
    IslandViewModel &m_viewModel;
    SettingsStore &m_settings;
    QString m_activityId;
    Compact m_compact;
    Shown m_onChange;
    bool m_shown = false;
};
