/*
 * Gives QML the sidebar and the selected page. sections() converts SettingsTabs::sections() into
 * nested variant maps, and the selection is a SettingsTab read and written as its raw string. Each
 * page's model is made on first request and cached per tab. selectionTitle, pageView and pageModel
 * all change with selectionChanged.
 */
#include "Settings/SettingsWindowModel.h"

#include "Settings/SettingsPageModel.h"
#include "Settings/SettingsPages.h"

#include <QVariantMap>

SettingsWindowModel::SettingsWindowModel(const SettingsPageServices &services, QObject *parent)
    : QObject(parent), m_services(services)
{
}

QVariantList SettingsWindowModel::sections()
{
    QVariantList list;
    for (const SettingsTabs::Section &section : SettingsTabs::sections()) {
        QVariantList tabs;
        for (SettingsTab tab : section.tabs) {
            tabs.append(QVariantMap{{QStringLiteral("id"), SettingsTabs::rawValue(tab)},
                                    {QStringLiteral("title"), SettingsTabs::title(tab)},
                                    {QStringLiteral("icon"), SettingsTabs::icon(tab)},
                                    {QStringLiteral("tint"), SettingsTabs::tint(tab)}});
        }
        list.append(QVariantMap{{QStringLiteral("title"), section.title},
                                {QStringLiteral("tabs"), tabs}});
    }
    return list;
}

QString SettingsWindowModel::selection() const { return SettingsTabs::rawValue(m_selection); }

void SettingsWindowModel::select(const QString &tab)
{
    const auto chosen = SettingsTabs::fromRawValue(tab);
    // Unknown values and reselecting the current tab emit nothing.
    if (!chosen || *chosen == m_selection)
        return;
    m_selection = *chosen;
    Q_EMIT selectionChanged();
}

void SettingsWindowModel::selectNext() { step(1); }

void SettingsWindowModel::selectPrevious() { step(-1); }

void SettingsWindowModel::step(int by)
{
    QList<SettingsTab> order;
    for (const SettingsTabs::Section &section : SettingsTabs::sections())
        order += section.tabs;
    // The order is the sidebar's, not the enum's: after battery comes clipboard. From general,
    // selectPrevious gives index -1 and from about selectNext gives 10, so neither moves.
    const qsizetype next = order.indexOf(m_selection) + by;
    if (next >= 0 && next < order.size())
        select(SettingsTabs::rawValue(order.at(next)));
}

QString SettingsWindowModel::selectionTitle() const { return SettingsTabs::title(m_selection); }

QString SettingsWindowModel::pageView() const { return SettingsTabs::pageView(m_selection); }

QObject *SettingsWindowModel::pageModel()
{
    const int key = static_cast<int>(m_selection);
    auto it = m_models.constFind(key);
    if (it != m_models.constEnd())
        return *it;
    // A page without a model yields null, which is cached too; models are parented to this object
    // and live as long as it.
    SettingsPageModel *model = SettingsPages::makeModel(m_selection, m_services, this);
    m_models.insert(key, model);
    return model;
}
