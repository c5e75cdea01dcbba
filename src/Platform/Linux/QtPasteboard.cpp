#include "Platform/Linux/QtPasteboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QTimer>

namespace {

// Linux password managers mark secrets with this hint rather than the concealed type.
const QString kPasswordManagerHint = QStringLiteral("x-kde-passwordManagerHint");

} // namespace

QtPasteboard::QtPasteboard(QObject *parent) : QObject(parent)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    m_clipboard = QGuiApplication::clipboard();
    m_reader = X11SelectionReader::create();
    if (m_reader)
        connect(m_reader.get(), &X11SelectionReader::snapshotRead, this, &QtPasteboard::snapshotRead);
    connect(m_clipboard, &QClipboard::dataChanged, this, &QtPasteboard::changed);
}

QtPasteboard::~QtPasteboard() = default;

void QtPasteboard::changed()
{
    ++m_requested;
    if (m_reader && !m_clipboard->ownsClipboard()) {
        // Announced once the snapshot is in: nothing reads the owner on this thread.
        m_reader->request(m_requested);
        return;
    }
    // Our own write, or a platform whose clipboard answers in process: a read of an earlier
    // copy is of no more use.
    if (m_reader)
        m_reader->cancel();
    m_snapshot.reset();
    m_read = m_requested;
    announce();
}

void QtPasteboard::snapshotRead(quint64 generation, const ClipboardSnapshot &snapshot)
{
    // A read overtaken by one already shown, or by our own write, is stale.
    if (generation <= m_read)
        return;
    m_read = generation;
    if (m_clipboard->ownsClipboard())
        return;
    m_snapshot = snapshot;
    announce();
}

void QtPasteboard::announce()
{
    ++m_changeCount;
    if (m_handler)
        m_handler();
}

const QMimeData *QtPasteboard::content() const
{
    return m_clipboard ? m_clipboard->mimeData(QClipboard::Clipboard) : nullptr;
}

QByteArray QtPasteboard::data(const QString &format) const
{
    if (m_cachedCount != m_changeCount) {
        m_cache.clear();
        m_cachedCount = m_changeCount;
    }
    if (m_snapshot)
        return m_snapshot->data.value(format);
    const auto cached = m_cache.constFind(format);
    if (cached != m_cache.constEnd())
        return *cached;
    const QMimeData *mime = content();
    const QByteArray bytes = mime ? mime->data(format) : QByteArray();
    // Kept for the rest of this turn of the event loop only: one poll reads a picture twice,
    // and a held copy of a large one would outlive its use.
    if (m_cache.isEmpty())
        QTimer::singleShot(0, this, [this] { m_cache.clear(); });
    m_cache.insert(format, bytes);
    return bytes;
}

QStringList QtPasteboard::types() const
{
    QStringList formats;
    if (m_snapshot) {
        formats = m_snapshot->formats;
    } else if (const QMimeData *mime = content()) {
        formats = mime->formats();
    } else {
        return {};
    }
    if (formats.contains(kPasswordManagerHint) && !formats.contains(concealedType)
        && data(kPasswordManagerHint).trimmed() == "secret")
        formats.append(concealedType);
    return formats;
}

QList<QUrl> QtPasteboard::fileURLs() const
{
    if (m_snapshot) {
        // As QMimeData reads a URI list: one address a line, comments left out.
        QList<QUrl> files;
        for (const QByteArray &line : m_snapshot->data.value(QStringLiteral("text/uri-list")).split('\n')) {
            const QByteArray address = line.trimmed();
            if (address.isEmpty() || address.startsWith('#'))
                continue;
            if (const QUrl url = QUrl::fromEncoded(address); url.isValid() && url.isLocalFile())
                files.append(url);
        }
        return files;
    }
    const QMimeData *mime = content();
    if (!mime || !mime->hasUrls())
        return {};
    QList<QUrl> files;
    for (const QUrl &url : mime->urls()) {
        if (url.isLocalFile())
            files.append(url);
    }
    return files;
}

QImage QtPasteboard::image() const
{
    if (m_snapshot)
        return m_snapshot->image;  // decoded on the reader's thread
    const QMimeData *mime = content();
    if (!mime)
        return {};
    // PNG first, then TIFF, then any other picture format.
    QStringList formats;
    for (const QString &format : mime->formats()) {
        if (format.startsWith(QLatin1String("image/")))
            formats.append(format);
    }
    std::stable_sort(formats.begin(), formats.end(), [](const QString &a, const QString &b) {
        const auto rank = [](const QString &f) {
            return f == QLatin1String("image/png") ? 0 : f == QLatin1String("image/tiff") ? 1 : 2;
        };
        return rank(a) < rank(b);
    });
    for (const QString &format : std::as_const(formats)) {
        QByteArray bytes = data(format);
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer, format.mid(6).toLatin1());
        // The reader refuses pictures beyond its allocation limit before decoding, so a
        // header claiming 100000 × 100000 pixels costs nothing.
        const QImage image = reader.read();
        if (!image.isNull())
            return image;
    }
    return {};
}

std::optional<QByteArray> QtPasteboard::pngData() const
{
    if (m_snapshot)
        return m_snapshot->png.isEmpty() ? std::nullopt : std::optional<QByteArray>(m_snapshot->png);
    const QMimeData *mime = content();
    if (!mime || !mime->hasFormat(QStringLiteral("image/png")))
        return std::nullopt;
    const QByteArray bytes = data(QStringLiteral("image/png"));
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

void QtPasteboard::write(const Content &content)
{
    if (!m_clipboard)
        return;
    auto *mime = new QMimeData;
    if (!content.fileURLs.isEmpty())
        mime->setUrls(content.fileURLs);
    if (content.string)
        mime->setText(*content.string);
    if (content.png)
        mime->setData(QStringLiteral("image/png"), *content.png);
    mime->setData(transientType, QByteArray());
    m_clipboard->setMimeData(mime, QClipboard::Clipboard);
}

QString QtPasteboard::string() const
{
    if (m_snapshot)
        return m_snapshot->text;
    const QMimeData *mime = content();
    return mime && mime->hasText() ? mime->text() : QString();
}
