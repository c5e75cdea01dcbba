/*
 * Tests put content on through set() or its text, file and image shortcuts, and the code under
 * test reads it back through the Pasteboard overrides. write() feeds into set(), so a write from
 * the code under test looks like any other copy: the change count rises and the handler is called.
 */
#pragma once

#include "Platform/Pasteboard.h"

// A pasteboard the test fills. Every set...() is one copy: it replaces the content and
// raises the change count. Reads are counted, so a test can see that an idle poll reads
// nothing.
class FakePasteboard final : public Pasteboard {
public:
    // What another program put on the clipboard.
    struct Copy {
        QStringList types;
        QList<QUrl> fileURLs;
        QImage image;
        std::optional<QByteArray> png;
        QString string;
    };

    // The handler runs after the count rises, so it sees the new changeCount and the new content.
    void set(Copy content)
    {
        m_content = std::move(content);
        ++m_count;
        if (m_handler)
            m_handler();
    }
    void setText(const QString &text, QStringList extraTypes = {})
    {
        set({QStringList{QStringLiteral("text/plain")} + extraTypes, {}, {}, std::nullopt, text});
    }
    void setFiles(const QList<QUrl> &urls)
    {
        set({{QStringLiteral("text/uri-list")}, urls, {}, std::nullopt, {}});
    }
    // Without png, pngData() returns nullopt while image() still returns the picture.
    void setImage(const QImage &image, std::optional<QByteArray> png = std::nullopt)
    {
        set({{QStringLiteral("image/png")}, {}, image, std::move(png), {}});
    }

    qint64 changeCount() const override { return m_count; }
    void setChangeHandler(std::function<void()> handler) override { m_handler = std::move(handler); }
    bool hasChangeHandler() const { return bool(m_handler); }
    // Each getter adds one to reads, so reading several parts of one copy counts several times.
    QStringList types() const override { ++reads; return m_content.types; }
    QList<QUrl> fileURLs() const override { ++reads; return m_content.fileURLs; }
    QImage image() const override { ++reads; return m_content.image; }
    std::optional<QByteArray> pngData() const override { ++reads; return m_content.png; }
    QString string() const override { ++reads; return m_content.string; }
    // The type list follows the fields given, in the order files, text, PNG, and always ends with
    // transientType. The image is decoded from the PNG bytes, or left null when there are none.
    void write(const Pasteboard::Content &content) override
    {
        written.append(content);
        QStringList types;
        if (!content.fileURLs.isEmpty())
            types << QStringLiteral("text/uri-list");
        if (content.string)
            types << QStringLiteral("text/plain");
        if (content.png)
            types << QStringLiteral("image/png");
        set({types << transientType, content.fileURLs, content.png ? QImage::fromData(*content.png) : QImage(),
             content.png, content.string.value_or(QString())});
    }

    QList<Pasteboard::Content> written;

    mutable int reads = 0;

private:
    Copy m_content;
    qint64 m_count = 0;
    std::function<void()> m_handler;
};
