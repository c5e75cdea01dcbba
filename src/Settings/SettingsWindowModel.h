#pragma once

#include "Settings/SettingsPageServices.h"
#include "Settings/SettingsTab.h"

#include <QHash>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class SettingsPageModel;

// What the settings window shows: the sidebar's sections and the selected page with its model.
// One is made with each window, so every opening starts on General; the selection is not kept.
class SettingsWindowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    // [{ title, tabs: [{ id, title, icon, tint }] }]
    Q_PROPERTY(QVariantList sections READ sections CONSTANT)
    Q_PROPERTY(QString selection READ selection WRITE select NOTIFY selectionChanged)
    Q_PROPERTY(QString selectionTitle READ selectionTitle NOTIFY selectionChanged)
    // The QML view of the selected page ("GeneralSettings").
    Q_PROPERTY(QString pageView READ pageView NOTIFY selectionChanged)
    // The selected page's model; null for a page that has none.
    Q_PROPERTY(QObject *pageModel READ pageModel NOTIFY selectionChanged)

public:
    explicit SettingsWindowModel(const SettingsPageServices &services, QObject *parent = nullptr);

    static QVariantList sections();
    QString selection() const;
    // Selects a tab by raw value; an unknown value changes nothing.
    void select(const QString &tab);
    // The next or previous entry of the sidebar, as it lists them; nothing past either end.
    Q_INVOKABLE void selectNext();
    Q_INVOKABLE void selectPrevious();
    QString selectionTitle() const;
    QString pageView() const;
    QObject *pageModel();

Q_SIGNALS:
    void selectionChanged();

private:
    void step(int by);

    SettingsPageServices m_services;
    SettingsTab m_selection = SettingsTab::general;
    // Made on first selection and kept with the window: views of a page that is leaving may
    // still read its model while they go.
    QHash<int, SettingsPageModel *> m_models;
};
