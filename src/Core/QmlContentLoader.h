#pragma once

#include <QString>
#include <QVariantMap>

class QQmlEngine;
class QQuickItem;

// Creates one item of a QML type from a module, giving it the inputs it declares (required or
// plain properties); inputs the type does not declare are left out, so a view that does not
// take one still loads.
class QmlContentLoader {
public:
    // Null, with a reason in error, when the module or the type is not available or the type
    // is not an item. The caller owns the item.
    static QQuickItem *load(QQmlEngine &engine, const QString &module, const QString &type,
                            const QVariantMap &inputs, QString *error = nullptr);
};
