#pragma once

#include "Core/ActivityProvider.h"

#include <QStringList>
#include <memory>

// The one place that knows every feature's provider class. Start-up and the feature switches
// ask it for providers by name, so tests can hand them fakes instead.
class ProviderCatalogue {
public:
    // The providers registered at launch and never deactivated, in registration order.
    static QStringList alwaysPresent();

    // A new provider for a name; null for a name no feature uses.
    static std::shared_ptr<ActivityProvider> make(const QString &name);
};
