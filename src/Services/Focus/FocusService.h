#pragma once

#include <QObject>

// The focus (Pomodoro) timer behind the "focus.session" activity. Main thread only.
class FocusService : public QObject {
    Q_OBJECT
public:
    static FocusService &shared();

    explicit FocusService(QObject *parent = nullptr);
};
