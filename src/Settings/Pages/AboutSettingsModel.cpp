/*
 * Backs the About page with fixed texts, a version line built from the bundle's version and build,
 * and contact links worked out once at construction. The first constructor uses the running bundle
 * and the build's contacts; the second takes both as arguments.
 */
#include "Settings/Pages/AboutSettingsModel.h"

#include "Platform/Workspace.h"

#include <QUrl>
#include <QVariantMap>

AboutSettingsModel::AboutSettingsModel(const SettingsPageServices &services, QObject *parent)
    : AboutSettingsModel(services, BundleInfo::main(), AboutContacts::build(), parent)
{
}

AboutSettingsModel::AboutSettingsModel(const SettingsPageServices &services, BundleInfo bundle,
                                       AboutContacts contacts, QObject *parent)
    : SettingsPageModel(services, parent),
      m_bundle(std::move(bundle)),
      m_contacts(std::move(contacts)),
      m_links(m_contacts.links())
{
}

QString AboutSettingsModel::versionLine() const { return versionLine(m_bundle); }

QString AboutSettingsModel::versionLine(const BundleInfo &bundle)
{
    // An empty value counts as missing, so the line never reads "Version " or "()".
    const QString version = bundle.shortVersion.value_or(QString()).trimmed();
    const QString build = bundle.build.value_or(QString()).trimmed();
    // A shortVersion of "1.4" with a build of " 37 " gives "Version 1.4 (37)"; a value of only
    // whitespace counts as missing.
    QString line = QStringLiteral("Version ") + (version.isEmpty() ? QStringLiteral("1.0") : version);
    if (!build.isEmpty())
        line += QStringLiteral(" (") + build + QLatin1Char(')');
    return line;
}

void AboutSettingsModel::openLink(int index)
{
    // An index outside the list and a missing workspace are both ignored without effect.
    if (index < 0 || index >= m_links.size() || !services().workspace)
        return;
    services().workspace->openURL(m_links.at(index).toMap().value(QStringLiteral("url")).toUrl());
}
