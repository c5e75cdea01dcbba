#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

// The one tooltip the island shows at a time, drawn by the island itself in its own style
// (IslandRootView) rather than by Qt Quick Controls. An item asks for it through an
// IslandToolTip; the tooltip goes when its owner asks, is hidden or goes away.
class IslandToolTips : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QQuickItem *owner READ owner NOTIFY changed)
    // The owner's rectangle in its window's scene when it asked.
    Q_PROPERTY(QRectF ownerRect READ ownerRect NOTIFY changed)

public:
    explicit IslandToolTips(QObject *parent = nullptr) : QObject(parent) {}

    bool shown() const { return m_owner && !m_text.isEmpty(); }
    QString text() const { return m_text; }
    QQuickItem *owner() const { return m_owner; }
    QRectF ownerRect() const { return m_ownerRect; }

    Q_INVOKABLE void show(QQuickItem *owner, const QString &text);
    // Only the owner of the tooltip on show hides it.
    Q_INVOKABLE void hide(QQuickItem *owner);

Q_SIGNALS:
    void changed();

private:
    void clear();

    QPointer<QQuickItem> m_owner;
    QString m_text;
    QRectF m_ownerRect;
    QMetaObject::Connection m_visibility;
    QMetaObject::Connection m_destroyed;
};
