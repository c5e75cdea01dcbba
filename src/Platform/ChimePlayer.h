#pragma once

#include <QString>
#include <memory>

// One short sound, loaded once and played on demand.
class Chime {
public:
    virtual ~Chime() = default;
    // Plays the sound from its beginning at a volume within 0…1 (a chime still playing starts
    // over).
    virtual void play(double volume) = 0;
};

// Loads the application's own chimes by name ("Glass", "Ping"). Main thread only.
class ChimePlayer {
public:
    virtual ~ChimePlayer() = default;
    // None when the sound cannot be played here: no such chime, or no audio output.
    virtual std::unique_ptr<Chime> load(const QString &name) = 0;

    // The chimes of the running application.
    static ChimePlayer &system();
};
