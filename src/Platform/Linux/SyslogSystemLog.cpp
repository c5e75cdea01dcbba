#include "Platform/Linux/SyslogSystemLog.h"

#include <syslog.h>

void SyslogSystemLog::write(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    // The message is passed as an argument, never as the format.
    ::syslog(LOG_USER | LOG_ERR, "%s", bytes.constData());
}
