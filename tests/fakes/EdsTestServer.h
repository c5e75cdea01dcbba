#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

// Evolution Data Server for one test: its source registry, calendar and address-book factories
// started on the test's own session bus, with a throwaway home (and the test process pointed
// at it too), so nothing of the user's calendars is read or written. The built-in local
// calendar ("Personal", uid "system-calendar") starts with the events of the given .ics body.
class EdsTestServer {
public:
    EdsTestServer();
    ~EdsTestServer();

    // Empty when the store can run here; otherwise why not (for a skip).
    static QString unavailableReason();

    // Writes the local calendar and starts the daemons; false when they do not come up.
    bool start(const QString &vevents);
    QString output() const;
    // Freezes (or thaws) the calendar factory and its backend processes: a store that stops
    // answering.
    void freezeCalendars(bool frozen);

private:
    QTemporaryDir m_home;
    std::vector<std::unique_ptr<QProcess>> m_daemons;
};
