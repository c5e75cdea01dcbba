#pragma once

#include "Services/Calendar/CalendarStoreEvent.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

// The link that joins an event's online meeting, and the meeting service's name.
namespace MeetingLinks {

struct Pattern {
    QString host;  // the service's host, or its domain: a subdomain of it matches too
    QString pathPrefix;  // what the path must begin with; empty: any path
    QString name;
};

struct JoinLink {
    std::optional<QUrl> url;
    std::optional<QString> provider;

    bool operator==(const JoinLink &) const = default;
};

// The services' link fragments, in the order they are tried for each link.
const QList<Pattern> &joinLinkPatterns();

// Searches the URL field, the location and the notes, in that order, and in each the links in
// order of appearance; the first link whose host (the host it opens, spelt so in the text,
// case-sensitive) is a service's host or lies under it, with the service's path, wins. Text
// elsewhere in a link (its query, its path) never names a service. Without one, a web link in
// the URL field still joins, with no service name. A link with a user part, or whose host as
// the eye reads it is not the host it opens, never joins.
JoinLink joinLink(const CalendarStoreEvent &event);

} // namespace MeetingLinks
