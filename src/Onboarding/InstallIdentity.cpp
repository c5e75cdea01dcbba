/*
 * Builds the string naming one installed copy: the bundle's version tag, a dash and a fingerprint
 * of its executable. current() passes the running bundle and the real stat, while compute() and
 * fingerprint() take both as arguments.
 */
#include "Onboarding/InstallIdentity.h"

#include <QFile>

#include <sys/stat.h>

namespace {

// The AppImage runtime mounts its payload afresh under this name on every launch, so the
// device number there says nothing about the installed copy.
const QLatin1String kTemporaryMountMarker("/.mount_");

} // namespace

QString InstallIdentity::current()
{
    return compute(BundleInfo::main(), &InstallIdentity::statFile);
}

QString InstallIdentity::compute(const BundleInfo &bundle, const StatFunction &stat)
{
    return bundle.versionTag() + QLatin1Char('-') + fingerprint(bundle.executablePath, stat);
}

QString InstallIdentity::fingerprint(const QString &path, const StatFunction &stat)
{
    if (path.contains(kTemporaryMountMarker))
        return QStringLiteral("translocated");
    // An empty path and an empty stat function are both treated as an unreadable file, so either
    // gives "unknown".
    const std::optional<FileStat> file = path.isEmpty() || !stat ? std::nullopt : stat(path);
    if (!file)
        return QStringLiteral("unknown");
    return QString::number(file->device) + QLatin1Char('.') + QString::number(file->inode)
        + QLatin1Char('.') + QString::number(file->size) + QLatin1Char('.')
        + QString::number(file->modifiedSecs);
}

std::optional<InstallIdentity::FileStat> InstallIdentity::statFile(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    // Only the whole seconds of the modification time go in, so a same-size rewrite within the
    // same second keeps the fingerprint.
    return FileStat{static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino),
                    static_cast<qint64>(st.st_size), static_cast<qint64>(st.st_mtim.tv_sec)};
}
