#pragma once

#include "Platform/NetworkReachability.h"

class QNetworkInformation;

// The desktop's network state through QNetworkInformation (NetworkManager's backend on Linux).
// Without a backend the network reads as online.
class QtNetworkReachability final : public NetworkReachability {
    Q_OBJECT
public:
    explicit QtNetworkReachability(QObject *parent = nullptr);
    static QtNetworkReachability &shared();

    bool isOnline() const override;

private:
    QNetworkInformation *m_information = nullptr;
};
