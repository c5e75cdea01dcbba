#pragma once

#include <QMutex>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

// A QML engine and a shown window for tests of the module's views. While it lives it records the
// warnings, criticals and fatals logged (and passes every message on to the handler it replaced).
class QmlViewHarness {
public:
    explicit QmlViewHarness(QSize windowSize);
    ~QmlViewHarness();
    QmlViewHarness(const QmlViewHarness &) = delete;
    QmlViewHarness &operator=(const QmlViewHarness &) = delete;

    QQmlEngine *engine() { return &m_engine; }
    QQuickWindow *window() { return &m_window; }

    // Builds `qml` (a whole document, imports included) at qrc:/test/<name>.qml with the given
    // initial properties and places it in the window, which owns it; a false `visible` hides it
    // before it joins the window. Null, after a warning with the component's errors, on failure.
    QQuickItem *load(const QByteArray &qml, const QVariantMap &properties = {},
                     const QString &name = QStringLiteral("view"), bool visible = true);

    QStringList warnings() const;
    void clearWarnings();

    // The first item named `objectName` in the visual tree under `root`, root included.
    static QQuickItem *findItem(QQuickItem *root, const QString &objectName);
    // Every item named `objectName` under `root`, root included, in tree order.
    static QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &objectName);

private:
    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QmlViewHarness *m_outer = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_warnings;
    QQmlEngine m_engine;
    QQuickWindow m_window;  // declared last: goes first, with the items it owns
};
