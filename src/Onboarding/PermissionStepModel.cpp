/*
 * Backs the tour's permission step. rows() builds the fixed feature list from FeatureTexts, and
 * read() fills m_states with each feature's switch and hint. The constructor, shown() and enable()
 * all call read(); the latter two then emit rowsChanged so the view picks up the new states.
 */
#include "Onboarding/PermissionStepModel.h"

#include "Core/StandardColors.h"
#include "Onboarding/FeatureGate.h"
#include "Onboarding/FeatureTexts.h"

#include <QVariantMap>

PermissionStepModel::PermissionStepModel(FeatureGate *features, QObject *parent)
    : QObject(parent), m_features(features)
{
    read();
}

QColor PermissionStepModel::enabledColor()
{
    return StandardColors::green();
}

void PermissionStepModel::shown()
{
    m_revision = 0;
    read();
    Q_EMIT rowsChanged();
}

void PermissionStepModel::enable(const QString &feature)
{
    const auto f = FeatureGate::fromRawValue(feature);
    // Without a FeatureGate, as with an unknown name, nothing changes and no signal is emitted.
    if (!f || !m_features)
        return;
    m_features->setEnabled(*f, true);
    m_features->apply();
    ++m_revision;
    read();
    Q_EMIT rowsChanged();
}

QVariantList PermissionStepModel::rows()
{
    QVariantList rows;
    // The order of allFeatures() gives the order of the rows.
    for (FeatureGate::Feature feature : FeatureGate::allFeatures()) {
        const FeatureTexts &texts = FeatureTexts::of(feature);
        rows.append(QVariantMap{
            {QStringLiteral("feature"), FeatureGate::rawValue(feature)},
            {QStringLiteral("symbol"), texts.symbol},
            {QStringLiteral("tileColor"), texts.tileColor},
            {QStringLiteral("title"), texts.title},
            {QStringLiteral("detail"), texts.description},
            {QStringLiteral("permissionNote"),
             texts.permission.isEmpty() ? QString() : QStringLiteral("Needs ") + texts.permission},
        });
    }
    return rows;
}

void PermissionStepModel::read()
{
    m_states.clear();
    for (FeatureGate::Feature feature : FeatureGate::allFeatures()) {
        // With no FeatureGate every feature reads as off, so each one shows its hint.
        const bool on = m_features && m_features->isEnabled(feature);
        m_states.insert(FeatureGate::rawValue(feature),
                        QVariantMap{{QStringLiteral("isEnabled"), on},
                                    {QStringLiteral("hint"),
                                     on ? QString() : FeatureTexts::of(feature).hint}});
    }
}
