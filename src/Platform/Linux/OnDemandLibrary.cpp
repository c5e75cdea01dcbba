#include "Platform/Linux/OnDemandLibrary.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <dlfcn.h>

namespace {

struct OnDemandHandle {
    void *handle = nullptr;  // null: tried, and it could not be loaded
};

QHash<QString, OnDemandHandle> &onDemandHandles()
{
    // Never destroyed, and nothing is ever closed: what a library made may live as long as
    // the process.
    static auto *loaded = new QHash<QString, OnDemandHandle>;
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
    auto found = onDemandHandles().find(key);
    if (found == onDemandHandles().end()) {
        // Opened by its one path, with no search and no guessed variants of the name, so a
        // failure names the file that is missing or broken. Every symbol is bound now: a
        // library that lacks one of its own needs counts as not installed rather than
        // failing later, inside a call.
        const QString path = pathOf(name);
        OnDemandHandle opened{::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL)};
        if (!opened.handle) {
            const char *error = ::dlerror();
            qWarning().noquote() << QStringLiteral("Vorel: cannot load %1: %2")
                                        .arg(path, error ? QString::fromLocal8Bit(error) : QStringLiteral("unknown error"));
        }
        found = onDemandHandles().insert(key, opened);
    }
    if (!found->handle)
        return nullptr;
    void *function = ::dlsym(found->handle, symbol);
    if (!function)
        qWarning().noquote() << QStringLiteral("Vorel: %1 has no %2").arg(pathOf(name), QString::fromLatin1(symbol));
    return function;
}

bool isLoaded(const char *name)
{
    const auto found = onDemandHandles().constFind(QString::fromLatin1(name));
    return found != onDemandHandles().constEnd() && found->handle;
}

} // namespace OnDemandLibrary
