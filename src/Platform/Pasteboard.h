#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

// The desktop's clipboard as the clipboard history reads it. Main thread only.
class Pasteboard {
public:
    // Markers of the published pasteboard convention: content a clipboard history must skip.
    static inline const QString concealedType = QStringLiteral("org.nspasteboard.ConcealedType");
    static inline const QString transientType = QStringLiteral("org.nspasteboard.TransientType");

    // What the application writes back: any of a string, file URLs and PNG bytes.
    struct Content {
        std::optional<QString> string;
        QList<QUrl> fileURLs;
        std::optional<QByteArray> png;
    };

    virtual ~Pasteboard() = default;

    // Grows with every change of the content; reading it reads nothing from the clipboard.
    virtual qint64 changeCount() const = 0;
    // Called on the main thread after every change, the count already raised; an empty
    // handler stops the calls. Lets a watcher sleep while nothing is copied.
    virtual void setChangeHandler(std::function<void()> handler) = 0;
    // The content's formats as MIME types. A concealed hint in another convention is reported
    // as concealedType.
    virtual QStringList types() const = 0;
    // The file URLs of the content, local files only, in order.
    virtual QList<QUrl> fileURLs() const = 0;
    // The content as a picture (PNG, TIFF or another image/* format); null when none decodes.
    virtual QImage image() const = 0;
    // The content's PNG bytes as they were copied, when it has them.
    virtual std::optional<QByteArray> pngData() const = 0;
    virtual QString string() const = 0;

    // Replaces the content. The transient marker is always set (to an empty string), so no
    // clipboard history records the application's own writes, its own included.
    virtual void write(const Content &content) = 0;
};
