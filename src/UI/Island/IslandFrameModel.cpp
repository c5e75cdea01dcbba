/*
 * Holds a Frame snapshot for QML, built by compute from four optional inputs. Each setter casts to
 * its concrete type, moves that input's change signals over to refresh, emits inputsChanged and
 * refreshes. refresh recomputes and emits frameChanged only when the new Frame compares unequal.
 * compute reads every input again each time and falls back to hidden, a virtual notch, no focus
 * and the system scheduler when inputs are missing. The clock is read only inside compute, so a
 * date change shows only at the next refresh.
 */
#include "UI/Island/IslandFrameModel.h"

#include "Core/ActivityEngine.h"
#include "Core/IslandViewModel.h"
#include "Platform/Scheduler.h"
#include "Services/Calendar/CalendarService.h"
#include "Services/SystemStats/HUDStat.h"
#include "Settings/SettingsStore.h"

// Computed with no inputs, so the properties describe the hidden, virtual-notch frame before any
// input is set.
IslandFrameModel::IslandFrameModel(QObject *parent) : QObject(parent), m_frame(compute()) {}

QObject *IslandFrameModel::viewModel() const { return m_viewModel; }
QObject *IslandFrameModel::engine() const { return m_engine; }
QObject *IslandFrameModel::settings() const { return m_settings; }
QObject *IslandFrameModel::calendar() const { return m_calendar; }

void IslandFrameModel::setViewModel(QObject *viewModel)
{
    // An object of another type casts to null, which clears the view model.
    auto *vm = qobject_cast<IslandViewModel *>(viewModel);
    if (vm == m_viewModel)
        return;
    if (m_viewModel)
        disconnect(m_viewModel, nullptr, this, nullptr);
    m_viewModel = vm;
    if (vm) {
        connect(vm, &IslandViewModel::stateChanged, this, &IslandFrameModel::refresh);
        connect(vm, &IslandViewModel::isHoveringChanged, this, &IslandFrameModel::refresh);
        connect(vm, &IslandViewModel::notchGeometryChanged, this, &IslandFrameModel::refresh);
        connect(vm, &IslandViewModel::isYieldingMenuBarChanged, this,
                &IslandFrameModel::refresh);
        // Queued so that refresh runs once destruction has finished; the QPointer then reads null
        // and compute uses the fallbacks.
        connect(vm, &QObject::destroyed, this, &IslandFrameModel::refresh, Qt::QueuedConnection);
    }
    Q_EMIT inputsChanged();
    refresh();
}

void IslandFrameModel::setEngine(QObject *engine)
{
    auto *e = qobject_cast<ActivityEngine *>(engine);
    if (e == m_engine)
        return;
    if (m_engine)
        disconnect(m_engine, nullptr, this, nullptr);
    m_engine = e;
    if (e) {
        connect(e, &ActivityEngine::focusedChanged, this, &IslandFrameModel::refresh);
        connect(e, &ActivityEngine::activitiesChanged, this, &IslandFrameModel::refresh);
    }
    Q_EMIT inputsChanged();
    refresh();
}

void IslandFrameModel::setSettings(QObject *settings)
{
    auto *s = qobject_cast<SettingsStore *>(settings);
    if (s == m_settings)
        return;
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = s;
    if (s)
        connect(s, &SettingsStore::changed, this, &IslandFrameModel::refresh);
    Q_EMIT inputsChanged();
    refresh();
}

void IslandFrameModel::setCalendar(QObject *calendar)
{
    auto *c = qobject_cast<CalendarService *>(calendar);
    if (c == m_calendar)
        return;
    if (m_calendar)
        disconnect(m_calendar, nullptr, this, nullptr);
    m_calendar = c;
    if (c)
        connect(c, &CalendarService::upcomingChanged, this, &IslandFrameModel::refresh);
    Q_EMIT inputsChanged();
    refresh();
}

void IslandFrameModel::refresh()
{
    Frame next = compute();
    // Frame's defaulted == compares every field, dots and header included, so a recompute that
    // changes nothing emits nothing.
    if (next == m_frame)
        return;
    m_frame = std::move(next);
    Q_EMIT frameChanged();
}

IslandFrameModel::Frame IslandFrameModel::compute() const
{
    const IslandState state = m_viewModel ? m_viewModel->state() : IslandState::hidden;
    const NotchGeometry notch = m_viewModel ? m_viewModel->notchGeometry()
                                            : NotchGeometry::virtualNotch();
    const bool hovering = m_viewModel && m_viewModel->isHovering();
    const std::optional<Activity> focused = m_engine ? m_engine->focused()
                                                     : std::optional<Activity>();
    // This one "now" feeds both the meeting count and the header's date, so both follow the view
    // model's scheduler.
    const QDateTime now = (m_viewModel ? m_viewModel->scheduler() : Scheduler::system()).now();

    IslandFrameMetrics::SizeInputs in;
    in.notch = notch;
    in.yieldingMenuBar = m_viewModel && m_viewModel->isYieldingMenuBar();
    // Points into the local focused copy; that copy lives until compute returns, which covers
    // every use of in.
    in.focused = focused ? &focused->payload : nullptr;
    in.todaysMeetings = m_calendar
        ? IslandFrameMetrics::todaysOrOngoing(m_calendar->upcoming(), now) : 0;
    // The number of enabled stats sets the rows and columns of the system card.
    in.enabledHudStats = m_settings ? int(HUDStats::enabled(*m_settings).size()) : 0;

    Frame f;
    f.size = IslandFrameMetrics::size(state, in);
    f.radius = IslandFrameMetrics::cornerRadius(state, notch);
    f.notchHeight = notch.height;
    f.shadow = IslandFrameMetrics::shadow(state);
    f.scale = IslandFrameMetrics::hoverScale(state, hovering);
    // The header's date is today's date in local time.
    f.header = IslandHeader::forState(state, focused, now.toLocalTime().date());
    f.focusedId = focused ? focused->id : QString();
    const QList<Activity> activities = m_engine ? m_engine->activities() : QList<Activity>();
    // The dots can show only when the setting is on; CarouselDots weighs the activity count and
    // the state.
    f.dotsVisible = CarouselDots::visible(m_settings && m_settings->showCarouselDots(),
                                          activities.size(), state);
    // Kept while hidden too, so the row can fade out with its dots.
    f.dots = CarouselDots::dots(activities, f.focusedId);
    return f;
}

QVariantList IslandFrameModel::dotsValue() const
{
    QVariantList list;
    for (const CarouselDots::Dot &d : m_frame.dots) {
        // Each dot's size and opacity come from its focus flag when read; they are not stored in
        // Frame.
        const QSizeF size = CarouselDots::dotSize(d.focused);
        list.append(QVariantMap{{QStringLiteral("id"), d.id},
                                {QStringLiteral("tooltip"), d.tooltip},
                                {QStringLiteral("focused"), d.focused},
                                {QStringLiteral("width"), size.width()},
                                {QStringLiteral("height"), size.height()},
                                {QStringLiteral("opacity"), CarouselDots::dotOpacity(d.focused)}});
    }
    return list;
}
