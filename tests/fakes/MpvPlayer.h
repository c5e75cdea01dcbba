#pragma once

#include <QProcess>
#include <QString>

// A real mpv with its MPRIS plugin on the session bus, for the tests that run the players
// users have: no sound device, no window, its own configuration ignored. It plays (or stands
// paused at the start of) one file until the test ends, and is asked and told over MPRIS.
class MpvPlayer {
public:
    // What the machine lacks to run one ("mpv", "mpv-mpris"), empty when nothing.
    static QString missingProgram();

    // Starts mpv on file; playing, or paused from the start. loop: the file again at its end.
    MpvPlayer(const QString &file, bool paused, bool loop = true);
    ~MpvPlayer();

    // Waits until mpv has taken its MPRIS name on the session bus (it can be slow to start on
    // a busy machine); false when it did not in timeoutMs.
    bool waitForBus(int timeoutMs = 60000);
    QString busName() const { return m_busName; }
    // Its PlaybackStatus ("Playing", "Paused", "Stopped"), asked now; empty when it gave none.
    QString playbackStatus() const;
    // Opens another file in its place (MPRIS OpenUri); false when the call failed.
    bool openUri(const QString &uri) const;

private:
    QProcess m_process;
    QString m_busName;
};
