#pragma once

#include <QObject>
#include <QString>

// The software-update engine behind the update wrapper: started once, asked for
// user-initiated checks, and reporting the moments the wrapper reacts to.
class Updater : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
    Q_PROPERTY(bool automaticallyChecksForUpdates READ automaticallyChecksForUpdates
                   WRITE setAutomaticallyChecksForUpdates NOTIFY automaticallyChecksForUpdatesChanged)
    Q_PROPERTY(QString unavailableReason READ unavailableReason CONSTANT)
public:
    using QObject::QObject;
    ~Updater() override = default;

    virtual void startUpdater() = 0;
    virtual bool canCheckForUpdates() const = 0;
    // A check the user asked for; the updater shows its own windows.
    Q_INVOKABLE virtual void checkForUpdates() = 0;
    virtual bool automaticallyChecksForUpdates() const = 0;
    virtual void setAutomaticallyChecksForUpdates(bool on) = 0;
    // Why no check is possible at all on this system; empty when checks can happen.
    virtual QString unavailableReason() const = 0;

Q_SIGNALS:
    void canCheckForUpdatesChanged();
    void automaticallyChecksForUpdatesChanged();
    // An update item is about to be installed.
    void willInstallUpdate(const QString &displayVersion, const QString &version);
    // The updater is about to show an update to the user.
    void willShowUpdate();
    // The updater's session with the user has ended.
    void updateSessionDidEnd();
};
