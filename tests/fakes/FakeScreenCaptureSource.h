#pragma once

#include "Services/Screenshots/ScreenCaptureSource.h"

// Capture updates the test sends by hand, with the starts and stops it can count.
class FakeScreenCaptureSource final : public ScreenCaptureSource {
public:
    void start(Handler onAdded) override
    {
        handler = std::move(onAdded);
        if (!watching)
            ++starts;
        watching = true;
    }
    void stop() override
    {
        handler = nullptr;
        watching = false;
    }
    bool isWatching() const override { return watching; }

    // One update with these captures; nothing while not watching.
    void add(const QStringList &paths)
    {
        if (watching && handler)
            handler(paths);
    }

    Handler handler;
    bool watching = false;
    int starts = 0;
};
