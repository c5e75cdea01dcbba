#pragma once

#include <QString>

// The system log: one line per call.
class SystemLog {
public:
    virtual ~SystemLog() = default;
    virtual void write(const QString &line) = 0;
};
