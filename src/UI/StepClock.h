#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The clock of a decorative loop that moves in steps rather than with every frame the display
// can show: a small glyph's bob or a wisp of steam looks the same drawn a few times a second,
// and each frame not drawn is processor time saved. While running, elapsedMs advances every
// stepMs; the view computes its motion from it (the curves stay those of the loop) and snaps
// the result to what can be seen, so a step that changes nothing visible draws nothing.
// Ticks fall on multiples of the step on one clock shared by every StepClock, so loops of the
// same or of multiple steps wake together and draw in one frame.
class StepClock : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Whether the clock runs; starting it (again) starts from 0.
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    // How often it steps, in milliseconds (at least one 60 Hz frame).
    Q_PROPERTY(int stepMs READ stepMs WRITE setStepMs NOTIFY stepMsChanged)
    // When it stops by itself, in milliseconds from its start; 0 runs without end.
    Q_PROPERTY(int durationMs READ durationMs WRITE setDurationMs NOTIFY durationMsChanged)
    // Milliseconds since the clock started, as of its last step (durationMs at most).
    Q_PROPERTY(double elapsedMs READ elapsedMs NOTIFY elapsedMsChanged)

public:
    static constexpr int kShortestStepMs = 17;

    explicit StepClock(QObject *parent = nullptr);

    // How long until the next tick of a step of stepMs, at nowMs on the shared clock.
    static int msToNextTick(qint64 nowMs, int stepMs);

    bool running() const { return m_running; }
    void setRunning(bool running);
    int stepMs() const { return m_stepMs; }
    void setStepMs(int stepMs);
    int durationMs() const { return m_durationMs; }
    void setDurationMs(int durationMs);
    double elapsedMs() const { return m_elapsedMs; }

    // Starts again from 0, running.
    Q_INVOKABLE void restart();

Q_SIGNALS:
    void runningChanged();
    void stepMsChanged();
    void durationMsChanged();
    void elapsedMsChanged();

private:
    void scheduleTick();
    void tick();
    void setElapsed(double ms);

    QTimer m_timer;
    bool m_running = false;
    int m_stepMs = 100;
    int m_durationMs = 0;
    qint64 m_startMs = 0;
    double m_elapsedMs = 0;
};
