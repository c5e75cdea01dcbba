/*
 * Gives tests a QML engine and a shown window, and captures log messages through the process-wide
 * message handler. Harnesses nest: each constructor saves the current harness and the handler it
 * replaces, and the destructor restores both, so harnesses must end in the reverse order of their
 * creation. collect() records every message above debug and info for the innermost harness and
 * forwards every message to the handler it replaced.
 */
#include "fakes/QmlViewHarness.h"

#include <QCoreApplication>
#include <QQmlComponent>

namespace {
// The message handler is a plain function, so it finds the harness collecting warnings through
// this pointer.
QmlViewHarness *current = nullptr;
}

QmlViewHarness::QmlViewHarness(QSize windowSize)
    : m_outer(current)
{
    current = this;
    m_previous = qInstallMessageHandler(collect);
    m_window.resize(windowSize);
    m_window.show();
}

QmlViewHarness::~QmlViewHarness()
{
    // What the views handed to deleteLater goes while the window still stands; left for the
    // window's teardown, their textures are never freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Remaining posted events run before the handler is restored, so the messages they log are
    // still collected.
    QCoreApplication::processEvents();
    qInstallMessageHandler(m_previous);
    current = m_outer;
}

void QmlViewHarness::collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QmlViewHarness *self = current;
    if (!self)
        return;
    if (type != QtDebugMsg && type != QtInfoMsg) {
        // The mutex covers messages logged from threads other than the test's.
        QMutexLocker lock(&self->m_mutex);
        self->m_warnings.append(message);
    }
    if (self->m_previous)
        self->m_previous(type, context, message);
}

QQuickItem *QmlViewHarness::load(const QByteArray &qml, const QVariantMap &properties, const QString &name,
                                 bool visible)
{
    QQmlComponent component(&m_engine);
    // The qrc URL gives the document a base for relative imports and error locations; name changes
    // only that URL.
    component.setData(qml, QUrl(QStringLiteral("qrc:/test/%1.qml").arg(name)));
    if (!component.isReady()) {
        qWarning() << component.errorString();
        return nullptr;
    }
    auto *item = qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties));
    if (!item) {
        qWarning() << component.errorString();
        return nullptr;
    }
    // The QObject parent makes the window own and delete the item; it is hidden before the visual
    // parent is set, so a hidden item never shows in the window.
    item->setParent(&m_window);
    if (!visible)
        item->setVisible(false);
    item->setParentItem(m_window.contentItem());
    return item;
}

QStringList QmlViewHarness::warnings() const
{
    QMutexLocker lock(&m_mutex);
    return m_warnings;
}

void QmlViewHarness::clearWarnings()
{
    QMutexLocker lock(&m_mutex);
    m_warnings.clear();
}

QQuickItem *QmlViewHarness::findItem(QQuickItem *root, const QString &objectName)
{
    // Searches in preorder, the root and then each child's whole subtree in turn, so a match under
    // the first child wins over one under the second.
    if (root->objectName() == objectName)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

QList<QQuickItem *> QmlViewHarness::itemsNamed(QQuickItem *root, const QString &objectName)
{
    QList<QQuickItem *> out;
    if (root->objectName() == objectName)
        out.append(root);
    for (QQuickItem *child : root->childItems())
        out.append(itemsNamed(child, objectName));
    return out;
}
