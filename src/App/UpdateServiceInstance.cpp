#include "Services/Update/UpdateService.h"

#include "Onboarding/InstallIdentity.h"
#include "Onboarding/OnboardingController.h"
#include "Platform/ActivationPolicy.h"
#include "Platform/BundleInfo.h"
#include "Services/Update/LinuxUpdater.h"
#include "Settings/SettingsStore.h"

// The shared update service is wired here, where the welcome tour and the install identity
// are known: the service itself sees them only as the values its environment carries.
UpdateService &UpdateService::shared()
{
    static LinuxUpdater *updater = new LinuxUpdater;
    static UpdateService *service = new UpdateService(Environment{
        *updater, SettingsStore::shared(), ActivationPolicy::shared(),
        [] { return OnboardingController::shared().window() != nullptr; },
        &InstallIdentity::current, BundleInfo::main().versionTag()});
    return *service;
}
