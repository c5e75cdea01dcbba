#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every text of the windows and the island that would otherwise name the other platform's
// things (its name, its machines, its permissions, its music player and browser, its sensor
// controller), said as a Linux user knows them. Advice about a setting or a permission that
// Linux does not have is not given at all: no text here, and no place for it in the views.
// Every other text stays where its view keeps it; only these are decided here, so one test can
// hold them all.
class PlatformWording : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString permissionStepSubtitle READ permissionStepSubtitle CONSTANT)
    Q_PROPERTY(QString musicSourcesTitle READ musicSourcesTitle CONSTANT)
    Q_PROPERTY(QString browserMediaDescription READ browserMediaDescription CONSTANT)
    Q_PROPERTY(QString focusDescription READ focusDescription CONSTANT)
    Q_PROPERTY(QString sensorsNote READ sensorsNote CONSTANT)
    Q_PROPERTY(QString weatherPrivacyNote READ weatherPrivacyNote CONSTANT)

public:
    explicit PlatformWording(QObject *parent = nullptr) : QObject(parent) {}

    // The welcome tour's permission step, under its title.
    static QString permissionStepSubtitle();
    // The Now Playing feature's description, in the tour and on the General page.
    static QString musicFeatureDescription();
    // The Now Playing page: the always-on sources and the browsers followed.
    static QString musicSourcesTitle();
    static QString browserMediaDescription();
    // The Focus page's description of the focus card.
    static QString focusDescription();
    // The System HUD page's note on the sensors it leaves out.
    static QString sensorsNote();
    // The General page's description of "Shrink for the menu bar".
    static QString yieldDescription();
    // The Weather page's footer.
    static QString weatherPrivacyNote();
    // The device list's tooltip for a phone, tablet or watch that never reports its battery.
    static QString batteryNotShared(const QString &deviceName);
};
