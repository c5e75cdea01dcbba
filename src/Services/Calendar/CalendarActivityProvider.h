#pragma once

#include "Core/ActivityProvider.h"

class CalendarService;

// "Calendar": activated by the feature switches while the meetings feature is on. Start and
// stop run the service's on a later main-thread turn and return at once.
class CalendarActivityProvider final : public ActivityProvider {
public:
    CalendarActivityProvider();
    explicit CalendarActivityProvider(CalendarService &service);

    QString name() const override { return QStringLiteral("Calendar"); }
    void start() override;
    void stop() override;

private:
    CalendarService &m_service;
};
