#pragma once

// The system's media keys: the fallback for browser tabs that refuse page scripts.
class MediaKeyPoster {
public:
    static constexpr int kPlayPause = 16;
    static constexpr int kNext = 17;
    static constexpr int kPrevious = 18;

    virtual ~MediaKeyPoster() = default;

    // Whether this process may post key events; prompt asks the user to allow it.
    virtual bool isTrusted(bool prompt) = 0;
    // Posts one press (down and up) of the key; returns at once.
    virtual void post(int keyCode) = 0;
};
