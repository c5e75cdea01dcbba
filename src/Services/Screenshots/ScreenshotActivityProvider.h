/*
 * Declares a provider that holds only a reference to the service it drives, so that service must
 * outlive it; start and stop go straight through.
 */
#pragma once

#include "Core/ActivityProvider.h"

class ScreenshotService;

// "Screenshots": registered at launch, never deactivated.
class ScreenshotActivityProvider final : public ActivityProvider {
public:
    ScreenshotActivityProvider();
    explicit ScreenshotActivityProvider(ScreenshotService &service);

    QString name() const override { return QStringLiteral("Screenshots"); }
    void start() override;
    void stop() override;

private:
    ScreenshotService &m_service;
};
