#pragma once

#include "Platform/BundleInfo.h"
#include "Settings/Pages/AboutContacts.h"
#include "Settings/SettingsPageModel.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The About page: the icon, the name and taglines, the version this copy was built as, the
// maker's credit and contact links. It changes no setting.
class AboutSettingsModel : public SettingsPageModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    Q_PROPERTY(QString iconSource READ iconSource CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString tagline READ tagline CONSTANT)
    Q_PROPERTY(QString summary READ summary CONSTANT)
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
    Q_PROPERTY(QString credit READ credit CONSTANT)
    // [{ text, url }]
    Q_PROPERTY(QVariantList links READ links CONSTANT)

public:
    // This build's version and contacts.
    explicit AboutSettingsModel(const SettingsPageServices &services, QObject *parent = nullptr);
    AboutSettingsModel(const SettingsPageServices &services, BundleInfo bundle,
                       AboutContacts contacts, QObject *parent = nullptr);

    static QString iconSource() { return QStringLiteral("qrc:/vorel/icon/vorel-icon.png"); }
    static QString name() { return QStringLiteral("Vorel"); }
    static QString tagline() { return QStringLiteral("A living island for your notch."); }
    static QString summary()
    {
        return QStringLiteral(
            "Music, meetings, clipboard, devices and live system stats. One glance up.");
    }
    QString versionLine() const;
    QString credit() const { return m_contacts.credit; }
    QVariantList links() const { return m_links; }

    // "Version 1.4 (37)"; "1.0" stands for a missing version, and a missing build leaves out
    // the parenthesised part.
    static QString versionLine(const BundleInfo &bundle);

    // Opens one of the page's own links; any other index does nothing.
    Q_INVOKABLE void openLink(int index);

private:
    BundleInfo m_bundle;
    AboutContacts m_contacts;
    QVariantList m_links;
};
