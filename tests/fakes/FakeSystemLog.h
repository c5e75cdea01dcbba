/*
 * Keeps every line written, in order, for tests to inspect.
 */
#pragma once

#include "Platform/SystemLog.h"

#include <QStringList>

class FakeSystemLog final : public SystemLog {
public:
    void write(const QString &line) override { lines.append(line); }
    QStringList lines;
};
