#pragma once

#include "Onboarding/FeatureGate.h"

#include <QColor>
#include <QString>

// What the tour's permission step and the General settings page say about each optional
// feature: the same title, description and permission name in both places.
struct FeatureTexts {
    QString title;
    QString description;
    QString permission; // empty: the feature needs none
    QString symbol;     // the tile's symbol in the tour
    QColor tileColor;   // the tile's colour in the tour
    QString hint;       // the tour's line under the description while the feature is off; may be empty

    static const FeatureTexts &of(FeatureGate::Feature feature);
    // "<description> Needs <permission> access.", the General page's description line; the
    // description alone for a feature that needs no permission.
    static QString settingsDescription(FeatureGate::Feature feature);
};
