#include "Core/IslandViewModel.h"

#include "Activities/Activity.h"
#include "Core/ActivityEngine.h"
#include "Core/DebugTrace.h"
#include "Settings/SettingsStore.h"

#include <QMetaObject>
#include <algorithm>
#include <utility>

IslandViewModel::IslandViewModel(ActivityEngine &engine, SettingsStore &settings,
                                 Scheduler &scheduler, QObject *parent)
    : QObject(parent),
      m_engine(engine),
      m_settings(settings),
      m_scheduler(scheduler),
      m_collapseTask(scheduler),
      m_scrollResetTask(scheduler)
{
    // Each engine value reaches the reactions one event-loop turn after it is assigned, in
    // the order assigned, starting with the current one. The value is captured when it is
    // assigned, so two changes in one turn are both seen. A posted call dies with this object.
    auto postFocused = [this] {
        QMetaObject::invokeMethod(
            this, [this, focused = m_engine.focused()] { onFocused(focused); },
            Qt::QueuedConnection);
    };
    auto postToasts = [this] {
        QMetaObject::invokeMethod(
            this, [this, queue = m_engine.toastQueue()] { onToastQueue(queue); },
            Qt::QueuedConnection);
    };
    connect(&m_engine, &ActivityEngine::focusedChanged, this, postFocused);
    connect(&m_engine, &ActivityEngine::toastQueueChanged, this, postToasts);
    postFocused();
    postToasts();
}

IslandViewModel::~IslandViewModel()
{
    if (m_heldToast)
        m_engine.releaseToast(*m_heldToast);
    for (Scheduler::TaskId id : std::as_const(m_carouselClears))
        m_scheduler.cancel(id);
}

// MARK: engine reactions

void IslandViewModel::onFocused(const std::optional<Activity> &focused)
{
    if (!focused) {
        if (!m_isHovering)
            transition(IslandState::hidden);
        return;
    }
    request({IslandState::compact, StateRequest::Mode::promote, std::nullopt});
}

void IslandViewModel::onToastQueue(const QList<TransientNotification> &queue)
{
    if (!queue.isEmpty() && m_state != IslandState::expanded && m_state != IslandState::hud) {
        const TransientNotification &first = queue.first();
        // By its symbol: the title may be a track's, a device's or a copy.
        vorelDbg(QStringLiteral("viewmodel: toast sink ") + first.icon
                 + QStringLiteral(", state=") + toString(m_state));
        request({IslandState::medium, StateRequest::Mode::promote, first.duration});
    }
    holdToastUnderPointer();
}

// MARK: requests and transitions

void IslandViewModel::request(const StateRequest &request)
{
    switch (request.mode) {
    case StateRequest::Mode::force:
        transition(request.target);
        break;
    case StateRequest::Mode::promote:
        if (request.target > m_state)
            transition(request.target);
        break;
    case StateRequest::Mode::polite:
    case StateRequest::Mode::ambient:
        if (!m_isHovering)
            transition(request.target);
        break;
    }
    if (request.collapseAfter)
        scheduleCollapse(*request.collapseAfter);
}

void IslandViewModel::transition(IslandState to)
{
    const IslandState from = m_state;
    if (to == from)
        return;
    vorelDbg(QStringLiteral("viewmodel: transition ") + toString(from) + QStringLiteral(" -> ")
             + toString(to));
    const double spanBefore = menuBarSpan();
    setSpring(IslandSpring::forTransition(from, to));
    m_state = to;
    m_collapseOwed = false;
    Q_EMIT stateChanged();
    if (menuBarSpan() != spanBefore)
        Q_EMIT menuBarSpanChanged();
    holdToastUnderPointer();
}

void IslandViewModel::scheduleCollapse(double seconds)
{
    m_collapseOwed = false;
    // While the pointer is over the island the collapse is dropped, not postponed; a medium
    // island (a toast's, or the row left after it) still goes once the pointer has left, in
    // either mode, however long it rested there.
    m_collapseTask.schedule(seconds, [this] {
        if (m_isHovering)
            m_collapseOwed = m_state == IslandState::medium;
        else
            transition(hasFocused() ? IslandState::compact : IslandState::hidden);
    });
}

