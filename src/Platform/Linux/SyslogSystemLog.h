#pragma once

#include "Platform/SystemLog.h"

// Writes to syslog, which the journal collects.
class SyslogSystemLog final : public SystemLog {
public:
    void write(const QString &line) override;
};
