#pragma once

#include "App/ShellWindow.h"

#include <QObject>
#include <QPointer>
#include <functional>

class ActivationPolicy;

// Owns the settings window: one at most, opened on demand and forgotten when closed.
class SettingsWindowController : public QObject {
    Q_OBJECT
public:
    SettingsWindowController(ActivationPolicy &policy, std::function<bool()> tourWindowOpen);
    ~SettingsWindowController() override;
    static SettingsWindowController &shared();

    // Brings the window to the front, creating it (700 x 460, "Vorel Settings") when none is
    // open; the application becomes regular and active.
    void show();
    ShellWindow *window() const { return m_window; }

private:
    void windowClosed();

    ActivationPolicy &m_policy;
    std::function<bool()> m_tourWindowOpen;
    QPointer<ShellWindow> m_window;
};
