#include "Core/NotchWindowController.h"

#include "Core/ActivityEngine.h"
#include "Core/DebugTrace.h"
#include "Core/MenuBarYieldRule.h"
#include "Core/NotchGeometry.h"
#include "Core/QmlContentLoader.h"
#include "Core/ScrollConversion.h"
#include "Platform/CompositorWatch.h"
#include "Platform/PointerSource.h"
#include "Settings/SettingsStore.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QWheelEvent>

NotchWindowController::NotchWindowController(ActivityEngine &engine, SettingsStore &settings,
                                             Scheduler &scheduler, ScreenProvider &screens,
                                             PointerSource &pointer, CompositorWatch *compositor,
                                             QObject *parent)
    : QObject(parent),
      m_engine(engine),
      m_settings(settings),
      m_screens(screens),
      m_pointer(pointer),
      m_viewModel(engine, settings, scheduler),
      m_panel(std::make_unique<NotchPanel>()),
      m_menuBarTimer(scheduler),
      m_motionCheck(scheduler),
      m_aboveFullScreenLinger(scheduler)
{
    // Until the first reanchor() the island is drawn round the main screen's notch (or the
    // first screen's); with no screen at all it keeps the virtual notch.
    const QList<ScreenInfo> list = m_screens.screens();
    const ScreenInfo *initial = list.isEmpty() ? nullptr : &list.first();
    for (const ScreenInfo &s : list) {
        if (s.isMain) {
            initial = &s;
            break;
        }
    }
    if (initial)
        m_viewModel.setNotchGeometry(NotchGeometry::forScreen(*initial));

    m_panel->onScroll = [this](const QWheelEvent &event) { handleScroll(event); };

    if (compositor) {
        m_panel->setCompositing(compositor->isCompositing());
        connect(compositor, &CompositorWatch::compositingChanged, m_panel.get(),
                &NotchPanel::setCompositing);
    }
    // The span the island takes in the bar changes with its state: decide again, also while
    // the pointer rests.
    connect(&m_viewModel, &IslandViewModel::menuBarSpanChanged, this, [this] {
        if (isWatchingMenuBar())
            updateMenuBarYield();
    });
    // A toast, or the pointer on the island, is what the user must see over a full-screen
    // window.
    connect(&m_engine, &ActivityEngine::toastQueueChanged, this,
            &NotchWindowController::updateAboveFullScreen);
    connect(&m_viewModel, &IslandViewModel::isHoveringChanged, this,
            &NotchWindowController::updateAboveFullScreen);
}

NotchWindowController::~NotchWindowController()
{
    stopMenuBarWatch();
    m_aboveFullScreenLinger.cancel();
    // The scene goes before the engine that built it.
    delete m_rootItem.data();
    m_panel.reset();
}

// MARK: placement and visibility

std::optional<ScreenInfo> NotchWindowController::notchScreen(const QList<ScreenInfo> &screens)
{
    for (const ScreenInfo &s : screens) {
        if (s.safeAreaTop > 0)
            return s;
    }
    for (const ScreenInfo &s : screens) {
        if (s.isMain)
            return s;
    }
    return std::nullopt;
}

QPoint NotchWindowController::panelPosition(const ScreenInfo &screen)
{
    // Centred on the screen (where a notch is), hanging below any top panel.
    const QRect &f = screen.frame;
    return {f.x() + (f.width() - NotchPanel::panelWidth) / 2, screen.belowTopPanels().top()};
}

void NotchWindowController::reanchor()
{
    const auto screen = notchScreen(m_screens.screens());
    if (!screen) {
        // The panel and the geometry stay; the island does not yield to a bar it cannot see.
        m_menuBarArea.reset();
        if (isWatchingMenuBar())
            updateMenuBarYield();
        return;
    }
    m_panel->setPosition(panelPosition(*screen));
    m_viewModel.setNotchGeometry(NotchGeometry::forScreen(*screen));
    m_menuBarArea = screen->belowTopPanels();
    if (isWatchingMenuBar())
        updateMenuBarYield();
}

void NotchWindowController::applySettings()
{
    applyVisibility();
    updateMenuBarWatch();
}

void NotchWindowController::applyVisibility()
{
    if (m_settings.islandHidden()) {
        m_panel->hide();
    } else {
        m_panel->show();
        // Back above other always-on-top windows. Headless platforms cannot stack windows
        // and would warn on every settings change.
        static const bool canStack = QGuiApplication::platformName() != QLatin1String("offscreen")
            && QGuiApplication::platformName() != QLatin1String("minimal");
        if (canStack)
            m_panel->raise();
    }
}

void NotchWindowController::updateAboveFullScreen()
{
    if (!m_engine.toastQueue().isEmpty() || m_viewModel.isHovering()) {
        m_aboveFullScreenLinger.cancel();
        m_panel->setAboveFullScreen(true);
        return;
    }
    if (!m_panel->isAboveFullScreen()) {
        m_panel->setAboveFullScreen(false);
        return;
    }
    if (!m_aboveFullScreenLinger.isPending())
        m_aboveFullScreenLinger.schedule(aboveFullScreenLinger,
                                         [this] { m_panel->setAboveFullScreen(false); });
}

