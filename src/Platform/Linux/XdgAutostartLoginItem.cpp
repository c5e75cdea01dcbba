/*
 * Writes or removes a desktop entry in an autostart folder so that the program starts at login.
 * The constructor settles the folder. When registering, setRegistered builds the entry text with
 * desktopEntry, which quotes the executable through quoteExecArgument, and writes it in one atomic
 * step through QSaveFile. When unregistering, it deletes the file.
 */
#include "Platform/Linux/XdgAutostartLoginItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

XdgAutostartLoginItem::XdgAutostartLoginItem(QString autostartDir, QString executable)
    : m_dir(std::move(autostartDir)), m_executable(std::move(executable))
{
    // An empty folder falls back to the generic configuration location plus "/autostart", which is
    // usually ~/.config/autostart.
    if (m_dir.isEmpty())
        m_dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/autostart");
}

QString XdgAutostartLoginItem::entryPath() const
{
    return m_dir + QStringLiteral("/vorel.desktop");
}

QString XdgAutostartLoginItem::quoteExecArgument(const QString &argument)
{
    QString quoted;
    quoted.reserve(argument.size() + 2);
    quoted += QLatin1Char('"');
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
            || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    // The desktop-entry string type escapes backslashes once more, and '%' starts a field code.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // Worked example: /opt/a$b becomes "/opt/a\$b" after the loop and "/opt/a\\$b" after the
    // string-type escaping, as it is written to the file.
    return quoted;
}

QString XdgAutostartLoginItem::desktopEntry(const QString &executable)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Vorel\n"
                          "Comment=The live island round the top of the screen\n"
                          "Exec=%1\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(quoteExecArgument(executable));
}

bool XdgAutostartLoginItem::setRegistered(bool registered, QString *error)
{
    const QString path = entryPath();
    if (!registered) {
        // A file that is already missing counts as unregistered, so unregistering twice still
        // succeeds.
        if (!QFile::exists(path) || QFile::remove(path))
            return true;
        if (error)
            *error = QStringLiteral("could not remove %1").arg(path);
        return false;
    }

    // mkpath also succeeds when the folder already exists, and it creates any missing parent
    // folders.
    if (!QDir().mkpath(m_dir)) {
        if (error)
            *error = QStringLiteral("could not create %1").arg(m_dir);
        return false;
    }
    // With no executable given, the entry points at the running program's own path.
    const QString exe =
        m_executable.isEmpty() ? QCoreApplication::applicationFilePath() : m_executable;
    // A line break would end the Exec key and let the rest of the path add keys of its own.
    for (const QChar c : exe) {
        if (c.category() == QChar::Other_Control) {
            if (error)
                *error = QStringLiteral("the program path holds a control character");
            return false;
        }
    }
    // QSaveFile writes to a temporary file and replaces the entry only on commit, so a failed
    // write leaves any earlier entry whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(desktopEntry(exe).toUtf8()) < 0
        || !file.commit()) {
        // errorString describes whichever of open, write or commit failed first.
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
