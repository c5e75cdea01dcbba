#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

// Keeps one running Vorel per session: the running application owns a well-known name on the
// session bus. A second launch finds the name taken, asks the owner to activate (which opens
// its settings window) and ends. The bus releases the name of a process that died, so a
// crashed instance never blocks the next start. Without a session bus there is no second
// launch to detect and the application simply runs; a bus that is there but refuses the name,
// fails the request or does not answer it in time gives no such licence: the launch cannot
// know whether an island runs already, so it ends.
class SingleInstance {
public:
    static QString serviceName();  // "org.vorel.Vorel", also the desktop entry's name
    static QString objectPath();   // "/org/vorel/Vorel"

    enum class Outcome {
        primary,       // this process owns the name and serves `adaptor`
        forwarded,     // another instance runs; it was asked to activate
        unreachable,   // another instance holds the name but did not answer
        failed,        // the bus refused or did not answer the request for the name
        noBus,         // no session bus: run without the single-instance guard
    };

    struct Claim {
        Outcome outcome;
        QString error;  // the bus's error, for failed
    };

    // Exports adaptor (an org.freedesktop.Application object) at objectPath() and tries to
    // own the name. When another process owns it, asks that one to Activate instead, or to
    // run `action` (an application action name) when one is given; the object is then
    // withdrawn again. Each call to the bus waits at most timeoutMs.
    static Claim claim(QDBusConnection bus, QObject *adaptor, const QString &action = {},
                       int timeoutMs = 3000);
};
