#pragma once

#include "Core/ActivityProvider.h"

class ClipboardService;

// "Clipboard": registered at launch, never deactivated.
class ClipboardActivityProvider final : public ActivityProvider {
public:
    ClipboardActivityProvider();
    explicit ClipboardActivityProvider(ClipboardService &service);

    QString name() const override { return QStringLiteral("Clipboard"); }
    void start() override;
    // Ends only the watch; the history stays.
    void stop() override;

private:
    ClipboardService &m_service;
};
