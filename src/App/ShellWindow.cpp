#include "App/ShellWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

ShellWindow::ShellWindow(const QString &title, QSize size)
{
    setTitle(title);
    setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
             | Qt::WindowMinimizeButtonHint);
    setMinimumSize(size);
    setMaximumSize(size);
    resize(size);
    setColor(QColor(30, 30, 32));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        setPosition(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
}

void ShellWindow::setCloseHandler(std::function<bool()> handler)
{
    m_closeHandler = std::move(handler);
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
