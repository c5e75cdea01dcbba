/*
 * Builds one QML item from a small generated document that imports the module and declares the
 * type, once both names pass an identifier check. Creation is split: beginCreate makes the object,
 * then only the inputs it declares as properties are set as its initial properties before
 * completeCreate. Each failure returns null through fail, which stores the trimmed reason when the
 * caller passes an error string.
 */
#include "Core/QmlContentLoader.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>

namespace {

bool isName(const QString &text, bool dotted)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    static const QRegularExpression withDots(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)*$"));
    return (dotted ? withDots : plain).match(text).hasMatch();
}

QQuickItem *fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason.trimmed();
    return nullptr;
}

} // namespace

QQuickItem *QmlContentLoader::load(QQmlEngine &engine, const QString &module, const QString &type,
                                   const QVariantMap &inputs, QString *error)
{
    // The names become QML source: only plain identifiers may.
    if (!isName(module, true) || !isName(type, false))
        return fail(error, QStringLiteral("not a QML module or type name"));

    QQmlComponent component(&engine);
    // For module Vorel and type IslandRootView, the source reads "import Vorel" and then
    // "IslandRootView {}" on the next line.
    const QString source = QStringLiteral("import %1\n%2 {}\n").arg(module, type);
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/vorel/content/%1.qml").arg(type)));
    if (!component.isReady())
        return fail(error, component.errorString());

    QObject *object = component.beginCreate(engine.rootContext());
    if (!object)
        return fail(error, component.errorString());
    QVariantMap declared;
    // Keeping only keys the object declares means an extra input never causes a creation error for
    // an unknown property.
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it) {
        if (object->metaObject()->indexOfProperty(it.key().toUtf8().constData()) >= 0)
            declared.insert(it.key(), it.value());
    }
    component.setInitialProperties(object, declared);
    component.completeCreate();

    auto *item = qobject_cast<QQuickItem *>(object);
    if (component.isError() || !item) {
        const QString reason = component.isError() ? component.errorString()
                                                   : QStringLiteral("%1 is not an item").arg(type);
        // The object was created but is unusable, so it is deleted here instead of being leaked.
        delete object;
        return fail(error, reason);
    }
    // Marks the item as owned by C++, so the engine's garbage collector does not delete it while
    // the caller holds it.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return item;
}
