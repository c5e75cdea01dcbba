#pragma once

#include "Core/IslandSpring.h"
#include "Core/IslandState.h"
#include "Core/NotchGeometry.h"
#include "Core/ScrollAccumulator.h"
#include "Core/StateRequest.h"
#include "Core/TransientNotification.h"
#include "Platform/Scheduler.h"

#include <QList>
#include <QObject>
#include <QUuid>
#include <QVariantMap>
#include <functional>
#include <optional>

class ActivityEngine;
class SettingsStore;
struct Activity;

// The island's state machine: which size the island has, whether the pointer is over it, the
// edge the next carousel change slides in from, the notch it is drawn around and whether it
// gives way to the menu bar. Every size change happens here; the views render what it
// publishes and animate each change with the spring published alongside it. Main thread only.
class IslandViewModel : public QObject {
    Q_OBJECT
    // IslandState as an int (hidden 0 ... hud 4); stateName is its case name.
    Q_PROPERTY(int state READ stateValue NOTIFY stateChanged)
    Q_PROPERTY(QString stateName READ stateName NOTIFY stateChanged)
    Q_PROPERTY(bool isHovering READ isHovering NOTIFY isHoveringChanged)
    // "top", "leading", "bottom" or "trailing".
    Q_PROPERTY(QString slideEdge READ slideEdgeName NOTIFY slideEdgeChanged)
    // True for 0.5 s after a carousel change: content changes then slide in from slideEdge.
    Q_PROPERTY(bool isCarouselSwipe READ isCarouselSwipe NOTIFY isCarouselSwipeChanged)
    // { width, height, hasPhysicalNotch }; the three are also properties of their own.
    Q_PROPERTY(QVariantMap notchGeometry READ notchGeometryMap NOTIFY notchGeometryChanged)
    Q_PROPERTY(double notchWidth READ notchWidth NOTIFY notchGeometryChanged)
    Q_PROPERTY(double notchHeight READ notchHeight NOTIFY notchGeometryChanged)
    Q_PROPERTY(bool hasPhysicalNotch READ hasPhysicalNotch NOTIFY notchGeometryChanged)
    Q_PROPERTY(bool isYieldingMenuBar READ isYieldingMenuBar NOTIFY isYieldingMenuBarChanged)
    Q_PROPERTY(double menuBarSpan READ menuBarSpan NOTIFY menuBarSpanChanged)
    // The spring of the latest animated change (a size change, a carousel step or the
    // menu-bar yield). It is set before the change it belongs to is announced, so a view
    // reacting to that change reads the right one.
    Q_PROPERTY(QString springName READ springName NOTIFY springChanged)
    Q_PROPERTY(double springResponse READ springResponse NOTIFY springChanged)
    Q_PROPERTY(double springDampingFraction READ springDampingFraction NOTIFY springChanged)

public:
    static constexpr double hoverLeaveCollapseSeconds = 0.5;
    static constexpr double carouselSwipeSeconds = 0.5;

    IslandViewModel(ActivityEngine &engine, SettingsStore &settings, Scheduler &scheduler,
                    QObject *parent = nullptr);
    ~IslandViewModel() override;

    // The clock the island runs on: its timers, and the day its header shows.
    Scheduler &scheduler() const { return m_scheduler; }
    IslandState state() const { return m_state; }
    int stateValue() const { return static_cast<int>(m_state); }
    QString stateName() const { return toString(m_state); }
    bool isHovering() const { return m_isHovering; }
    SlideEdge slideEdge() const { return m_slideEdge; }
    QString slideEdgeName() const { return toString(m_slideEdge); }
    bool isCarouselSwipe() const { return m_isCarouselSwipe; }
    const NotchGeometry &notchGeometry() const { return m_notchGeometry; }
    void setNotchGeometry(const NotchGeometry &geometry);
    QVariantMap notchGeometryMap() const;
    double notchWidth() const { return m_notchGeometry.width; }
    double notchHeight() const { return m_notchGeometry.height; }
    bool hasPhysicalNotch() const { return m_notchGeometry.hasPhysicalNotch; }
    bool isYieldingMenuBar() const { return m_isYieldingMenuBar; }
    const IslandSpring &spring() const { return m_spring; }
    QString springName() const { return m_spring.name; }
    double springResponse() const { return m_spring.response; }
    double springDampingFraction() const { return m_spring.dampingFraction; }

    // The horizontal extent, in points, that the island takes in the menu-bar band.
    double menuBarSpan() const;
    static double menuBarSpan(const NotchGeometry &geometry, IslandState state, bool yielding);

    void request(const StateRequest &request);

    // The island's hover handler: true on entering, false on leaving.
    Q_INVOKABLE void hoverChanged(bool hovering);
    // The island's tap handler.
    Q_INVOKABLE void toggleExpanded();
    // A tap on a carousel dot.
    Q_INVOKABLE void focusActivity(const QString &id);
    // A click on a shown toast (its id as the toast view has it): the toast leaves the queue
    // and then its action, if it has one, runs. False, and nothing runs, when that toast is no
    // longer queued.
    Q_INVOKABLE bool activateToast(const QString &id);
    // Normalised deltas: dy > 0 when the fingers move down.
    Q_INVOKABLE void scroll(double dx, double dy);
    // The menu-bar watch, on every tick; acts only on a change.
    Q_INVOKABLE void menuBarYield(bool yield);

Q_SIGNALS:
    void stateChanged();
    void isHoveringChanged();
    void slideEdgeChanged();
    void isCarouselSwipeChanged();
    void notchGeometryChanged();
    void isYieldingMenuBarChanged();
    void menuBarSpanChanged();
    void springChanged();

private:
    void onFocused(const std::optional<Activity> &focused);
    void onToastQueue(const QList<TransientNotification> &queue);
    void transition(IslandState to);
    void scheduleCollapse(double seconds);
    void carouselJump(SlideEdge edge, const std::function<void()> &change);
    void setSpring(const IslandSpring &spring);
    void setCarouselSwipe(bool value);
    bool hasFocused() const;
    bool showsActionToast() const;
    std::optional<double> holdToastUnderPointer();

    ActivityEngine &m_engine;
    SettingsStore &m_settings;
    Scheduler &m_scheduler;

    IslandState m_state = IslandState::hidden;
    bool m_isHovering = false;
    // A click closed the island while the pointer was over it, and the pointer has not left.
    bool m_closedUnderPointer = false;
    // The medium island's collapse came due while the pointer was over it: it goes once the
    // pointer leaves.
    bool m_collapseOwed = false;
    // The toast with an action that the pointer rests on: the engine keeps it queued.
    std::optional<QUuid> m_heldToast;
    SlideEdge m_slideEdge = SlideEdge::trailing;
    bool m_isCarouselSwipe = false;
    NotchGeometry m_notchGeometry = NotchGeometry::virtualNotch();
    bool m_isYieldingMenuBar = false;
    IslandSpring m_spring = IslandSpring::forTransition(IslandState::hidden, IslandState::hidden);

    DelayedSlot m_collapseTask;
    ScrollAccumulator m_scroll;
    DelayedSlot m_scrollResetTask;
    // Clearings of isCarouselSwipe still pending; never cancelled while the model lives.
    QList<Scheduler::TaskId> m_carouselClears;
};
