#include "Platform/Linux/OnDemandLibrary.h"

#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>

#include <dlfcn.h>

namespace {

QHash<QString, QLibrary *> &libraries()
{
    // Never destroyed: the libraries, and what they made, stay for the life of the process.
    static auto *loaded = new QHash<QString, QLibrary *>;
    return *loaded;
}

QString ownFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&OnDemandLibrary::pathOf), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

} // namespace

namespace OnDemandLibrary {

QString pathOf(const char *name)
{
    static const QString folder = ownFolder();
    return folder + QStringLiteral("/libvorel_") + QString::fromLatin1(name) + QStringLiteral(".so");
}

void *resolve(const char *name, const char *symbol)
{
    const QString key = QString::fromLatin1(name);
    QLibrary *library = libraries().value(key);
    if (!library) {
        // Kept for the life of the process: what it made may live as long.
        library = new QLibrary(pathOf(name));
        library->setLoadHints(QLibrary::PreventUnloadHint);
        libraries().insert(key, library);
        if (!library->load())
            qWarning().noquote() << "Vorel: cannot load" << library->fileName() << ":" << library->errorString();
    }
    if (!library->isLoaded())
        return nullptr;
    void *function = reinterpret_cast<void *>(library->resolve(symbol));
    if (!function)
        qWarning().noquote() << "Vorel:" << library->fileName() << "has no" << symbol;
    return function;
}

bool isLoaded(const char *name)
{
    const QLibrary *library = libraries().value(QString::fromLatin1(name));
    return library && library->isLoaded();
}

} // namespace OnDemandLibrary
