#include "Platform/Linux/QSettingsDefaultsBackend.h"

QSettingsDefaultsBackend::QSettingsDefaultsBackend()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("Vorel"), QStringLiteral("Vorel")))
{
}

QSettingsDefaultsBackend::QSettingsDefaultsBackend(const QString &iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

QVariant QSettingsDefaultsBackend::value(const QString &key) const
{
    return m_settings->value(key);
}

void QSettingsDefaultsBackend::setValue(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value);
    // Settings change rarely; writing through keeps a crash from losing them.
    m_settings->sync();
}

void QSettingsDefaultsBackend::remove(const QString &key)
{
    m_settings->remove(key);
    m_settings->sync();
}
