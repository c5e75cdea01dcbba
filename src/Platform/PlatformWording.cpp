#include "Platform/PlatformWording.h"

QString PlatformWording::permissionStepSubtitle()
{
    // The features ask the desktop for nothing up front: each starts only once it is enabled.
    return QStringLiteral("Each one turns on only when you click it.");
}

QString PlatformWording::musicFeatureDescription()
{
    return QStringLiteral("Track, artwork and controls for Spotify, other players and any browser tab.");
}

QString PlatformWording::musicSourcesTitle()
{
    return QStringLiteral("Spotify \u00B7 other players");
}

QString PlatformWording::browserMediaDescription()
{
    return QStringLiteral("YouTube, YouTube Music, SoundCloud & Spotify Web in Chrome, Brave, Edge and Firefox.");
}

QString PlatformWording::focusDescription()
{
    return QStringLiteral("A Pomodoro timer in the island. Needs no permission \u2014 phase changes are "
                          "announced by the island itself, not by desktop notifications.");
}

QString PlatformWording::sensorsNote()
{
    return QStringLiteral("Fan speed and per-sensor temperatures require hardware-specific sensor "
                          "drivers and are intentionally not included \u2014 thermal pressure is shown "
                          "in Power & Thermal instead.");
}

QString PlatformWording::yieldDescription()
{
    return QStringLiteral("Retract to the bare notch whenever the pointer is in the menu bar. Off "
                          "by default \u2014 the menus sit either side of the island, so most computers "
                          "never need it.");
}

QString PlatformWording::weatherPrivacyNote()
{
    return QStringLiteral("Forecasts come from Open-Meteo \u2014 free and key-less. Only a rounded "
                          "latitude and longitude leaves your computer; no account, no tracking.");
}

// The name is used exactly as given, with no trimming or quoting; an empty name leaves the
// sentence starting with a space.
QString PlatformWording::batteryNotShared(const QString &deviceName)
{
    return deviceName + QStringLiteral(" doesn't share its battery level with your computer over Bluetooth.");
}
