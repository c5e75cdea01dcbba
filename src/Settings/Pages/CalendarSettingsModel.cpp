/*
 * Backs the Calendar page by forwarding the feature switch and the lead time to the settings
 * store, and formats the lead as whole minutes. The lead slider's range is fixed in the header,
 * and leadEnabled mirrors the feature switch.
 */
#include "Settings/Pages/CalendarSettingsModel.h"

#include "Settings/SettingsStore.h"
#include "Settings/SettingsValueText.h"

CalendarSettingsModel::CalendarSettingsModel(const SettingsPageServices &services, QObject *parent)
    : SettingsPageModel(services, parent)
{
}

bool CalendarSettingsModel::calendarEnabled() const { return settings().calendarEnabled(); }

void CalendarSettingsModel::setCalendarEnabled(bool on) { settings().setCalendarEnabled(on); }

double CalendarSettingsModel::leadMinutes() const { return settings().calendarLeadMinutes(); }

void CalendarSettingsModel::setLeadMinutes(double minutes)
{
    settings().setCalendarLeadMinutes(minutes);
}

QString CalendarSettingsModel::leadMinutesText() const
{
    return SettingsValueText::whole(leadMinutes(), QStringLiteral("m"));
}
