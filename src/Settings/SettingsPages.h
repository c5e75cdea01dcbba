#pragma once

#include "Settings/SettingsPageServices.h"
#include "Settings/SettingsTab.h"

class SettingsPageModel;
class QObject;

// Makes the model of a tab's page. To add a page: its model (a SettingsPageModel in
// Settings/Pages/), a case here, its QML view in UI/Settings/ and the view's name in the tab
// table.
namespace SettingsPages {
// Every tab has a model; null only for a value outside the table.
SettingsPageModel *makeModel(SettingsTab tab, const SettingsPageServices &services,
                             QObject *parent);
}
