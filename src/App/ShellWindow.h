#pragma once

#include <QPointer>
#include <QQuickWindow>
#include <QVariantMap>
#include <functional>

class QQmlEngine;
class QQuickItem;

// A fixed-size, centred window of the application's own (settings, welcome tour, feedback),
// whose owner decides what a close request does. The window manager is told the size is fixed,
// so it offers neither resizing nor maximising.
class ShellWindow : public QQuickWindow {
    Q_OBJECT
public:
    // What the window is to the desktop: an ordinary window, which can be minimised (the
    // settings), or a dialog, which can only be closed (the welcome tour, the feedback form).
    enum class Kind { window, dialog };

    // An empty title leaves the title bar without text.
    ShellWindow(const QString &title, QSize size, Kind kind);
    ~ShellWindow() override;

    // The QML engine of the application's own windows, made on first use and kept until the
    // application object goes.
    static QQmlEngine &qmlEngine();
    // Fills the window with a view of the module Vorel, given its inputs; the window owns it
    // and deletes it before anything else it owns, so the view never outlives its models.
    // False, with the reason in the debug trace, when the view cannot be made.
    bool setContent(const QString &viewType, const QVariantMap &inputs);
    QQuickItem *content() const;

    // Asked on every close request from the user; false keeps the window open. Without a
    // handler the window closes.
    void setCloseHandler(std::function<bool()> handler);

    // Escape and Ctrl+W: the keys that close the window they reach when nothing inside it
    // takes them (a text field, an open popup). Without a window manager there is no title
    // bar to close it with.
    static bool isCloseKey(QKeyCombination key);

Q_SIGNALS:
    // The window closed after a user's close request.
    void closed();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Kind m_kind;
    std::function<bool()> m_closeHandler;
    QPointer<QQuickItem> m_content;
};
