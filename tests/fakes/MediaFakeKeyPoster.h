#pragma once

#include "Services/Media/MediaKeyPoster.h"

#include <QList>

// Records the media keys posted and the trust prompts asked for. Main thread only.
class MediaFakeKeyPoster final : public MediaKeyPoster {
public:
    bool isTrusted(bool prompt) override
    {
        prompts += prompt ? 1 : 0;
        return trusted;
    }
    void post(int keyCode) override { posted.append(keyCode); }

    bool trusted = true;
    int prompts = 0;
    QList<int> posted;
};
