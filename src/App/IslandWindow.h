#pragma once

// The island as start-up sees it: shown once, re-anchored when the screens change.
class IslandWindow {
public:
    virtual ~IslandWindow() = default;
    virtual void show() = 0;
    virtual void reanchor() = 0;
};
