#include <libecal/libecal.h>

#include "Services/Calendar/Linux/EdsEventReader.h"

#include <QHash>
#include <QSet>
#include <cstring>

namespace {

// One event of the calendar, expanded: its texts are read once, and every occurrence shares
// them (a copy of the prototype shares its strings), so a long description repeated every
// minute costs its size once.
struct Expansion {
    ECalClient *client = nullptr;
    ICalTimezone *local = nullptr;
    CalendarStoreEvent prototype;
    QByteArray uid;
    // Start instants of the occurrences that a detached instance of this event replaces.
    const QSet<qint64> *replaced = nullptr;
    QList<CalendarStoreEvent> *events = nullptr;
    int taken = 0;
};

// The component's text, cut to a bound before it is converted: outside text of any length
// must not cost its length in every view (and link search) that reads it.
QString text(const gchar *value, qsizetype maxCharacters)
{
    if (!value)
        return {};
    const qsizetype maxBytes = 4 * maxCharacters;  // a character is at most four UTF-8 bytes
    const qsizetype bytes = qsizetype(strnlen(value, size_t(maxBytes)));
    QString converted = QString::fromUtf8(value, bytes);
    if (converted.size() > maxCharacters) {
        qsizetype cut = maxCharacters;
        if (converted.at(cut - 1).isHighSurrogate())
            --cut;
        converted.truncate(cut);
    }
    // A cut in the middle of a multi-byte character leaves a replacement character at the
    // end: harmless, and only in text that was cut anyway.
    return converted;
}

QDateTime instant(ICalTime *time, ICalTimezone *zone, ICalTimezone *local)
{
    if (!time || i_cal_time_is_null_time(time) || !i_cal_time_is_valid_time(time))
        return {};
    ICalTimezone *use = i_cal_time_is_utc(time) ? i_cal_timezone_get_utc_timezone()
                                                : (zone ? zone : i_cal_time_get_timezone(time));
    return QDateTime::fromSecsSinceEpoch(qint64(i_cal_time_as_timet_with_zone(time, use ? use : local)));
}

// The zone named by a property's TZID parameter, as the calendar knows it; none without one.
ICalTimezone *zoneOf(ICalComponent *component, ICalPropertyKind kind, ECalClient *client)
{
    ICalProperty *property = i_cal_component_get_first_property(component, kind);
    if (!property)
        return nullptr;
    ICalTimezone *zone = nullptr;
    if (ICalParameter *tzid = i_cal_property_get_first_parameter(property, I_CAL_TZID_PARAMETER)) {
        if (const gchar *name = i_cal_parameter_get_tzid(tzid))
            zone = e_cal_client_tzlookup_cb(name, client, nullptr, nullptr);
        g_object_unref(tzid);
    }
    g_object_unref(property);
    return zone;
}

bool hasProperty(ICalComponent *component, ICalPropertyKind kind)
{
    ICalProperty *property = i_cal_component_get_first_property(component, kind);
    if (!property)
        return false;
    g_object_unref(property);
    return true;
}

QDateTime propertyInstant(ICalComponent *component, ICalPropertyKind kind, ECalClient *client, ICalTimezone *local)
{
    ICalTime *time = nullptr;
    if (kind == I_CAL_DTSTART_PROPERTY)
        time = i_cal_component_get_dtstart(component);
    else if (kind == I_CAL_DTEND_PROPERTY)
        time = i_cal_component_get_dtend(component);  // from DURATION when there is no DTEND
    else
        time = i_cal_component_get_recurrenceid(component);
    // An end worked out from a duration has no property of its own: it keeps the start's zone.
    const ICalPropertyKind zoneKind =
        kind == I_CAL_DTEND_PROPERTY && !hasProperty(component, I_CAL_DTEND_PROPERTY) ? I_CAL_DTSTART_PROPERTY : kind;
    const QDateTime at = instant(time, zoneOf(component, zoneKind, client), local);
    if (time)
        g_object_unref(time);
    return at;
}

QString urlOf(ICalComponent *component)
{
    ICalProperty *property = i_cal_component_get_first_property(component, I_CAL_URL_PROPERTY);
    if (!property)
        return {};
    const QString url = text(i_cal_property_get_url(property), EdsEventReader::kMaxLinkLength);
    g_object_unref(property);
    return url;
}

CalendarStoreEvent prototypeOf(ICalComponent *component, const std::optional<QColor> &color)
{
    CalendarStoreEvent event;
    event.title = text(i_cal_component_get_summary(component), EdsEventReader::kMaxTitleLength);
    event.location = text(i_cal_component_get_location(component), EdsEventReader::kMaxLocationLength);
    event.notes = text(i_cal_component_get_description(component), EdsEventReader::kMaxNotesLength);
    event.url = urlOf(component);
    event.calendarColor = color;
    return event;
}

// Adds one occurrence; false once the calendar's or the event's bound is reached.
bool add(Expansion &expansion, const QDateTime &start, QDateTime end, bool isAllDay)
{
    if (!start.isValid())
        return true;  // a malformed occurrence is left out, the others still read
    if (!end.isValid() || end < start)
        end = start;
    CalendarStoreEvent event = expansion.prototype;
    event.start = start;
    event.end = end;
    event.isAllDay = isAllDay;
    expansion.events->append(std::move(event));
    ++expansion.taken;
    return expansion.events->size() < EdsEventReader::kMaxOccurrences
        && expansion.taken < EdsEventReader::kMaxOccurrencesPerEvent;
}

gboolean occurrence(ICalComponent *, ICalTime *start, ICalTime *end, gpointer data, GCancellable *cancellable,
                    GError **)
{
    auto *expansion = static_cast<Expansion *>(data);
    if (g_cancellable_is_cancelled(cancellable))
        return FALSE;
    const QDateTime at = instant(start, nullptr, expansion->local);
    if (expansion->replaced && at.isValid() && expansion->replaced->contains(at.toSecsSinceEpoch()))
        return TRUE;  // a detached instance stands in its place
    return add(*expansion, at, instant(end, nullptr, expansion->local), i_cal_time_is_date(start));
}

QByteArray uidOf(ICalComponent *component)
{
    const gchar *uid = i_cal_component_get_uid(component);
    return uid ? QByteArray(uid) : QByteArray();
}

bool isDetached(ICalComponent *component)
{
    return hasProperty(component, I_CAL_RECURRENCEID_PROPERTY);
}

ICalTime *utcTime(qint64 secs)
{
    return i_cal_time_new_from_timet_with_zone(time_t(secs), FALSE, i_cal_timezone_get_utc_timezone());
}

QByteArray isoDate(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs, Qt::UTC).toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
}

} // namespace

