#pragma once

#include "App/ShellWindow.h"
#include "Settings/SettingsPageServices.h"

#include <QObject>
#include <QPointer>
#include <functional>

class ActivationPolicy;
class SettingsWindowModel;

// Owns the settings window: one at most, opened on demand and forgotten when closed.
class SettingsWindowController : public QObject {
    Q_OBJECT
public:
    // Without a settings store in pages the window opens empty.
    SettingsWindowController(ActivationPolicy &policy, std::function<bool()> tourWindowOpen,
                             SettingsPageServices pages = {});
    ~SettingsWindowController() override;
    static SettingsWindowController &shared();

    // Brings the window to the front, creating it (700 x 460, "Vorel Settings") when none is
    // open; the application becomes regular and active.
    void show();
    ShellWindow *window() const { return m_window; }
    // What the open window shows; null while it is closed.
    SettingsWindowModel *model() const;

private:
    void windowClosed();

    ActivationPolicy &m_policy;
    std::function<bool()> m_tourWindowOpen;
    SettingsPageServices m_pages;
    QPointer<ShellWindow> m_window;
    QPointer<SettingsWindowModel> m_model;
};
