#pragma once

#include "Settings/SettingsPageServices.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class SettingsStore;

// The base of every settings page's model. A page model turns the settings (and the services a
// page shows) into the texts, values and enabled states its QML view lays out, and writes every
// change through the settings store, so each write sets off the store's own reactions. It
// announces changed() whenever a setting is written, so a view bound to it always shows the
// current values.
class SettingsPageModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
public:
    SettingsPageModel(const SettingsPageServices &services, QObject *parent = nullptr);

Q_SIGNALS:
    void changed();

protected:
    const SettingsPageServices &services() const { return m_services; }
    // The store; a page model is only made with one.
    SettingsStore &settings() const { return *m_services.settings; }

private:
    SettingsPageServices m_services;
};
