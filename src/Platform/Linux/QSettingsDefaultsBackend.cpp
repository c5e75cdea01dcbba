#include "Platform/Linux/QSettingsDefaultsBackend.h"

#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>

QSettingsDefaultsBackend::QSettingsDefaultsBackend()
    : QSettingsDefaultsBackend(userFile())
{
}

QSettingsDefaultsBackend::QSettingsDefaultsBackend(const QString &iniFile)
{
    // QSettings reads its file as it is made: check what is at the path before that.
    if (isUsablePath(iniFile))
        m_settings = std::make_unique<QSettings>(iniFile, QSettings::IniFormat);
}

QString QSettingsDefaultsBackend::userFile()
{
    // Where QSettings keeps an IniFormat, user-scope "Vorel"/"Vorel" file.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Vorel/Vorel.ini");
}

bool QSettingsDefaultsBackend::isUsablePath(const QString &path)
{
    struct stat st {};
    if (::stat(path.toLocal8Bit().constData(), &st) != 0)
        return errno == ENOENT;  // nothing there yet: the first write creates the file
    return S_ISREG(st.st_mode);
}

QVariant QSettingsDefaultsBackend::value(const QString &key) const
{
    if (!m_settings)
        return m_memory.value(key);
    return m_settings->value(key);
}

void QSettingsDefaultsBackend::setValue(const QString &key, const QVariant &value)
{
    keepInMemoryUnlessUsable();
    if (!m_settings) {
        m_memory.insert(key, value);
        return;
    }
    m_settings->setValue(key, value);
    // Settings change rarely; writing through keeps a crash from losing them.
    m_settings->sync();
}

void QSettingsDefaultsBackend::remove(const QString &key)
{
    keepInMemoryUnlessUsable();
    if (!m_settings) {
        m_memory.remove(key);
        return;
    }
    m_settings->remove(key);
    m_settings->sync();
}

void QSettingsDefaultsBackend::keepInMemoryUnlessUsable()
{
    // A sync reads the file again when it changed on disk: something other than a regular
    // file swapped in while we run (a FIFO would hang that read for good) sends the settings
    // to memory for the rest of the run. Nothing is pending in QSettings here (every change
    // was synced at once), so letting it go writes nothing.
    if (!m_settings || isUsablePath(m_settings->fileName()))
        return;
    for (const QString &key : m_settings->allKeys())
        m_memory.insert(key, m_settings->value(key));
    m_settings.reset();
}
