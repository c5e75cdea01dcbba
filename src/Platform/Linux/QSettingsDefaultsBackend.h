#pragma once

#include "Platform/DefaultsBackend.h"

#include <QSettings>
#include <memory>

// Settings in ~/.config/Vorel/Vorel.conf (or a given file). A corrupt or unreadable file
// reads as empty, so every key falls back to its default.
class QSettingsDefaultsBackend final : public DefaultsBackend {
public:
    QSettingsDefaultsBackend();
    explicit QSettingsDefaultsBackend(const QString &iniFile);

    QVariant value(const QString &key) const override;
    void setValue(const QString &key, const QVariant &value) override;
    void remove(const QString &key) override;

private:
    std::unique_ptr<QSettings> m_settings;
};
