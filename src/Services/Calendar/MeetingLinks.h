#pragma once

#include "Services/Calendar/CalendarStoreEvent.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

// The link that joins an event's online meeting, and the meeting service's name.
namespace MeetingLinks {

struct Pattern {
    QString fragment;  // part of a meeting link's host (and, for Zoom, path), lower case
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
// order of appearance; the first link holding a fragment (case-sensitive, as written) wins.
// Without one, a web link in the URL field still joins, with no service name.
JoinLink joinLink(const CalendarStoreEvent &event);

} // namespace MeetingLinks
