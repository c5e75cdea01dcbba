/*
 * Builds three clipboard scenes that post the clipboard activity directly with a hand-built
 * ClipboardInfo, without copying anything through the clipboard service.
 */
#include "SnapshotScenes.h"

#include "SnapshotRig.h"

namespace {

using Setup = std::function<void(SnapshotRig &)>;

SnapshotScene scene(const QString &name, IslandState state, Setup setup)
{
    return SnapshotScene{name, state, std::move(setup), QString()};
}

Setup clipboard(ClipboardInfo info)
{
    // The info is captured by value, so each Setup holds its own copy.
    return [info](SnapshotRig &rig) {
        rig.post(IslandEvent::updated(activity(ActivityIds::clipboard, ActivityKind::clipboard,
                                               rig.minutesAgo(1), info, ActivityPriority::low)));
    };
}

} // namespace

QList<SnapshotScene> calendarFocusClipboardScenes()
{
    // Both payloads are filled positionally in ClipboardInfo's field order; the counts 7 and 3 go
    // into the payload as given and are not derived from any history.
    const ClipboardInfo text{QStringLiteral("Bring the quarterly numbers to Thursday's review"),
                             QStringLiteral("48 characters"), 7, ClipboardKind::text, std::nullopt,
                             std::nullopt};
    const ClipboardInfo colour{QStringLiteral("#FF9F0A"), QStringLiteral("rgb(255, 159, 10)"), 3,
                               ClipboardKind::color, QColor(0xFF, 0x9F, 0x0A), std::nullopt};

    QList<SnapshotScene> scenes;
    // The expanded scene posts the text payload, but nothing in it copies to the pasteboard or
    // polls the service, so the service's history stays as the rig left it.
    scenes << scene(QStringLiteral("medium-clipboard-text"), IslandState::medium, clipboard(text))
           << scene(QStringLiteral("medium-clipboard-color"), IslandState::medium, clipboard(colour))
           << scene(QStringLiteral("expanded-clipboard-empty"), IslandState::expanded, clipboard(text));
    return scenes;
}