void NotchWindowController::show()
{
    if (m_shown)
        return;
    m_shown = true;
    reanchor();
    applySettings();
    // Queued, like every settings observer: it runs after the new value is stored.
    connect(&m_settings, &SettingsStore::changed, this,
            &NotchWindowController::applySettings, Qt::QueuedConnection);
    // A display added, removed, moved or resized: follow the notch screen, also while hidden.
    connect(&m_screens, &ScreenProvider::screensChanged, this,
            &NotchWindowController::reanchor);
}

// MARK: scrolling and the menu bar

void NotchWindowController::handleScroll(const QWheelEvent &event)
{
    if (const auto delta = ScrollConversion::convert(ScrollConversion::inputFrom(event)))
        m_viewModel.scroll(delta->x(), delta->y());
}

void NotchWindowController::updateMenuBarWatch()
{
    m_yieldWanted = m_settings.yieldToMenuBar() && !m_settings.islandHidden();
    if (!m_yieldWanted) {
        stopMenuBarWatch();
        m_viewModel.menuBarYield(false);
        return;
    }
    if (isWatchingMenuBar())
        return;
    if (m_pointer.watchMotion([this] { onPointerMotion(); })) {
        m_watchingMotion = true;
        vorelDbg(QStringLiteral("notch: menu-bar watch follows pointer motion"));
    } else {
        m_menuBarTimer.start(menuBarWatchInterval, menuBarWatchTolerance,
                             [this] { updateMenuBarYield(); });
        vorelDbg(QStringLiteral("notch: menu-bar watch polls the pointer"));
    }
    updateMenuBarYield();
}

void NotchWindowController::stopMenuBarWatch()
{
    m_menuBarTimer.stop();
    m_motionCheck.cancel();
    if (m_watchingMotion) {
        m_pointer.watchMotion({});
        m_watchingMotion = false;
    }
}

void NotchWindowController::onPointerMotion()
{
    // A moving pointer reports many times a second: one check per short while is enough.
    if (!m_motionCheck.isPending())
        m_motionCheck.schedule(menuBarMotionDelay, [this] { updateMenuBarYield(); });
}

void NotchWindowController::updateMenuBarYield()
{
    if (!m_yieldWanted || !m_menuBarArea) {
        m_viewModel.menuBarYield(false);
        return;
    }
    m_viewModel.menuBarYield(MenuBarYieldRule::shouldYield(
        m_pointer.position(), *m_menuBarArea, m_viewModel.notchGeometry().height,
        m_viewModel.menuBarSpan()));
}

// MARK: content

QQmlEngine &NotchWindowController::qmlEngine()
{
    if (!m_qmlEngine) {
        m_qmlEngine = std::make_unique<QQmlEngine>();
        // Where a linked (static) QML module keeps its files.
        m_qmlEngine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
    return *m_qmlEngine;
}

namespace {

// The root view's property for each service, in the order of IslandServices.
QList<std::pair<const char *, QObject *>> servicesByProperty(const IslandServices &services)
{
    return {{"calendar", services.calendar}, {"media", services.media},
            {"focusService", services.focus}, {"clipboard", services.clipboard},
            {"stats", services.stats},       {"weather", services.weather}};
}

} // namespace

void NotchWindowController::addServices(const IslandServices &services)
{
    if (!m_rootItem)
        return;
    for (const auto &[property, service] : servicesByProperty(services)) {
        if (service)
            m_rootItem->setProperty(property, QVariant::fromValue<QObject *>(service));
    }
}

bool NotchWindowController::loadContent(const IslandServices &services)
{
    if (m_rootItem)
        return true;
    QVariantMap inputs{
        {QStringLiteral("viewModel"), QVariant::fromValue<QObject *>(&m_viewModel)},
        {QStringLiteral("engine"), QVariant::fromValue<QObject *>(&m_engine)},
        {QStringLiteral("settings"), QVariant::fromValue<QObject *>(&m_settings)},
    };
    for (const auto &[property, service] : servicesByProperty(services))
        inputs.insert(QLatin1String(property), QVariant::fromValue<QObject *>(service));
    QString error;
    QQuickItem *item = QmlContentLoader::load(qmlEngine(), QStringLiteral("Vorel"),
                                              QStringLiteral("IslandRootView"), inputs, &error);
    if (!item) {
        // The window stays up, empty and transparent.
        vorelDbg(QStringLiteral("notch: island view unavailable: ") + error);
        return false;
    }
    item->setParent(m_panel->contentItem());
    item->setParentItem(m_panel->contentItem());
    item->setSize(QSizeF(NotchPanel::panelWidth, NotchPanel::panelHeight));
    m_rootItem = item;
    return true;
}
