#pragma once

#include "Settings/SettingsPageModel.h"

#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The System HUD page: the system card's switch and one switch per statistic its expanded
// form shows. The statistic switches are live only while the card is on; switched off, the
// card keeps their values for when it comes back.
class SystemHUDSettingsModel : public SettingsPageModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    Q_PROPERTY(bool systemCardEnabled READ systemCardEnabled WRITE setSystemCardEnabled NOTIFY changed)
    Q_PROPERTY(bool statsEnabled READ statsEnabled NOTIFY changed)
    // [{ stat, title, symbol }] in the statistics' order. Fixed, so the rows are never rebuilt
    // under the user's hand; whether each is on comes from statStates.
    Q_PROPERTY(QVariantList stats READ stats CONSTANT)
    // { stat: on }
    Q_PROPERTY(QVariantMap statStates READ statStates NOTIFY changed)

public:
    explicit SystemHUDSettingsModel(const SettingsPageServices &services, QObject *parent = nullptr);

    bool systemCardEnabled() const;
    // Written through the store, whose reaction brings the card into the carousel or ends it.
    void setSystemCardEnabled(bool on);
    bool statsEnabled() const { return systemCardEnabled(); }

    static QVariantList stats();
    QVariantMap statStates() const;
    Q_INVOKABLE bool isStatEnabled(const QString &stat) const;
    // Ignored for an unknown statistic and while the card is off (its switches are disabled).
    Q_INVOKABLE void setStatEnabled(const QString &stat, bool on);
};
