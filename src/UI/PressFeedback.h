#pragma once

#include "Platform/Scheduler.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The short press look of a control button: pressed from a click until 0.12 s later. Every
// click schedules its own release, so the release of an earlier click ends a later press
// early. Main thread only.
class PressFeedback : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool pressed READ pressed NOTIFY pressedChanged)

public:
    static constexpr double releaseSeconds = 0.12;

    explicit PressFeedback(QObject *parent = nullptr);
    // The scheduler must outlive this object.
    explicit PressFeedback(Scheduler &scheduler, QObject *parent = nullptr);
    ~PressFeedback() override;

    bool pressed() const { return m_pressed; }

    // Call after running the button's action.
    Q_INVOKABLE void click();

Q_SIGNALS:
    void pressedChanged();

private:
    void setPressed(bool pressed);

    Scheduler &m_scheduler;
    bool m_pressed = false;
    QList<Scheduler::TaskId> m_releases;
};
