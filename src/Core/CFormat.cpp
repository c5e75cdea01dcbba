#include "Core/CFormat.h"

#include <clocale>
#include <cstdio>
#include <locale.h>

QString cFormat(const char *format, double value)
{
    // The C locale for this thread only, for the one call: setlocale would change it for
    // every thread.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const locale_t previous = uselocale(cLocale);
    char buffer[128];
    const int written = std::snprintf(buffer, sizeof buffer, format, value);
    uselocale(previous);
    if (written < 0)
        return {};
    return QString::fromLatin1(buffer, qMin(written, int(sizeof buffer) - 1));
}
