#pragma once

#include "Platform/Pasteboard.h"

#include <QHash>
#include <QObject>

class QClipboard;
class QMimeData;

// The CLIPBOARD selection through QClipboard (on xcb it follows other programs' copies while
// the island is unfocused). The change count is ours: QClipboard's dataChanged raises it.
// Without a GUI application there is no clipboard: the content reads as empty.
class QtPasteboard final : public QObject, public Pasteboard {
    Q_OBJECT
public:
    explicit QtPasteboard(QObject *parent = nullptr);

    qint64 changeCount() const override { return m_changeCount; }
    void setChangeHandler(std::function<void()> handler) override { m_handler = std::move(handler); }
    QStringList types() const override;
    QList<QUrl> fileURLs() const override;
    QImage image() const override;
    std::optional<QByteArray> pngData() const override;
    QString string() const override;
    void write(const Content &content) override;

private:
    const QMimeData *content() const;
    // One transfer per format and change: a large image is read from its owner once.
    QByteArray data(const QString &format) const;

    QClipboard *m_clipboard = nullptr;
    qint64 m_changeCount = 0;
    std::function<void()> m_handler;
    mutable qint64 m_cachedCount = -1;
    mutable QHash<QString, QByteArray> m_cache;
};
