/*
 * Forwards an activity provider's start and stop to a focus service (by default the shared one),
 * which must outlive the provider.
 */
#include "Services/Focus/FocusActivityProvider.h"

#include "Services/Focus/FocusService.h"

FocusActivityProvider::FocusActivityProvider() : FocusActivityProvider(FocusService::shared()) {}

FocusActivityProvider::FocusActivityProvider(FocusService &service) : m_service(service) {}

void FocusActivityProvider::start()
{
    m_service.start();
}

void FocusActivityProvider::stop()
{
    m_service.stop();
}
