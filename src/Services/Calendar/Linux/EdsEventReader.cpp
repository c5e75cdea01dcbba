#include <libecal/libecal.h>

#include "Services/Calendar/Linux/EdsEventReader.h"

namespace {

struct Reading {
    QList<CalendarStoreEvent> events;
    std::optional<QColor> color;
    ICalTimezone *local = nullptr;
};

QString text(const gchar *value)
{
    return value ? QString::fromUtf8(value) : QString();
}

QDateTime instant(ICalTime *time, ICalTimezone *local)
{
    if (!time || i_cal_time_is_null_time(time) || !i_cal_time_is_valid_time(time))
        return {};
    ICalTimezone *zone = i_cal_time_is_utc(time) ? i_cal_timezone_get_utc_timezone()
                                                 : i_cal_time_get_timezone(time);
    return QDateTime::fromSecsSinceEpoch(qint64(i_cal_time_as_timet_with_zone(time, zone ? zone : local)));
}

QString urlOf(ICalComponent *component)
{
    ICalProperty *property = i_cal_component_get_first_property(component, I_CAL_URL_PROPERTY);
    if (!property)
        return {};
    const QString url = text(i_cal_property_get_url(property));
    g_object_unref(property);
    return url;
}

gboolean occurrence(ICalComponent *component, ICalTime *start, ICalTime *end, gpointer data,
                    GCancellable *, GError **)
{
    auto *reading = static_cast<Reading *>(data);
    CalendarStoreEvent event;
    event.start = instant(start, reading->local);
    event.end = instant(end, reading->local);
    if (!event.start.isValid())
        return TRUE;  // a malformed occurrence is left out, the others still read
    if (!event.end.isValid() || event.end < event.start)
        event.end = event.start;
    event.isAllDay = i_cal_time_is_date(start);
    event.title = text(i_cal_component_get_summary(component));
    event.location = text(i_cal_component_get_location(component));
    event.notes = text(i_cal_component_get_description(component));
    event.url = urlOf(component);
    event.calendarColor = reading->color;
    reading->events.append(std::move(event));
    return reading->events.size() < EdsEventReader::kMaxOccurrences;
}

} // namespace

QList<CalendarStoreEvent> EdsEventReader::read(ECalClient *client, qint64 fromSecs, qint64 toSecs,
                                               GCancellable *cancellable,
                                               std::optional<QColor> color)
{
    Reading reading;
    reading.color = color;
    reading.local = e_cal_client_get_default_timezone(client);
    e_cal_client_generate_instances_sync(client, time_t(fromSecs), time_t(toSecs), cancellable,
                                         occurrence, &reading);
    return std::move(reading.events);
}
