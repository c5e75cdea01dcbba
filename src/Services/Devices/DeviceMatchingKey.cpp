/*
 * Makes the matching key of a name: curly single quotes become ', U+00A0 and U+202F become ' ',
 * then the name is trimmed and lower-cased.
 */
#include "Services/Devices/DeviceMatchingKey.h"

QString DeviceMatchingKey::of(const QString &name)
{
    QString s = name;
    s.replace(QChar(0x2019), QLatin1Char('\''));
    s.replace(QChar(0x2018), QLatin1Char('\''));
    s.replace(QChar(0x00A0), QLatin1Char(' '));
    s.replace(QChar(0x202F), QLatin1Char(' '));
    return s.trimmed().toLower();
}
