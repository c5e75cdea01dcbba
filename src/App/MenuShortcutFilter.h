#pragma once

#include "App/MenuItem.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <functional>
#include <utility>

// Turns the key presses a window of ours receives into menu actions, by the items' shortcuts.
// Keys that match no item go on to the window as usual.
class MenuShortcutFilter : public QObject {
    Q_OBJECT
public:
    MenuShortcutFilter(const QList<MenuItem> &items, QObject *parent = nullptr);

    void setDispatch(std::function<void(const QString &)> dispatch);
    // The action a key combination stands for; empty when none.
    QString actionFor(QKeyCombination key) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<std::pair<QKeySequence, QString>> m_bindings;
    std::function<void(const QString &)> m_dispatch;
};
