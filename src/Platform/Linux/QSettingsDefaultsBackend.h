#pragma once

#include "Platform/DefaultsBackend.h"

#include <QSettings>
#include <QVariantMap>
#include <memory>

// Settings in ~/.config/Vorel/Vorel.ini (or a given file). A corrupt or unreadable file
// reads as empty, so every key falls back to its default. When something other than a
// regular file sits at the path (a FIFO would block the first read for good, a folder or a
// device holds no settings), the settings live in memory for this run and the path is left
// alone; the same holds when such a thing replaces the file while the application runs.
class QSettingsDefaultsBackend final : public DefaultsBackend {
public:
    QSettingsDefaultsBackend();
    explicit QSettingsDefaultsBackend(const QString &iniFile);

    QVariant value(const QString &key) const override;
    void setValue(const QString &key, const QVariant &value) override;
    void remove(const QString &key) override;

    // True when the settings are kept in memory because the path is not a regular file.
    bool isInMemory() const { return !m_settings; }

    // True when nothing or a regular file (possibly through a link) is at path.
    static bool isUsablePath(const QString &path);

    // ~/.config/Vorel/Vorel.ini, or under $XDG_CONFIG_HOME.
    static QString userFile();

private:
    void keepInMemoryUnlessUsable();

    std::unique_ptr<QSettings> m_settings;
    QVariantMap m_memory;
};
