/*
 * Holds the tour and settings texts for each feature in one static table. Entries are picked
 * through a switch, so the table's order need not follow the enum's. settingsDescription adds a
 * sentence naming the permission when the feature needs one.
 */
#include "Onboarding/FeatureTexts.h"

#include "Core/StandardColors.h"
#include "Platform/PlatformWording.h"

#include <array>

const FeatureTexts &FeatureTexts::of(FeatureGate::Feature feature)
{
    // An empty permission means the feature asks for none, and settingsDescription then shows the
    // description alone.
    static const std::array<FeatureTexts, 4> table{{
        // Players are read over the session bus, which needs no one's leave: no permission to
        // name and no prompt to announce.
        {QStringLiteral("Now Playing"), PlatformWording::musicFeatureDescription(), {},
         QStringLiteral("play.circle.fill"), StandardColors::pink(), {}},
        {QStringLiteral("Device batteries"),
         QStringLiteral("AirPods, iPhone and Apple Watch battery levels in the island."),
         QStringLiteral("Bluetooth"), QStringLiteral("airpods.pro"), StandardColors::teal(), {}},
        {QStringLiteral("Meetings"),
         QStringLiteral("A countdown to your next event with a one-click Zoom, Meet or Teams button."),
         QStringLiteral("Calendar"), QStringLiteral("calendar"), StandardColors::red(), {}},
        {QStringLiteral("Weather"),
         QStringLiteral("Current conditions, the hours ahead and the next four days."),
         QStringLiteral("Location"), QStringLiteral("cloud.sun.fill"), StandardColors::blue(),
         QStringLiteral("Or skip it and name a city in Settings — that needs no permission.")},
    }};
    switch (feature) {
    case FeatureGate::Feature::music:
        return table[0];
    case FeatureGate::Feature::devices:
        return table[1];
    case FeatureGate::Feature::meetings:
        return table[2];
    case FeatureGate::Feature::weather:
        return table[3];
    }
    // Only reached for a value outside the four enumerators, which gets the first entry.
    return table[0];
}

QString FeatureTexts::settingsDescription(FeatureGate::Feature feature)
{
    const FeatureTexts &t = of(feature);
    if (t.permission.isEmpty())
        return t.description;
    // For weather this yields "Current conditions, the hours ahead and the next four days. Needs
    // Location access."
    return t.description + QStringLiteral(" Needs ") + t.permission + QStringLiteral(" access.");
}
