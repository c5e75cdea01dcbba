#pragma once

#include "Core/ActivityProvider.h"

class FocusService;

// "Focus": registered at launch, never deactivated. Start and stop call the focus timer's at
// once, on the calling (main) thread.
class FocusActivityProvider final : public ActivityProvider {
public:
    FocusActivityProvider();
    explicit FocusActivityProvider(FocusService &service);

    QString name() const override { return QStringLiteral("Focus"); }
    void start() override;
    void stop() override;

private:
    FocusService &m_service;
};
