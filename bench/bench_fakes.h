#pragma once

// Stand-ins for the platform seams a benchmark does not measure: settings kept in memory, no
// login item, no file manager, no system log.

#include "Platform/DefaultsBackend.h"
#include "Platform/LoginItem.h"
#include "Platform/SystemLog.h"
#include "Platform/Workspace.h"

#include <QHash>

namespace BenchFakes {

class MemoryDefaults final : public DefaultsBackend {
public:
    QVariant value(const QString &key) const override { return m_values.value(key); }
    void setValue(const QString &key, const QVariant &value) override { m_values.insert(key, value); }
    void remove(const QString &key) override { m_values.remove(key); }

private:
    QHash<QString, QVariant> m_values;
};

class NoLoginItem final : public LoginItem {
public:
    bool setRegistered(bool, QString *) override { return true; }
};

class NoWorkspace final : public Workspace {
public:
    bool openURL(const QUrl &) override { return false; }
    bool openFile(const QUrl &) override { return false; }
    void revealFiles(const QList<QUrl> &) override {}
};

class NoLog final : public SystemLog {
public:
    void write(const QString &) override {}
};

} // namespace BenchFakes
