#pragma once

#include "App/InstanceLock.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <memory>

// Keeps one running Vorel per session: the running application owns a well-known name on the
// session bus. A second launch finds the name taken, asks the owner to activate (which opens
// its settings window) and ends. The bus releases the name of a process that died, so a
// crashed instance never blocks the next start. The name is backed by a lock that needs no bus
// (InstanceLock), which the island holds for its life: where the bus cannot tell (there is
// none, or it refuses the name, fails the request or does not answer it in time), the lock
// does, and a launch runs without the bus only when the lock is free.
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

    enum class Verdict {
        run,         // this launch is the island
        handedOver,  // the running island was asked to activate: end, with status 0
        end,         // end with status 1 and the message
    };

    struct Launch {
        Verdict verdict;
        Outcome outcome;  // the bus's part of it
        QString message;  // why the launch ends, or a warning for an island that runs
        std::unique_ptr<InstanceLock> lock;  // held for as long as the island runs
    };

    // Claims the name (as claim() does) and, unless another instance took over, the lock at
    // lockPath: the island holds both, and a launch that gets only one of them ends.
    static Launch launch(QDBusConnection bus, QObject *adaptor, const QString &lockPath,
                         const QString &action = {}, int timeoutMs = 3000);
};
