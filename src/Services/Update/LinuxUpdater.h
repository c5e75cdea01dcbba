#pragma once

#include "Services/Update/Updater.h"

// Linux has no in-application update framework: the distribution's package manager updates
// the program. This updater therefore never checks, and says why.
class LinuxUpdater final : public Updater {
    Q_OBJECT
public:
    using Updater::Updater;

    void startUpdater() override {}
    bool canCheckForUpdates() const override { return false; }
    void checkForUpdates() override {}
    bool automaticallyChecksForUpdates() const override { return false; }
    void setAutomaticallyChecksForUpdates(bool) override {}
    QString unavailableReason() const override;
};
