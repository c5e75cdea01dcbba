/*
 * Turns what the pasteboard holds into history entries. Files take precedence over a picture, and
 * text entries are made from an already classified copy. File entries get names, a parent folder
 * with the home shortened to "~", and a type icon. Image entries get PNG data, a size title and a
 * thumbnail.
 */
#include "Services/Clipboard/ClipboardEntryMaker.h"

#include "Platform/FileIcons.h"
#include "Platform/Pasteboard.h"
#include "Services/Clipboard/ClipboardImage.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The icon side for file thumbnails and the longest edge for image thumbnails, in pixels.
constexpr int kFileIconSide = 32;
constexpr int kThumbnailEdge = 96;

// Cleaning first drops a trailing slash, so "/a/b/" names "b". A path with no name, such as "/",
// is shown whole.
QString lastComponent(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    const QString name = QFileInfo(clean).fileName();
    return name.isEmpty() ? clean : name;
}

// Only types starting with "image/" count. The picture is read only when one is listed.
bool hasPicture(const QStringList &types)
{
    return std::any_of(types.cbegin(), types.cend(),
                       [](const QString &t) { return t.startsWith(QLatin1String("image/")); });
}

} // namespace

ClipboardEntryMaker::ClipboardEntryMaker(FileIcons &icons, QString homePath)
    : m_icons(icons), m_home(QDir::cleanPath(homePath))
{
}

std::optional<ClipboardEntry> ClipboardEntryMaker::fileOrImageEntry(const Pasteboard &pasteboard,
                                                                   const QStringList &types,
                                                                   const QDateTime &now) const
{
    // Files win when both files and a picture are present. A listed picture that reads as null
    // gives no entry.
    if (const QList<QUrl> files = pasteboard.fileURLs(); !files.isEmpty())
        return fileEntry(files, now);
    if (hasPicture(types)) {
        if (const QImage image = pasteboard.image(); !image.isNull())
            return imageEntry(image, pasteboard.pngData(), now);
    }
    return std::nullopt;
}

std::optional<QString> ClipboardEntryMaker::copiedText(const Pasteboard &pasteboard, qsizetype maxUnits)
{
    const QString copied = pasteboard.string();
    // Measured without copying: the whole copy is copied only when its ends are trimmed.
    const QStringView trimmed = QStringView(copied).trimmed();
    // A copy that is empty after trimming, or longer than maxUnits code units, makes no text
    // entry.
    if (trimmed.isEmpty() || trimmed.size() > maxUnits)
        return std::nullopt;
    // The original string is returned when nothing was trimmed, so its data is shared rather than
    // copied.
    return trimmed.size() == copied.size() ? copied : trimmed.toString();
}

ClipboardEntry ClipboardEntryMaker::textEntry(const QString &text, const ClipboardDetector::Result &result,
                                              const QDateTime &now)
{
    ClipboardEntry entry;
    entry.kind = result.kind;
    entry.text = text;
    entry.title = result.title;
    entry.subtitle = result.subtitle;
    entry.date = now;
    entry.color = result.color;
    return entry;
}

ClipboardEntry ClipboardEntryMaker::fileEntry(const QList<QUrl> &urls, const QDateTime &now) const
{
    QStringList paths;
    paths.reserve(urls.size());
    for (const QUrl &url : urls)
        paths.append(url.toLocalFile());

    ClipboardEntry entry;
    entry.kind = ClipboardKind::file;
    entry.text = paths.join(QLatin1Char('\n'));
    // File names come from the copying program: bounded like every text the views lay out.
    if (paths.size() == 1) {
        entry.title = ClipboardDetector::shownWhole(lastComponent(paths.first()));
        entry.subtitle = ClipboardDetector::shownWhole(
            abbreviatedPath(QFileInfo(QDir::cleanPath(paths.first())).path()));
    } else {
        entry.title = QString::number(paths.size()) + QStringLiteral(" files");
        QStringList names;
        // Two files list both names. Three or more list the first three, as in "a, b, c" under "5
        // files".
        for (const QString &path : paths.first(paths.size() == 2 ? 2 : 3))
            names.append(lastComponent(path));
        entry.subtitle = ClipboardDetector::shownWhole(names.join(QStringLiteral(", ")));
    }
    // The icon is taken from the first file only. A null icon leaves the thumbnail empty.
    if (const QImage icon = m_icons.iconFor(paths.first(), kFileIconSide); !icon.isNull())
        entry.thumbnail = icon;
    entry.date = now;
    entry.fileURLs = urls;
    return entry;
}

ClipboardEntry ClipboardEntryMaker::imageEntry(const QImage &image, std::optional<QByteArray> data,
                                               const QDateTime &now)
{
    // PNG bytes from the pasteboard are kept as given; otherwise they are encoded from the image.
    // If that fails, the entry has neither data nor subtitle.
    if (!data)
        data = ClipboardImage::pngRepresentation(image);
    const QSize size = ClipboardImage::pixelSize(image);
    const QString sizeText = QString::number(size.width()) + QStringLiteral(" \u00d7 ")
        + QString::number(size.height());

    ClipboardEntry entry;
    entry.kind = ClipboardKind::image;
    // The size text is also the dedupe text, so two images of equal size share a dedupe key.
    entry.text = sizeText;
    entry.title = QStringLiteral("Screenshot ") + sizeText;
    if (data)
        entry.subtitle = ClipboardImage::byteCountText(data->size());
    entry.date = now;
    entry.thumbnail = ClipboardImage::thumbnail(image, kThumbnailEdge);
    entry.imageData = std::move(data);
    return entry;
}

QString ClipboardEntryMaker::abbreviatedPath(const QString &path) const
{
    // A home of "/" would turn every path into "~…"; a bare prefix match would turn
    // /home/alice into "~ice" for a home of /home/al.
    if (m_home.isEmpty() || m_home == QLatin1String("/"))
        return path;
    if (path == m_home)
        return QStringLiteral("~");
    // Under a home of /home/al, the path /home/al/doc becomes "~/doc", because mid keeps the
    // slash.
    if (path.startsWith(m_home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(m_home.size());
    return path;
}
