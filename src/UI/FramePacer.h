#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>

class QTimer;
class QWindow;

// Keeps every Qt Quick window from drawing more frames than its screen shows. A frame is asked
// for by each change (an animation's tick, a shape's second pass, a timer), and without a
// display's vertical sync nothing stops two requests a few milliseconds apart from becoming
// two frames: the raster renderer drew about twice the refresh rate that way. An update
// request that comes less than a refresh period after the window's last frame is held back
// until the period is over, and the changes made meanwhile are drawn together in that frame.
class FramePacer : public QObject {
public:
    // The rate assumed when the platform reports none (or nonsense).
    static constexpr double kDefaultRefreshRate = 60.0;

    // The shortest time between two frames on a screen refreshing refreshRate times a second.
    static qint64 framePeriodNs(double refreshRate);
    // How long a frame asked for sinceLastFrameNs after the last one must wait, in whole
    // milliseconds rounded up (a timer's grain); 0 draws it now. A window with no frame yet
    // (sinceLastFrameNs < 0) draws at once.
    static int waitBeforeFrameMs(qint64 sinceLastFrameNs, qint64 periodNs);

    // Paces every Qt Quick window of the application from now on.
    static void installOnApplication();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FramePacer(QObject *parent) : QObject(parent) {}

    struct Pace {
        QElapsedTimer lastFrame;
        QTimer *held = nullptr;  // runs while a request waits for its turn
    };
    Pace &paceOf(QWindow *window);

    QHash<QWindow *, Pace> m_windows;
};
