/*
 * Starts evolution-data-server's source registry, calendar factory and address-book factory on the
 * session bus. They run in a home directory of their own, seeded with one calendar file built from
 * the given VEVENTs. start writes the calendar and points HOME and the XDG directories at that
 * home, for this process and for the daemons. It then launches each daemon in turn and waits until
 * it owns its bus name. unavailableReason tells a test why it must skip. freezeCalendars stops or
 * resumes the calendar factory and its child processes, and the destructor ends every daemon
 * started.
 */
#include "fakes/EdsTestServer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <csignal>

namespace {

const QString kRegistryName = QStringLiteral("org.gnome.evolution.dataserver.Sources5");
const QString kCalendarName = QStringLiteral("org.gnome.evolution.dataserver.Calendar8");
const QString kAddressBookName = QStringLiteral("org.gnome.evolution.dataserver.AddressBook10");

QString daemon(const QString &name)
{
    // Returns the first executable of that name in these directories, or empty when there is none.
    for (const char *dir : {"/usr/libexec", "/usr/lib/evolution", "/usr/libexec/evolution-data-server"}) {
        const QString path = QString::fromLatin1(dir) + QLatin1Char('/') + name;
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return {};
}

bool owned(const QString &name)
{
    // If the query fails, value() gives false, so an error reads as the name not being owned.
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(name).value();
}

} // namespace

EdsTestServer::EdsTestServer() = default;

EdsTestServer::~EdsTestServer()
{
    // Each daemon gets a terminate request and 3 s, then a kill, in start order.
    for (auto &process : m_daemons) {
        process->terminate();
        if (!process->waitForFinished(3000))
            process->kill();
        process->waitForFinished(1000);
    }
}

QString EdsTestServer::unavailableReason()
{
    if (daemon(QStringLiteral("evolution-source-registry")).isEmpty()
        || daemon(QStringLiteral("evolution-calendar-factory")).isEmpty())
        return QStringLiteral("evolution-data-server is not installed");
    if (!QDBusConnection::sessionBus().isConnected())
        return QStringLiteral("no session bus");
    // Never a desktop's own store: the test adds events to the calendar it reads.
    if (owned(kRegistryName) || owned(kCalendarName))
        return QStringLiteral("a calendar store already runs on this bus; run under dbus-run-session");
    return {};
}

bool EdsTestServer::start(const QString &vevents)
{
    if (!m_home.isValid())
        return false;
    const QString home = m_home.path();
    const QString data = home + QStringLiteral("/.local/share");
    const QString runtime = home + QStringLiteral("/run");
    QDir().mkpath(data + QStringLiteral("/evolution/calendar/system"));
    QDir().mkpath(home + QStringLiteral("/.config"));
    QDir().mkpath(home + QStringLiteral("/.cache"));
    QDir().mkpath(runtime);
    // The XDG base directory rules require the runtime directory to be accessible to its owner
    // only.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QFile ics(data + QStringLiteral("/evolution/calendar/system/calendar.ics"));
    if (!ics.open(QIODevice::WriteOnly))
        return false;
    // The given text is wrapped in a single VCALENDAR with CRLF line ends, so vevents must already
    // be complete VEVENT blocks.
    ics.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vorel//Test//EN\r\n");
    ics.write(vevents.toUtf8());
    ics.write("END:VCALENDAR\r\n");
    ics.close();

    const QList<std::pair<const char *, QString>> env{
        {"HOME", home},
        {"XDG_DATA_HOME", data},
        {"XDG_CONFIG_HOME", home + QStringLiteral("/.config")},
        {"XDG_CACHE_HOME", home + QStringLiteral("/.cache")},
        {"XDG_RUNTIME_DIR", runtime},
        {"GSETTINGS_BACKEND", QStringLiteral("memory")},
    };
    QProcessEnvironment processEnv = QProcessEnvironment::systemEnvironment();
    for (const auto &[key, value] : env) {
        // Setting the variables in this process too makes client code under test look in the same
        // directories as the daemons.
        qputenv(key, value.toLocal8Bit());
        processEnv.insert(QString::fromLatin1(key), value);
    }

    // The registry starts first, and each daemon must own its bus name before the next starts.
    // m_daemons keeps this order, and freezeCalendars relies on it: index 1 is the calendar
    // factory. A daemon that is not installed is skipped, which would shift that index.
    for (const auto &[name, bus] : {std::pair{QStringLiteral("evolution-source-registry"), kRegistryName},
                                    std::pair{QStringLiteral("evolution-calendar-factory"), kCalendarName},
                                    std::pair{QStringLiteral("evolution-addressbook-factory"), kAddressBookName}}) {
        const QString path = daemon(name);
        if (path.isEmpty())
            continue;
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(processEnv);
        process->setProcessChannelMode(QProcess::MergedChannels);
        // Only the registry is started without the -r argument.
        process->start(path, name == QStringLiteral("evolution-source-registry") ? QStringList{}
                                                                                : QStringList{QStringLiteral("-r")});
        if (!process->waitForStarted(5000))
            return false;
        m_daemons.push_back(std::move(process));
        // On failure the daemons already started stay in m_daemons, so the destructor still ends
        // them.
        if (!QTest::qWaitFor([&bus] { return owned(bus); }, 20000))
            return false;
    }
    return true;
}

QString EdsTestServer::output() const
{
    QString all;
    for (const auto &process : m_daemons)
        all += QString::fromLocal8Bit(process->readAll());
    return all;
}

void EdsTestServer::freezeCalendars(bool frozen)
{
    if (m_daemons.size() < 2)
        return;
    const qint64 factory = m_daemons.at(1)->processId();
    QList<qint64> pids{factory};
    // The factory runs each backend in a child process of its own.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // A stat line is "pid (command) state ppid …". Cutting two characters past the last ')'
        // survives command names that contain spaces or parentheses. For "123 (calendar) S 45 …"
        // the split gives "S", "45", …, so field 1 is the parent pid.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        // Only direct children of the factory are added.
        if (fields.size() > 1 && fields.at(1).toLongLong() == factory)
            pids.append(pid);
    }
    for (qint64 pid : pids)
        ::kill(pid_t(pid), frozen ? SIGSTOP : SIGCONT);
}
