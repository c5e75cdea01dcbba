#pragma once

#include "Platform/LoginItem.h"

// The login item as an XDG autostart entry, ~/.config/autostart/vorel.desktop.
class XdgAutostartLoginItem final : public LoginItem {
public:
    // autostartDir empty: $XDG_CONFIG_HOME/autostart. executable empty: this program.
    explicit XdgAutostartLoginItem(QString autostartDir = {}, QString executable = {});

    bool setRegistered(bool registered, QString *error) override;

    QString entryPath() const;
    // The desktop entry's text for an executable path.
    static QString desktopEntry(const QString &executable);
    // Quotes a path for an Exec key as the desktop-entry rules ask.
    static QString quoteExecArgument(const QString &argument);

private:
    QString m_dir;
    QString m_executable;
};
