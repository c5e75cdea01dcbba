/*
 * Runs a real mpv process with the mpv-mpris plugin loaded by path, without sound or window, and
 * talks to it over the session bus. missingProgram() lets a test skip when mpv or the plugin is
 * absent; the constructor starts the process without waiting, waitForBus() finds the name this
 * process owns by its process id, and the status and OpenUri calls go to that name. The destructor
 * asks mpv to end and kills it if it does not.
 */
#include "fakes/MpvPlayer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

// The plugin as Debian installs it; with its configuration ignored, mpv is given it by path.
QString mprisPlugin()
{
    // The first of the two places holding a file wins; an empty result means neither does, which
    // missingProgram() reports as mpv-mpris.
    for (const QString &path : {QStringLiteral("/usr/lib/mpv-mpris/mpris.so"), QStringLiteral("/etc/mpv/scripts/mpris.so")}) {
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

} // namespace

QString MpvPlayer::missingProgram()
{
    if (QStandardPaths::findExecutable(QStringLiteral("mpv")).isEmpty())
        return QStringLiteral("mpv");
    if (mprisPlugin().isEmpty())
        return QStringLiteral("mpv-mpris");
    return QString();
}

MpvPlayer::MpvPlayer(const QString &file, bool paused, bool loop)
{
    // With --no-config no scripts are loaded from configuration, so the plugin is passed with
    // --script; the null audio and video outputs need no device.
    QStringList arguments{QStringLiteral("--no-config"), QStringLiteral("--no-terminal"),
                          QStringLiteral("--ao=null"), QStringLiteral("--vo=null"),
                          QStringLiteral("--script=") + mprisPlugin()};
    if (paused)
        arguments << QStringLiteral("--pause");
    if (loop)
        arguments << QStringLiteral("--loop-file=inf");
    // "--" ends the options, so a file name starting with a dash is still taken as a file.
    arguments << QStringLiteral("--") << file;
    // mpv's error output goes to the test's own stderr, while its standard output stays in the
    // process.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("mpv"), arguments);
}

MpvPlayer::~MpvPlayer()
{
    // terminate() asks mpv to exit; kill() follows only when it has not ended within 10 seconds.
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool MpvPlayer::waitForBus(int timeoutMs)
{
    // The first mpv takes "org.mpris.MediaPlayer2.mpv", the next ones a name with their
    // process id; the bus tells which name this one owns.
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    const auto pid = uint(m_process.processId());
    return QTest::qWaitFor([&] {
        // An exited process ends the wait at once with no name, so the result is false without
        // waiting out the timeout.
        if (m_process.state() == QProcess::NotRunning)
            return true;
        for (const QString &name : bus->registeredServiceNames().value()) {
            if (name.startsWith(QLatin1String("org.mpris.MediaPlayer2.mpv")) && bus->servicePid(name).value() == pid) {
                m_busName = name;
                return true;
            }
        }
        return false;
    }, timeoutMs) && !m_busName.isEmpty();
}

QString MpvPlayer::playbackStatus() const
{
    QDBusMessage call = QDBusMessage::createMethodCall(m_busName, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("Get"));
    call << kPlayer << QStringLiteral("PlaybackStatus");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    // An error reply, no reply within 5 seconds, or a reply without arguments gives an empty
    // status.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QString();
    return reply.arguments().first().value<QDBusVariant>().variant().toString();
}

bool MpvPlayer::openUri(const QString &uri) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(m_busName, kPath, kPlayer, QStringLiteral("OpenUri"));
    call << uri;
    // True means a normal reply arrived within 5 seconds; the new file's loading is not waited
    // for.
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
}
