#pragma once

#include <QString>

// The island's claim that needs no session bus: a file in the user's runtime folder that the
// running island holds a kernel lock on (flock) for as long as it lives. The kernel lets the
// lock go with the process, so a crashed island never blocks the next start. The file is
// created owner-only and opened without following a link: whatever else sits under its name
// is not used.
class InstanceLock {
public:
    enum class State {
        taken,          // this object holds the lock until it is destroyed
        heldElsewhere,  // another process holds it
        unavailable,    // no runtime folder, or the file cannot be used: see error()
    };

    // Tries once and never waits.
    explicit InstanceLock(const QString &path);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    State state() const { return m_state; }
    QString path() const { return m_path; }
    QString error() const { return m_error; }

    // The lock of the session whose bus is at busAddress (the session bus's address as the
    // environment gives it, also when that bus has gone): the name owned on that bus and this
    // lock guard the same session, so every spelling of that bus's address, an empty one for
    // the default bus included, gives the same lock (SessionBusAddress). It is keyed on the bus
    // alone, not on the display: where the bus lives, a launch on another display of the same
    // bus is handed over, and where it has gone the lock must keep that one island. It lies in
    // XDG_RUNTIME_DIR, or where that is not set (or not absolute) in an owner-only folder of
    // the user's own in the temporary folder; empty when neither can be used.
    static QString pathFor(const QString &busAddress);

private:
    QString m_path;
    QString m_error;
    State m_state = State::unavailable;
    int m_fd = -1;
};
