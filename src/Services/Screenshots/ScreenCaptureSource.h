#pragma once

#include <QStringList>
#include <functional>

// New screen captures as the desktop saves them: the files a capture tool has finished writing
// since watching began. Files already there when watching begins are never reported, nor is a
// file that is only renamed or changed. Main thread only.
class ScreenCaptureSource {
public:
    // One update: the absolute paths of the captures it found, oldest first, never empty.
    using Handler = std::function<void(const QStringList &paths)>;

    virtual ~ScreenCaptureSource() = default;

    // Begins reporting captures to onAdded; starting while watching only replaces the handler.
    virtual void start(Handler onAdded) = 0;
    // Ends the watch; nothing is reported until the next start().
    virtual void stop() = 0;
    virtual bool isWatching() const = 0;
};