QList<CalendarStoreEvent> EdsEventReader::read(ECalClient *client, qint64 fromSecs, qint64 toSecs,
                                               GCancellable *cancellable,
                                               std::optional<QColor> color)
{
    QList<CalendarStoreEvent> events;
    ICalTimezone *local = e_cal_client_get_default_timezone(client);
    const QByteArray query = "(occur-in-time-range? (make-time \"" + isoDate(fromSecs) + "\") (make-time \""
        + isoDate(toSecs) + "\"))";
    GSList *objects = nullptr;
    if (!e_cal_client_get_object_list_as_comps_sync(client, query.constData(), &objects, cancellable, nullptr))
        return events;

    // The events are expanded here rather than by the client, which makes a full copy of the
    // event for every occurrence before handing any over.
    QList<ICalComponent *> masters;
    QList<ICalComponent *> detached;
    QHash<QByteArray, QSet<qint64>> replaced;
    for (GSList *l = objects; l; l = l->next) {
        ICalComponent *component = e_cal_component_get_icalcomponent(E_CAL_COMPONENT(l->data));
        if (!component)
            continue;
        if (isDetached(component)) {
            detached.append(component);
            const QDateTime slot = propertyInstant(component, I_CAL_RECURRENCEID_PROPERTY, client, local);
            if (slot.isValid())
                replaced[uidOf(component)].insert(slot.toSecsSinceEpoch());
        } else {
            masters.append(component);
        }
    }

    ICalTime *from = utcTime(fromSecs);
    ICalTime *to = utcTime(toSecs);
    const QDateTime windowStart = QDateTime::fromSecsSinceEpoch(fromSecs);
    const QDateTime windowEnd = QDateTime::fromSecsSinceEpoch(toSecs);
    bool full = false;
    for (ICalComponent *component : masters) {
        if (full || g_cancellable_is_cancelled(cancellable))
            break;
        Expansion expansion{client, local, prototypeOf(component, color), uidOf(component)};
        const auto r = replaced.constFind(expansion.uid);
        expansion.replaced = r == replaced.constEnd() ? nullptr : &*r;
        expansion.events = &events;
        e_cal_recur_generate_instances_sync(component, from, to, occurrence, &expansion, e_cal_client_tzlookup_cb,
                                            client, local, cancellable, nullptr);
        full = events.size() >= kMaxOccurrences;
    }
    for (ICalComponent *component : detached) {
        if (full || g_cancellable_is_cancelled(cancellable))
            break;
        Expansion expansion{client, local, prototypeOf(component, color), uidOf(component)};
        expansion.events = &events;
        ICalTime *start = i_cal_component_get_dtstart(component);
        const bool isAllDay = start && i_cal_time_is_date(start);
        if (start)
            g_object_unref(start);
        const QDateTime begins = propertyInstant(component, I_CAL_DTSTART_PROPERTY, client, local);
        QDateTime ends = propertyInstant(component, I_CAL_DTEND_PROPERTY, client, local);
        if (!ends.isValid() || ends < begins)
            ends = begins;
        // Only what overlaps the window, as the expanded occurrences.
        if (begins.isValid() && begins <= windowEnd && ends >= windowStart)
            full = !add(expansion, begins, ends, isAllDay) && events.size() >= kMaxOccurrences;
    }
    g_object_unref(from);
    g_object_unref(to);
    g_slist_free_full(objects, g_object_unref);
    return events;
}
