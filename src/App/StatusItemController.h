#pragma once

#include "App/MenuItem.h"
#include "Platform/Scheduler.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>

class QMenu;
class QSystemTrayIcon;
class SettingsStore;
class UpdateService;

// The status item: the notch glyph in the desktop's tray, with a menu rebuilt each time it
// opens. Where the desktop has no tray the application runs without it.
class StatusItemController : public QObject {
    Q_OBJECT
public:
    struct Environment {
        SettingsStore &settings;
        UpdateService &updates;
        Scheduler &scheduler;
        QString version;
        std::function<void()> openSettings;
        std::function<void()> showOnboarding;
        std::function<void()> showFeedback;
        std::function<void()> quit;
        // Whether a tray host is running now.
        std::function<bool()> trayAvailable;
        // The image for a symbol name; a null icon leaves the item without one.
        std::function<QIcon(const QString &symbol)> symbolIcon;
    };

    explicit StatusItemController(Environment env);
    ~StatusItemController() override;
    static StatusItemController &shared();

    // Creates the menu and, when a tray host runs, the tray icon. A tray host that starts a
    // little after us (a login session coming up) is still found: the check is repeated
    // during the first minutes.
    void install();
    bool hasTrayIcon() const { return m_tray != nullptr; }
    QMenu *menu() const { return m_menu; }

    // The menu's content for the current settings and update state.
    QList<MenuItem> menuModel() const;
    // Empties the menu and fills it anew from menuModel().
    void menuNeedsUpdate();
    // Runs the action of a menu item by its id; unknown ids do nothing.
    void trigger(const QString &actionId);

    void toggleHidden();
    void checkForUpdates();

private:
    void tryCreateTrayIcon();

    Environment m_env;
    QMenu *m_menu = nullptr;
    std::unique_ptr<QSystemTrayIcon> m_tray;
    DelayedSlot m_trayRetry;
    double m_nextRetryDelay = 1;
};
