/*
 * Reports why this updater cannot check for updates.
 */
#include "Services/Update/LinuxUpdater.h"

QString LinuxUpdater::unavailableReason() const
{
    return QStringLiteral("Updates are installed by your system's package manager.");
}
