#pragma once

#include "Platform/Linux/X11SelectionReader.h"
#include "Platform/Pasteboard.h"

#include <QHash>
#include <QObject>

class QClipboard;
class QMimeData;

// The CLIPBOARD selection. QClipboard tells of changes (on xcb it follows other programs'
// copies while the island is unfocused) and holds the application's own writes; another
// program's copy on X is read by X11SelectionReader, once per change and off the main thread,
// and the change is announced (the count raised) only once that snapshot is in. Elsewhere, and
// for our own writes, the content is read from QClipboard, in process.
// Without a GUI application there is no clipboard: the content reads as empty.
class QtPasteboard final : public QObject, public Pasteboard {
    Q_OBJECT
public:
    explicit QtPasteboard(QObject *parent = nullptr);
    ~QtPasteboard() override;

    qint64 changeCount() const override { return m_changeCount; }
    void setChangeHandler(std::function<void()> handler) override { m_handler = std::move(handler); }
    QStringList types() const override;
    QList<QUrl> fileURLs() const override;
    QImage image() const override;
    std::optional<QByteArray> pngData() const override;
    QString string() const override;
    void write(const Content &content) override;

    // Whether another program's copy is being read: its change is announced when done.
    bool isReading() const { return m_read < m_requested; }

private:
    void changed();
    void snapshotRead(quint64 generation, const ClipboardSnapshot &snapshot);
    void announce();
    const QMimeData *content() const;
    // One transfer per format and change: a large image is read from its owner once.
    QByteArray data(const QString &format) const;

    QClipboard *m_clipboard = nullptr;
    qint64 m_changeCount = 0;
    std::function<void()> m_handler;
    mutable qint64 m_cachedCount = -1;
    mutable QHash<QString, QByteArray> m_cache;
    std::unique_ptr<X11SelectionReader> m_reader;
    quint64 m_requested = 0;  // the newest change asked of the reader
    quint64 m_read = 0;       // the change the snapshot belongs to
    std::optional<ClipboardSnapshot> m_snapshot;  // another program's copy; none: ask QClipboard
};
