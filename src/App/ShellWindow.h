#pragma once

#include <QQuickWindow>
#include <functional>

// A fixed-size, centred window of the application's own (settings, welcome tour, feedback),
// whose owner decides what a close request does.
class ShellWindow : public QQuickWindow {
    Q_OBJECT
public:
    // An empty title leaves the title bar without text.
    ShellWindow(const QString &title, QSize size);

    // Asked on every close request from the user; false keeps the window open. Without a
    // handler the window closes.
    void setCloseHandler(std::function<bool()> handler);

Q_SIGNALS:
    // The window closed after a user's close request.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::function<bool()> m_closeHandler;
};
