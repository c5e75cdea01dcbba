#include "Platform/Linux/ThemeFileIcons.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMimeDatabase>

QImage ThemeFileIcons::iconFor(const QString &path, int side) const
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    // Without a desktop's icon theme Qt looks in hicolor only, which has no file types.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    const QMimeDatabase mimes;
    // stat() only: sniffing the content would block on a pipe.
    const QMimeType type = QFileInfo(path).isDir()
        ? mimes.mimeTypeForName(QStringLiteral("inode/directory"))
        : mimes.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(QStringLiteral("text-x-generic"));
    if (icon.isNull())
        return {};
    return icon.pixmap(side, side).toImage();
}
