#include "App/StatusItemController.h"

#include "App/NotchGlyph.h"
#include "App/StatusMenuModel.h"
#include "App/SymbolIcon.h"
#include "Core/DebugTrace.h"
#include "Feedback/FeedbackController.h"
#include "Onboarding/OnboardingController.h"
#include "Platform/ActivationPolicy.h"
#include "Platform/BundleInfo.h"
#include "Platform/Linux/LinuxTrayHostWatch.h"
#include "Services/Update/UpdateService.h"
#include "Settings/SettingsStore.h"
#include "Settings/SettingsWindowController.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

StatusItemController::StatusItemController(Environment env) : m_env(std::move(env))
{
    if (m_env.trayHostWatch)
        connect(m_env.trayHostWatch, &TrayHostWatch::hostAppeared, this,
                &StatusItemController::trayHostAppeared);
}

StatusItemController::~StatusItemController()
{
    m_tray.reset();
    delete m_menu;
}

StatusItemController &StatusItemController::shared()
{
    // One feedback controller for the life of the process, so a second choice of the item
    // brings the same window forward.
    static FeedbackController *feedback = new FeedbackController(
        ActivationPolicy::shared(), [] { return OnboardingController::shared().window() != nullptr; });
    static StatusItemController *controller = new StatusItemController(Environment{
        SettingsStore::shared(), UpdateService::shared(), new LinuxTrayHostWatch,
        BundleInfo::main().displayVersion(), [] { SettingsWindowController::shared().show(); },
        [] { OnboardingController::shared().show(); }, [] { feedback->show(); },
        // Leaves the event loop at once; unlike quit() this asks no window whether it may
        // close, so an open welcome tour is not taken as completed on the way out.
        [] { QCoreApplication::exit(0); }, &QSystemTrayIcon::isSystemTrayAvailable,
        [](const QString &symbol) { return SymbolIcon::make(symbol); }});
    return *controller;
}

void StatusItemController::install()
{
    if (m_menu || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    m_menu = new QMenu;
    connect(m_menu, &QMenu::aboutToShow, this, &StatusItemController::menuNeedsUpdate);
    menuNeedsUpdate();
    tryCreateTrayIcon();
}

void StatusItemController::tryCreateTrayIcon()
{
    if (m_tray || !m_menu)
        return;
    if (!m_env.trayAvailable || !m_env.trayAvailable()) {
        vorelDbg(QStringLiteral("status item: no tray host yet; waiting for one"));
        return;
    }
    m_tray = std::make_unique<QSystemTrayIcon>(NotchGlyph::menuBar());
    m_tray->setToolTip(QStringLiteral("Vorel"));
    m_tray->setContextMenu(m_menu);
    // A left click opens the same menu: the item has nothing else to do on a click, and some
    // panels give the right click to their own menu.
    connect(m_tray.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger && m_menu && !m_menu->isVisible())
                    m_menu->popup(QCursor::pos());
            });
    m_tray->show();
}

void StatusItemController::trayHostAppeared()
{
    if (!m_menu)
        return;  // not installed yet: install() looks for the host itself
    if (!m_tray) {
        tryCreateTrayIcon();
        return;
    }
    // A restarted host knows nothing of the icon shown to its predecessor: show it anew,
    // which registers it with whichever host runs now.
    m_tray->hide();
    m_tray->show();
}

QString StatusItemController::menuText(const QString &title)
{
    QString text = title;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QList<MenuItem> StatusItemController::menuModel() const
{
    return StatusMenuModel::build(
        {m_env.version, m_env.settings.islandHidden(), m_env.updates.canCheck()});
}

void StatusItemController::menuNeedsUpdate()
{
    if (!m_menu)
        return;
    m_menu->clear();
    for (const MenuItem &item : menuModel()) {
        if (item.separator) {
            m_menu->addSeparator();
            continue;
        }
        QAction *action = m_menu->addAction(menuText(item.title));
        action->setEnabled(item.enabled);
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        // The model's shortcuts are not shown: a tray menu has no window for keys to reach,
        // so a hint there would promise keys that do nothing. A checked item shows its tick
        // alone: the desktop's menus draw an item's image in place of its tick.
        if (!item.checked && !item.symbol.isEmpty() && m_env.symbolIcon)
            action->setIcon(m_env.symbolIcon(item.symbol));
        if (!item.actionId.isEmpty()) {
            const QString id = item.actionId;
            connect(action, &QAction::triggered, this, [this, id] { trigger(id); });
        }
    }
}

void StatusItemController::trigger(const QString &actionId)
{
    auto call = [](const std::function<void()> &fn) {
        if (fn)
            fn();
    };
    if (actionId == QLatin1String("toggleHidden"))
        toggleHidden();
    else if (actionId == QLatin1String("openSettings"))
        call(m_env.openSettings);
    else if (actionId == QLatin1String("checkForUpdates"))
        checkForUpdates();
    else if (actionId == QLatin1String("showOnboarding"))
        call(m_env.showOnboarding);
    else if (actionId == QLatin1String("showFeedback"))
        call(m_env.showFeedback);
    else if (actionId == QLatin1String("quit"))
        call(m_env.quit);
}

void StatusItemController::toggleHidden()
{
    m_env.settings.setIslandHidden(!m_env.settings.islandHidden());
}

void StatusItemController::checkForUpdates()
{
    m_env.updates.start();
    if (Updater *updater = m_env.updates.controller())
        updater->checkForUpdates();
}