// A toast that offers something is on show: the pointer coming to click it must not open the
// island over it.
bool IslandViewModel::showsActionToast() const
{
    const QList<TransientNotification> &queue = m_engine.toastQueue();
    return m_state == IslandState::medium && !queue.isEmpty() && bool(queue.first().action);
}

// A toast that offers something stays while the pointer rests on it, so that it can still be
// clicked however long the pointer waits; once let go it goes after a short grace, or after
// what it had left when the pointer only crossed it. Returns that time when a toast was let go.
std::optional<double> IslandViewModel::holdToastUnderPointer()
{
    std::optional<QUuid> wanted;
    if (m_isHovering && showsActionToast())
        wanted = m_engine.toastQueue().first().id;
    if (wanted == m_heldToast)
        return std::nullopt;
    const std::optional<double> released = m_heldToast ? m_engine.releaseToast(*m_heldToast) : std::nullopt;
    m_heldToast = wanted;
    if (wanted)
        m_engine.holdToast(*wanted);
    return released;
}

bool IslandViewModel::hasFocused() const
{
    return m_engine.focused().has_value();
}

void IslandViewModel::setSpring(const IslandSpring &spring)
{
    if (spring == m_spring)
        return;
    m_spring = spring;
    Q_EMIT springChanged();
}

// MARK: pointer

void IslandViewModel::hoverChanged(bool hovering)
{
    const bool entered = hovering && !m_isHovering;
    if (hovering != m_isHovering) {
        m_isHovering = hovering;
        Q_EMIT isHoveringChanged();
    }
    // The pointer that stayed on the island after a click closed it has left.
    if (!hovering)
        m_closedUnderPointer = false;
    const bool collapseOwed = !hovering && std::exchange(m_collapseOwed, false);
    // A toast let go is on show for the time it has left, and the island closes with it.
    const std::optional<double> released = holdToastUnderPointer();
    if (released)
        scheduleCollapse(*released);
    else if (collapseOwed)
        scheduleCollapse(hoverLeaveCollapseSeconds);
    if (!m_settings.hoverToExpand() || m_isYieldingMenuBar)
        return;
    if (hovering) {
        // Only an entering pointer opens the island, and not the one that just closed it.
        if (entered && !m_closedUnderPointer && !showsActionToast()
            && (m_state == IslandState::compact || m_state == IslandState::medium)
            && hasFocused())
            transition(IslandState::expanded);
    } else if (!released && (m_state == IslandState::medium || m_state == IslandState::expanded)) {
        scheduleCollapse(hoverLeaveCollapseSeconds);
    }
}

void IslandViewModel::toggleExpanded()
{
    switch (m_state) {
    case IslandState::compact:
    case IslandState::medium:
        transition(IslandState::expanded);
        break;
    case IslandState::expanded:
        // Closed by a click, the island stays closed under the pointer: hover opens it again
        // only once the pointer has left and come back.
        m_closedUnderPointer = m_isHovering;
        transition(IslandState::compact);
        break;
    case IslandState::hidden:
    case IslandState::hud:
        break;
    }
}

void IslandViewModel::scroll(double dx, double dy)
{
    const auto outcome = m_scroll.add(dx, dy, m_scheduler.monotonicMs());
    const bool carousel = m_engine.activities().size() >= 2;
    switch (outcome) {
    case ScrollAccumulator::Outcome::dropped:
        return;
    case ScrollAccumulator::Outcome::summed:
        break;
    case ScrollAccumulator::Outcome::next:
        if (carousel)
            carouselJump(SlideEdge::leading, [this] { m_engine.focusNext(+1); });
        break;
    case ScrollAccumulator::Outcome::previous:
        if (carousel)
            carouselJump(SlideEdge::trailing, [this] { m_engine.focusNext(-1); });
        break;
    case ScrollAccumulator::Outcome::expand:
        transition(IslandState::expanded);
        break;
    case ScrollAccumulator::Outcome::collapse:
        transition(hasFocused() ? IslandState::compact : IslandState::hidden);
        break;
    }
    // A gesture must reach the threshold without pausing.
    m_scrollResetTask.schedule(ScrollAccumulator::resetDelaySeconds, [this] { m_scroll.reset(); });
}

// MARK: carousel

