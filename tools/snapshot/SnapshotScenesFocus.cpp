#include "SnapshotScenes.h"

#include "SnapshotRig.h"

namespace {

using Setup = std::function<void(SnapshotRig &)>;

QString phaseName(FocusPhase phase)
{
    switch (phase) {
    case FocusPhase::work: return QStringLiteral("work");
    case FocusPhase::shortBreak: return QStringLiteral("break");
    case FocusPhase::longBreak: return QStringLiteral("longbreak");
    }
    return {};
}

// The timer brought to a phase through its own controls, then run for a while: 25-minute work,
// 5-minute breaks, a long break after every second session. The toast of a phase that ended
// is left to expire, so the scene shows the timer alone.
Setup timer(FocusPhase phase, bool running)
{
    return [phase, running](SnapshotRig &rig) {
        rig.settings.setFocusWorkMinutes(25);
        rig.settings.setFocusBreakMinutes(5);
        rig.settings.setFocusLongBreakMinutes(15);
        rig.settings.setFocusSessionsPerCycle(2);
        rig.focus.start();
        const int sessions = phase == FocusPhase::longBreak ? 2 : 1;
        for (int i = 0; i < sessions; ++i) {
            rig.focus.toggle();
            rig.scheduler.advance(rig.focus.info().remaining + 0.5);  // work ends
            if (i + 1 < sessions) {
                rig.focus.toggle();
                rig.scheduler.advance(rig.focus.info().remaining + 0.5);  // the break ends
            }
        }
        if (phase == FocusPhase::work)
            rig.focus.select(true);
        rig.scheduler.advance(5);  // the toasts expire
        rig.focus.toggle();
        rig.scheduler.advance(phase == FocusPhase::work ? 746 : 118);
        if (!running)
            rig.focus.toggle();
        rig.settle();
    };
}

// The three phase glyphs at the expanded ring's size and the compact ring's, over the card.
QString glyphs(bool running)
{
    return QStringLiteral(R"(
Item {
    anchors.fill: parent
    Rectangle {
        anchors.fill: parent
        anchors.topMargin: island.frame.notchHeight
        color: "black"
    }
    Row {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: island.frame.notchHeight / 2
        spacing: 34
        Repeater {
            model: ["work", "shortBreak", "longBreak"]
            Column {
                spacing: 10
                Row {
                    spacing: 16
                    PhaseGlyph { phase: modelData; isRunning: %1; size: 17; width: 34; height: 40 }
                    PhaseGlyph { phase: modelData; isRunning: %1; size: 8.5; width: 17; height: 40 }
                }
                Text { text: modelData; color: "#99FFFFFF"; font.pixelSize: 10; textFormat: Text.PlainText }
            }
        }
    }
}
)").arg(running ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace

// The focus timer in every phase, running and paused, compact and expanded, driven through the
// service; and the phase glyphs at the sizes of both rings.
QList<SnapshotScene> focusScenes()
{
    QList<SnapshotScene> scenes;
    for (FocusPhase phase : {FocusPhase::work, FocusPhase::shortBreak, FocusPhase::longBreak}) {
        for (bool running : {true, false}) {
            const QString suffix = phaseName(phase) + (running ? QStringLiteral("-running")
                                                               : QStringLiteral("-paused"));
            scenes.append({QStringLiteral("compact-focus-") + suffix, IslandState::compact,
                           timer(phase, running), {}});
            scenes.append({QStringLiteral("expanded-focus-") + suffix, IslandState::expanded,
                           timer(phase, running), {}});
        }
    }
    for (bool running : {true, false}) {
        scenes.append({running ? QStringLiteral("focus-glyphs-running") : QStringLiteral("focus-glyphs-paused"),
                       IslandState::expanded, timer(FocusPhase::work, false), glyphs(running)});
    }
    return scenes;
}
