/*
 * Describes the running copy from its compiled-in version and build and its executable's path, and
 * formats these for identity and display.
 */
#include "Platform/BundleInfo.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString runningExecutablePath()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    // Before the application object exists the kernel still knows the executable.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

} // namespace

BundleInfo BundleInfo::main()
{
    return BundleInfo{QStringLiteral(VOREL_VERSION), QStringLiteral(VOREL_BUILD_NUMBER),
                      runningExecutablePath()};
}

QString BundleInfo::versionTag() const
{
    return shortVersion.value_or(QStringLiteral("0")) + QLatin1Char('(')
        + build.value_or(QStringLiteral("0")) + QLatin1Char(')');
}

QString BundleInfo::displayVersion() const
{
    return shortVersion.value_or(QStringLiteral("1.0"));
}
