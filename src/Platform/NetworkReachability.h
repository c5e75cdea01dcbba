#pragma once

#include <QObject>

// Whether the machine has a network, as far as the desktop knows. Where it cannot tell, it
// reads as online and never announces a change.
class NetworkReachability : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~NetworkReachability() override = default;

    virtual bool isOnline() const = 0;

Q_SIGNALS:
    // The network came back after it had gone.
    void cameOnline();
};
