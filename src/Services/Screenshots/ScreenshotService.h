#pragma once

#include <QObject>
#include <QString>

class EventBus;
class Scheduler;
class ScreenCaptureSource;
class Workspace;

// Announces every new screen capture with a short toast naming the file; a click on the toast
// opens the file. Keeps no list and posts no activity. Captures come in bursts (one tool saving
// several screens, a key held down): only the first of a burst is announced, a burst being
// captures that each follow the one before within burstSeconds. Main thread only.
class ScreenshotService : public QObject {
    Q_OBJECT
public:
    static constexpr double toastSeconds = 3.5;
    static constexpr double burstSeconds = 1.0;

    static ScreenshotService &shared();

    ScreenshotService(ScreenCaptureSource &source, EventBus &bus, Workspace &workspace,
                      Scheduler &scheduler, QObject *parent = nullptr);

    // Begins watching; a second call while started does nothing.
    void start();
    // Ends the watch and clears the started flag; a later start() watches afresh.
    void stop();
    bool isStarted() const { return m_started; }

private:
    void capturesAdded(const QStringList &paths);
    void announce(const QString &path);

    ScreenCaptureSource &m_source;
    EventBus &m_bus;
    Workspace &m_workspace;
    Scheduler &m_scheduler;
    bool m_started = false;
    qint64 m_lastCaptureMs = -1;  // monotonic time of the latest capture seen; -1: none yet
};
