/*
 * Runs python3-dbusmock as a child process and talks to it over the session bus. start finds an
 * interpreter that can import dbusmock, launches the template, and polls the bus until the
 * requested name appears. call and setProperty then send blocking messages to that name. freeze
 * and thaw send SIGSTOP and SIGCONT, and stop resumes the process before ending it; the destructor
 * calls stop.
 */
#include "fakes/DevicesDbusMock.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTest>

#include <csignal>

namespace {
// Bounds every blocking call, so a frozen mock makes a call fail after 5 s instead of hanging the
// test.
constexpr int kCallTimeoutMs = 5000;
}

DevicesDbusMock::~DevicesDbusMock() { stop(); }

QString DevicesDbusMock::python()
{
    // The distribution's interpreter first: the package lives in its site-packages.
    for (const QString &candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        // An absolute path that is not on disk is skipped without starting a process; the bare
        // name is left to the PATH lookup.
        if (candidate.startsWith(QLatin1Char('/')) && !QFileInfo::exists(candidate))
            continue;
        QProcess probe;
        probe.start(candidate, {QStringLiteral("-c"), QStringLiteral("import dbusmock")});
        // A candidate counts only if the import exits normally with code 0 within 10 s.
        if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit
            && probe.exitCode() == 0)
            return candidate;
        // A probe that hung is killed before the next candidate is tried.
        probe.kill();
        probe.waitForFinished(1000);
    }
    return {};
}

bool DevicesDbusMock::start(const QString &templateName, const QString &busName,
                            const QString &parametersJson, int timeoutMs)
{
    const QString py = python();
    if (py.isEmpty())
        return false;
    m_busName = busName;
    QStringList args{QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--session"),
                     QStringLiteral("--template"), templateName};
    if (!parametersJson.isEmpty())
        args << QStringLiteral("-p") << parametersJson;
    // Merged channels make output() return stdout and stderr together.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(py, args);
    if (!m_process.waitForStarted(timeoutMs))
        return false;

    auto *iface = QDBusConnection::sessionBus().interface();
    if (!iface)
        return false;
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (iface->isServiceRegistered(busName))
            return true;
        // A mock that has already exited, for example over a bad template or parameters, ends the
        // wait at once instead of running out the deadline.
        if (m_process.state() == QProcess::NotRunning)
            return false;
        // qWait keeps the event loop running between bus checks.
        QTest::qWait(50);
    }
    return false;
}

bool DevicesDbusMock::freeze()
{
    return m_process.state() == QProcess::Running && ::kill(pid_t(m_process.processId()), SIGSTOP) == 0;
}

void DevicesDbusMock::thaw()
{
    if (m_process.state() == QProcess::Running)
        ::kill(pid_t(m_process.processId()), SIGCONT);
}

void DevicesDbusMock::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // A stopped process would not act on the terminate request until it was resumed, so stop would
    // otherwise always wait the full 3 s and then kill.
    thaw();
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

QDBusMessage DevicesDbusMock::call(const QString &path, const QString &interface,
                                   const QString &method, const QVariantList &args) const
{
    QDBusMessage msg = QDBusMessage::createMethodCall(m_busName, path, interface, method);
    msg.setArguments(args);
    return QDBusConnection::sessionBus().call(msg, QDBus::Block, kCallTimeoutMs);
}

bool DevicesDbusMock::setProperty(const QString &path, const QString &interface,
                                  const QString &name, const QVariant &value) const
{
    const QDBusMessage reply =
        call(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
             {interface, name, QVariant::fromValue(QDBusVariant(value))});
    // An error reply, including a timeout, gives false.
    return reply.type() == QDBusMessage::ReplyMessage;
}

QString DevicesDbusMock::output()
{
    return QString::fromUtf8(m_process.readAll());
}
