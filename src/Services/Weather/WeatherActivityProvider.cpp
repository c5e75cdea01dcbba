/*
 * Lets the shared weather service act as an activity provider. Start and stop only queue the
 * service's own start and stop onto its event loop, so the caller never runs them inline.
 */
#include "Services/Weather/WeatherActivityProvider.h"

#include "Services/Weather/WeatherService.h"

#include <QMetaObject>

WeatherActivityProvider::WeatherActivityProvider()
    : WeatherActivityProvider(WeatherService::shared())
{
}

WeatherActivityProvider::WeatherActivityProvider(WeatherService &service) : m_service(service) {}

void WeatherActivityProvider::start()
{
    WeatherService *service = &m_service;
    QMetaObject::invokeMethod(service, [service] { service->start(); }, Qt::QueuedConnection);
}

void WeatherActivityProvider::stop()
{
    WeatherService *service = &m_service;
    QMetaObject::invokeMethod(service, [service] { service->stop(); }, Qt::QueuedConnection);
}
