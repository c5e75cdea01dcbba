#pragma once

#include "Core/ActivityProvider.h"

#include <QHash>
#include <QStringList>
#include <memory>

// A provider that writes "<name>:start" and "<name>:stop" into a shared log and keeps count of
// how many of its name are running.
class FakeActivityProvider final : public ActivityProvider {
public:
    struct Log {
        QStringList lines;
        QHash<QString, int> running;
    };

    FakeActivityProvider(QString name, std::shared_ptr<Log> log)
        : m_name(std::move(name)), m_log(std::move(log))
    {
    }

    QString name() const override { return m_name; }
    void start() override
    {
        m_log->lines.append(m_name + QStringLiteral(":start"));
        ++m_log->running[m_name];
    }
    void stop() override
    {
        m_log->lines.append(m_name + QStringLiteral(":stop"));
        --m_log->running[m_name];
    }

    // A factory over one log, for code that builds providers by name.
    static auto factory(std::shared_ptr<Log> log)
    {
        return [log](const QString &name) -> std::shared_ptr<ActivityProvider> {
            return std::make_shared<FakeActivityProvider>(name, log);
        };
    }

private:
    QString m_name;
    std::shared_ptr<Log> m_log;
};
