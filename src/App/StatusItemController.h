#pragma once

#include "App/MenuItem.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>

class QMenu;
class QSystemTrayIcon;
class SettingsStore;
class TrayHostWatch;
class UpdateService;

// The status item: the notch glyph in the desktop's tray, with a menu rebuilt each time it
// opens. Where the desktop has no tray the application runs without it.
class StatusItemController : public QObject {
    Q_OBJECT
public:
    struct Environment {
        SettingsStore &settings;
        UpdateService &updates;
        // Announces a tray host that appears later; may be null (no later host is seen).
        TrayHostWatch *trayHostWatch;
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

    // Creates the menu and, when a tray host runs, the tray icon. A tray host that starts
    // after us (a login session coming up, a panel started or restarted later) gets the icon
    // as soon as the watch announces it.
    void install();
    bool hasTrayIcon() const { return m_tray != nullptr; }
    QSystemTrayIcon *trayIcon() const { return m_tray.get(); }
    QMenu *menu() const { return m_menu; }

    // The menu's content for the current settings and update state.
    QList<MenuItem> menuModel() const;
    // Empties the menu and fills it anew from menuModel().
    void menuNeedsUpdate();
    // Runs the action of a menu item by its id; unknown ids do nothing.
    void trigger(const QString &actionId);

    void toggleHidden();
    void checkForUpdates();

    // A menu title as a menu item shows it: "&" is a literal ampersand, not a mnemonic.
    static QString menuText(const QString &title);

private:
    void tryCreateTrayIcon();
    void trayHostAppeared();

    Environment m_env;
    QMenu *m_menu = nullptr;
    std::unique_ptr<QSystemTrayIcon> m_tray;
};
