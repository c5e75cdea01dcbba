#include "App/StatusItemController.h"

#include "App/ActivationPolicy.h"
#include "App/BundleInfo.h"
#include "App/NotchGlyph.h"
#include "App/StatusMenuModel.h"
#include "App/SymbolIcon.h"
#include "Core/DebugTrace.h"
#include "Feedback/FeedbackController.h"
#include "Onboarding/OnboardingController.h"
#include "Services/Update/UpdateService.h"
#include "Settings/SettingsStore.h"
#include "Settings/SettingsWindowController.h"

#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {

// Retries double from 1 s; past this the tray is taken as absent for good.
constexpr double kLastRetryDelay = 128;

} // namespace

StatusItemController::StatusItemController(Environment env)
    : m_env(std::move(env)), m_trayRetry(m_env.scheduler)
{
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
        SettingsStore::shared(), UpdateService::shared(), Scheduler::system(),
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
    if (m_env.trayAvailable && m_env.trayAvailable()) {
        m_tray = std::make_unique<QSystemTrayIcon>(NotchGlyph::menuBar());
        m_tray->setToolTip(QStringLiteral("Vorel"));
        m_tray->setContextMenu(m_menu);
        m_tray->show();
        return;
    }
    if (m_nextRetryDelay > kLastRetryDelay) {
        vorelDbg(QStringLiteral("status item: no tray host; running without a status item"));
        return;
    }
    m_trayRetry.schedule(m_nextRetryDelay, [this] { tryCreateTrayIcon(); });
    m_nextRetryDelay *= 2;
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
        QAction *action = m_menu->addAction(item.title);
        action->setEnabled(item.enabled);
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        if (!item.shortcut.isEmpty()) {
            // Shown for reference; a tray menu has no window for the keys to reach.
            action->setShortcut(QKeySequence(item.shortcut, QKeySequence::PortableText));
            action->setShortcutContext(Qt::WidgetShortcut);
            action->setShortcutVisibleInContextMenu(true);
        }
        if (!item.symbol.isEmpty() && m_env.symbolIcon)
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
