#pragma once

#include "Platform/Pasteboard.h"

// A pasteboard the test fills. Every set...() is one copy: it replaces the content and
// raises the change count. Reads are counted, so a test can see that an idle poll reads
// nothing.
class FakePasteboard final : public Pasteboard {
public:
    struct Content {
        QStringList types;
        QList<QUrl> fileURLs;
        QImage image;
        std::optional<QByteArray> png;
        QString string;
    };

    void set(Content content)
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
    void setImage(const QImage &image, std::optional<QByteArray> png = std::nullopt)
    {
        set({{QStringLiteral("image/png")}, {}, image, std::move(png), {}});
    }

    qint64 changeCount() const override { return m_count; }
    void setChangeHandler(std::function<void()> handler) override { m_handler = std::move(handler); }
    bool hasChangeHandler() const { return bool(m_handler); }
    QStringList types() const override { ++reads; return m_content.types; }
    QList<QUrl> fileURLs() const override { ++reads; return m_content.fileURLs; }
    QImage image() const override { ++reads; return m_content.image; }
    std::optional<QByteArray> pngData() const override { ++reads; return m_content.png; }
    QString string() const override { ++reads; return m_content.string; }

    mutable int reads = 0;

private:
    Content m_content;
    qint64 m_count = 0;
    std::function<void()> m_handler;
};
