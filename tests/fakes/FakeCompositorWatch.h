/*
 * A compositing flag that tests switch by hand, starting on, with change signals.
 */
#pragma once

#include "Platform/CompositorWatch.h"

class FakeCompositorWatch final : public CompositorWatch {
    Q_OBJECT
public:
    bool isCompositing() const override { return compositing; }
    void set(bool on)
    {
        /* Setting the same value again emits nothing. */
        if (on == compositing)
            return;
        compositing = on;
        Q_EMIT compositingChanged(on);
    }

    bool compositing = true;
};
