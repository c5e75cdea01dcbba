#pragma once

#include <QObject>

// The screen-capture watcher. For now it keeps its started state; the folder watch and the
// toasts come with the screenshots feature.
class ScreenshotService : public QObject {
    Q_OBJECT
public:
    ScreenshotService() = default;
    static ScreenshotService &shared();

    // Begins watching; a second call while started does nothing.
    void start();
    // Ends the watch and clears the started flag.
    void stop();
    bool isStarted() const { return m_started; }

private:
    bool m_started = false;
};
