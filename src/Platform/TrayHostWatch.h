#pragma once

#include <QObject>

// Tells when a tray host appears (a panel started after us, or restarted), so the status item
// can show itself at once instead of polling for one.
class TrayHostWatch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~TrayHostWatch() override = default;

Q_SIGNALS:
    void hostAppeared();
};
