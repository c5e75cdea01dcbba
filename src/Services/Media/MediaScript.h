#pragma once

#include <QString>

// What a script asks of which application. The script host acts on this, not on the text:
// the text is kept so that the protocol stays one and the same wherever it is answered.
struct MediaIntent {
    enum class Action { read, playPause, next, previous, volume, seek, artwork };

    QString bundleID;  // the application addressed
    Action action = Action::read;
    // volume: 0...100 for a player, 0...1 for a browser tab; seek: seconds (whole seconds in a
    // tab). Always finite: the builders refuse anything else.
    double argument = 0;

    friend bool operator==(const MediaIntent &, const MediaIntent &) = default;
};

struct MediaScript {
    QString text;
    MediaIntent intent;
};

// A script run inside a browser tab, with what it does there.
struct PageScript {
    QString js;
    MediaIntent::Action action = MediaIntent::Action::playPause;
    double argument = 0;
};
