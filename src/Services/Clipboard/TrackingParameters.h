#pragma once

#include <QString>
#include <optional>

// Links without their tracking query parameters.
namespace TrackingParameters {

// The link as typed with every tracking parameter (utm_*, fbclid, gclid, …; names compared
// in lower case, values ignored) taken out of its query, the query dropped when nothing
// remains; none when the text is no URL or has nothing to remove.
std::optional<QString> cleaned(const QString &link);

} // namespace TrackingParameters
