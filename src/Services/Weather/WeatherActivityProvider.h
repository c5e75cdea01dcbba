#pragma once

#include "Core/ActivityProvider.h"

class WeatherService;

// "Weather": activated by the feature switches while the weather feature is on. Start and
// stop run the service's on a later main-thread turn and return at once.
class WeatherActivityProvider final : public ActivityProvider {
public:
    WeatherActivityProvider();
    explicit WeatherActivityProvider(WeatherService &service);

    QString name() const override { return QStringLiteral("Weather"); }
    void start() override;
    void stop() override;

private:
    WeatherService &m_service;
};
