#pragma once

#include "Services/Media/Linux/MprisBus.h"
#include "Services/Media/MediaKeyPoster.h"

#include <QThreadPool>

// Media keys as MPRIS transport calls: play-pause, next or previous goes to the player that
// is playing, else to the first player found. Posting needs no permission here.
class MprisMediaKeyPoster final : public MediaKeyPoster {
public:
    explicit MprisMediaKeyPoster(QDBusConnection connection,
                                 int timeoutMs = MprisBus::kDefaultTimeoutMs);
    ~MprisMediaKeyPoster() override;

    bool isTrusted(bool) override { return true; }
    // Runs the calls on a worker thread and returns at once.
    void post(int keyCode) override;
    // The same, on the calling thread; false when no player took it.
    bool postNow(int keyCode) const;

private:
    MprisBus m_bus;
    QThreadPool m_pool;  // last: destroyed first, waiting for presses still running
};
