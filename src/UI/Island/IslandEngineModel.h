#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <QtQml/qqmlregistration.h>

#include "Activities/Activity.h"
#include "UI/Island/ActivityListModel.h"

class ActivityEngine;

// The activity engine as the island's views read it: the focused activity (its id, kind,
// payload case and payload record), the live activities in carousel order and the first toast
// of the queue. Activities and payloads reach QML as the typed records of src/Activities
// (Activity, NowPlayingInfo, WeatherPayload, ...), read by the same names the fields have.
// Announces a value only when it really changed, and a change of one activity only on its row.
class IslandEngineModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *engine READ engine WRITE setEngine NOTIFY engineChanged)
    Q_PROPERTY(bool hasFocused READ hasFocused NOTIFY focusedChanged)
    Q_PROPERTY(QString focusedId READ focusedId NOTIFY focusedChanged)
    Q_PROPERTY(QString focusedKind READ focusedKind NOTIFY focusedChanged)
    // The payload case name ("nowPlaying", "generic", ...); empty when nothing is focused.
    Q_PROPERTY(QString focusedCase READ focusedCase NOTIFY focusedChanged)
    // The focused payload's record (FocusInfo, CalendarEventInfo, ...); undefined when nothing
    // is focused.
    Q_PROPERTY(QVariant focusedPayload READ focusedPayload NOTIFY focusedChanged)
    // The live activities in carousel order, one row per Activity value (roles id, kind, case,
    // payload and activity).
    Q_PROPERTY(ActivityListModel *activities READ activities CONSTANT)
    Q_PROPERTY(bool hasToast READ hasToast NOTIFY toastChanged)
    // The toast row's content of the first toast, plus its id and icon; empty without one.
    Q_PROPERTY(QVariantMap firstToast READ firstToast NOTIFY toastChanged)

public:
    explicit IslandEngineModel(QObject *parent = nullptr);

    QObject *engine() const;
    void setEngine(QObject *engine);

    bool hasFocused() const { return m_focused.has_value(); }
    QString focusedId() const { return m_focused ? m_focused->id : QString(); }
    QString focusedKind() const { return m_focused ? m_focused->kindName() : QString(); }
    QString focusedCase() const { return m_focused ? m_focused->caseName() : QString(); }
    QVariant focusedPayload() const { return m_focused ? m_focused->payloadValue() : QVariant(); }
    // The focused Activity as a variant; invalid when nothing is focused.
    QVariant focusedActivity() const { return m_focused ? QVariant::fromValue(*m_focused) : QVariant(); }
    ActivityListModel *activities() { return &m_activities; }
    const ActivityListModel &activityList() const { return m_activities; }
    bool hasToast() const { return !m_firstToast.isEmpty(); }
    QVariantMap firstToast() const { return m_firstToast; }

Q_SIGNALS:
    void engineChanged();
    void focusedChanged();
    void toastChanged();

private:
    void readFocused();
    void readActivities();
    void readToasts();

    QPointer<ActivityEngine> m_engine;
    std::optional<Activity> m_focused;
    ActivityListModel m_activities;
    QVariantMap m_firstToast;
};
