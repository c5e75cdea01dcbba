#include "Platform/Linux/SoundEffectChimePlayer.h"

#include <QAudioDevice>  // before QMediaDevices: Qt 6.4's list of devices needs the full type
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {

class SoundEffectChime final : public Chime {
public:
    explicit SoundEffectChime(const QString &path)
    {
        m_effect.setSource(QUrl(QStringLiteral("qrc") + path));
    }

    void play(double volume) override
    {
        const double level = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : 0.0;
        m_effect.stop();
        m_effect.setVolume(static_cast<float>(level));
        m_effect.play();
    }

private:
    QSoundEffect m_effect;
};

// Qt Multimedia plays through a PulseAudio server (PipeWire's included). Without one, asking it
// for devices logs a connection failure and a sound effect logs "No audio device detected" at
// every play, so the server's socket is looked for first.
bool soundServerReachable()
{
    if (qEnvironmentVariableIsSet("PULSE_SERVER"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return false;
    return QFileInfo(runtime + QStringLiteral("/pulse/native")).exists();
}

QtMessageHandler g_previousHandler = nullptr;

// A socket that answers nothing still makes the first device query complain; that complaint is
// the whole of the news (no sound), so it is dropped.
void dropSoundServerWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("PulseAudioService:")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

bool hasAudioOutput()
{
    if (!soundServerReachable())
        return false;
    g_previousHandler = qInstallMessageHandler(dropSoundServerWarnings);
    const bool any = !QMediaDevices::audioOutputs().isEmpty();
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
    return any;
}

} // namespace

// The entry of the on-demand library "chimes" (ChimePlayer::system() opens it).
extern "C" Q_DECL_EXPORT ChimePlayer *vorel_chime_player()
{
    static auto *player = new SoundEffectChimePlayer;
    return player;
}

QString SoundEffectChimePlayer::resourcePath(const QString &name)
{
    return QStringLiteral(":/sounds/") + name + QStringLiteral(".wav");
}

std::unique_ptr<Chime> SoundEffectChimePlayer::load(const QString &name)
{
    const QString path = resourcePath(name);
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || !QFile::exists(path))
        return nullptr;
    if (!hasAudioOutput())
        return nullptr;
    return std::make_unique<SoundEffectChime>(path);
}
