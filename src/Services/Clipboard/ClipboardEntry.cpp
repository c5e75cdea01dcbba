/*
 * Builds the key by which repeated copies of the same content are recognised.
 */
#include "Services/Clipboard/ClipboardEntry.h"

QString ClipboardEntry::dedupeKey() const
{
    return ClipboardKinds::rawValue(kind) + QLatin1Char('|') + text;
}
