#include "App/ShellWindow.h"

#include "Core/DebugTrace.h"
#include "Core/QmlContentLoader.h"
#include "Platform/Linux/X11FixedSizeHints.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPointer>
#include <QPalette>
#include <QPlatformSurfaceEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>

ShellWindow::ShellWindow(const QString &title, QSize size, Kind kind) : m_kind(kind)
{
    setTitle(title);
    if (kind == Kind::window)
        setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                 | Qt::WindowMinimizeButtonHint);
    else
        setFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The desktop shows the application's icon on these windows only (the island has no title
    // bar and no task-bar entry), so it is read when one opens, not at start-up.
    setIcon(QIcon(QStringLiteral(":/vorel/icon/vorel-icon.png")));
    setMinimumSize(size);
    setMaximumSize(size);
    resize(size);
    // The desktop's window colour, light or dark, until the content paints over it.
    setColor(QGuiApplication::palette().color(QPalette::Window));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        setPosition(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
}

ShellWindow::~ShellWindow()
{
    delete m_content;
}

QQuickItem *ShellWindow::content() const
{
    return m_content;
}

QQmlEngine &ShellWindow::qmlEngine()
{
    // Owned by the application, so it goes with it, before anything static.
    static QPointer<QQmlEngine> engine;
    if (!engine)
        engine = new QQmlEngine(QCoreApplication::instance());
    return *engine;
}

bool ShellWindow::setContent(const QString &viewType, const QVariantMap &inputs)
{
    delete m_content;
    QString error;
    QQuickItem *item = QmlContentLoader::load(qmlEngine(), QStringLiteral("Vorel"), viewType,
                                              inputs, &error);
    if (!item) {
        vorelDbg(QStringLiteral("window: view unavailable: ") + error);
        return false;
    }
    item->setParent(this);
    item->setParentItem(contentItem());
    item->setSize(size());
    m_content = item;
    return true;
}

void ShellWindow::setCloseHandler(std::function<bool()> handler)
{
    m_closeHandler = std::move(handler);
}

bool ShellWindow::isCloseKey(QKeyCombination key)
{
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_Escape)
        return modifiers == Qt::NoModifier;
    return key.key() == Qt::Key_W && modifiers == Qt::ControlModifier;
}

void ShellWindow::keyPressEvent(QKeyEvent *event)
{
    // A key reaches the items only when one has the focus, and is left accepted when none
    // does; taken is what an item kept for itself.
    const bool anItemMayTakeIt = activeFocusItem() != nullptr;
    QQuickWindow::keyPressEvent(event);
    const bool taken = anItemMayTakeIt && event->isAccepted();
    if (taken || event->isAutoRepeat() || !isCloseKey(event->keyCombination()))
        return;
    event->accept();
    close();
}

bool ShellWindow::event(QEvent *event)
{
    // Qt has just written its own window-manager hints on the new native window, which would
    // offer resizing; ours replace them before the window is mapped.
    if (event->type() == QEvent::PlatformSurface
        && static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType()
            == QPlatformSurfaceEvent::SurfaceCreated)
        X11FixedSizeHints::apply(*this, m_kind == Kind::window);
    return QQuickWindow::event(event);
}

void ShellWindow::closeEvent(QCloseEvent *event)
{
    // Copied: the handler may replace itself while it runs.
    const auto handler = m_closeHandler;
    if (handler && !handler()) {
        event->ignore();
        return;
    }
    QQuickWindow::closeEvent(event);
    event->accept();
    Q_EMIT closed();
}