void IslandViewModel::carouselJump(SlideEdge edge, const std::function<void()> &change)
{
    if (edge != m_slideEdge) {
        m_slideEdge = edge;
        Q_EMIT slideEdgeChanged();
    }
    setCarouselSwipe(true);
    setSpring(IslandSpring::carousel());
    change();
    // Never cancelled: after two quick changes the flag clears 0.5 s after the first.
    auto id = std::make_shared<Scheduler::TaskId>(0);
    *id = m_scheduler.schedule(carouselSwipeSeconds, [this, id] {
        m_carouselClears.removeOne(*id);
        setCarouselSwipe(false);
    });
    m_carouselClears.append(*id);
}

void IslandViewModel::setCarouselSwipe(bool value)
{
    if (value == m_isCarouselSwipe)
        return;
    m_isCarouselSwipe = value;
    Q_EMIT isCarouselSwipeChanged();
}

void IslandViewModel::focusActivity(const QString &id)
{
    QList<Activity> ordered = m_engine.activities();
    if (ordered.size() < 2)
        return;
    std::stable_sort(ordered.begin(), ordered.end(), [](const Activity &a, const Activity &b) {
        return a.startedAt < b.startedAt;
    });
    const auto &focused = m_engine.focused();
    if (!focused)
        return;
    auto indexOf = [&](const QString &wanted) -> qsizetype {
        for (qsizetype k = 0; k < ordered.size(); ++k)
            if (ordered[k].id == wanted)
                return k;
        return -1;
    };
    const qsizetype i = indexOf(id);
    const qsizetype j = indexOf(focused->id);
    if (i < 0 || j < 0 || i == j)
        return;
    carouselJump(i < j ? SlideEdge::trailing : SlideEdge::leading,
                 [this, id] { m_engine.focus(id); });
}

// MARK: toasts

bool IslandViewModel::activateToast(const QString &id)
{
    const QUuid uuid = QUuid::fromString(id);
    if (uuid.isNull())
        return false;
    const std::optional<TransientNotification> toast = m_engine.dismissToast(uuid);
    if (!toast)
        return false;
    // Out of the queue first: whatever the action does, it never sees its own toast again.
    if (toast->action)
        toast->action();
    return true;
}

// MARK: geometry and the menu bar

void IslandViewModel::setNotchGeometry(const NotchGeometry &geometry)
{
    if (geometry == m_notchGeometry)
        return;
    const double spanBefore = menuBarSpan();
    m_notchGeometry = geometry;
    Q_EMIT notchGeometryChanged();
    if (menuBarSpan() != spanBefore)
        Q_EMIT menuBarSpanChanged();
}

QVariantMap IslandViewModel::notchGeometryMap() const
{
    return {{QStringLiteral("width"), m_notchGeometry.width},
            {QStringLiteral("height"), m_notchGeometry.height},
            {QStringLiteral("hasPhysicalNotch"), m_notchGeometry.hasPhysicalNotch}};
}

double IslandViewModel::menuBarSpan() const
{
    return menuBarSpan(m_notchGeometry, m_state, m_isYieldingMenuBar);
}

double IslandViewModel::menuBarSpan(const NotchGeometry &geometry, IslandState state,
                                    bool yielding)
{
    const double w = geometry.width;
    if (geometry.hasPhysicalNotch)
        return state == IslandState::compact && !yielding ? w + 96 : w;
    switch (state) {
    case IslandState::hidden: return w;
    case IslandState::compact: return w + 96;
    case IslandState::medium: return std::max(w + 190, 380.0);
    case IslandState::expanded: return std::max(w + 210, 430.0);
    case IslandState::hud: return 560;
    }
    return w;
}

void IslandViewModel::menuBarYield(bool yield)
{
    if (yield == m_isYieldingMenuBar)
        return;
    const double spanBefore = menuBarSpan();
    setSpring(IslandSpring::micro());
    m_isYieldingMenuBar = yield;
    Q_EMIT isYieldingMenuBarChanged();
    if (menuBarSpan() != spanBefore)
        Q_EMIT menuBarSpanChanged();
    if (yield && (m_state == IslandState::medium || m_state == IslandState::expanded))
        transition(IslandState::compact);
}
