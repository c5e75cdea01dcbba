#pragma once

#include "Platform/ChimePlayer.h"

// Chimes from the application's resources (":/sounds/<name>.wav"), played through Qt
// Multimedia's QSoundEffect. With no audio output (no device, no sound server) nothing loads,
// so the chimes stay silent without a word on the console.
class SoundEffectChimePlayer final : public ChimePlayer {
public:
    std::unique_ptr<Chime> load(const QString &name) override;

    // Where a chime of that name lives in the resources.
    static QString resourcePath(const QString &name);
};
