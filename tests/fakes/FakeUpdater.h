#pragma once

#include "Services/Update/Updater.h"

// An updater the test drives: it counts starts and checks, and emits the callbacks on demand.
class FakeUpdater final : public Updater {
    Q_OBJECT
public:
    void startUpdater() override { ++startCount; }
    bool canCheckForUpdates() const override { return canCheck; }
    void checkForUpdates() override { ++checkCount; }
    bool automaticallyChecksForUpdates() const override { return automatic; }
    void setAutomaticallyChecksForUpdates(bool on) override
    {
        automatic = on;
        Q_EMIT automaticallyChecksForUpdatesChanged();
    }
    QString unavailableReason() const override { return {}; }

    void setCanCheck(bool value)
    {
        canCheck = value;
        Q_EMIT canCheckForUpdatesChanged();
    }

    int startCount = 0;
    int checkCount = 0;
    bool canCheck = false;
    bool automatic = false;
};
