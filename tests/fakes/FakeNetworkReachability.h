/*
 * Reports whatever online holds and emits cameOnline on each switch from offline to online.
 */
#pragma once

#include "Platform/NetworkReachability.h"

// A network state that tests switch.
class FakeNetworkReachability final : public NetworkReachability {
public:
    bool online = true;
    bool isOnline() const override { return online; }
    void setOnline(bool value)
    {
        // Going offline, or setting online twice, emits nothing.
        const bool cameBack = value && !online;
        online = value;
        if (cameBack)
            Q_EMIT cameOnline();
    }
};
