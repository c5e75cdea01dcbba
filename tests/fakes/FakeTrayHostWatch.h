#pragma once

#include "Platform/TrayHostWatch.h"

// A tray host watch that tests make announce a host.
class FakeTrayHostWatch final : public TrayHostWatch {
public:
    void announceHost() { Q_EMIT hostAppeared(); }
};
