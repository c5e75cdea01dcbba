#pragma once

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>
#include <optional>

// Cover images by artwork key, the keys being fetched, and the addresses that failed lately.
// The cache is bounded by emptying it whole when it is full rather than by evicting entries:
// full is 61 images, or an image that would take the pixel memory past kMaxBytes.
class ArtworkCache {
public:
    static constexpr int kClearAt = 61;
    static constexpr qint64 kMaxBytes = 32LL * 1024 * 1024;
    // A failed address is tried again only after this long, not at every poll.
    static constexpr qint64 kRetryAfterMs = 30'000;

    std::optional<QImage> image(const QString &key) const;
    void store(const QString &key, const QImage &image);
    int size() const { return static_cast<int>(m_images.size()); }
    qint64 bytes() const { return m_bytes; }

    bool isInFlight(const QString &key) const { return m_inFlight.contains(key); }
    void setInFlight(const QString &key, bool inFlight);

    void noteFailure(const QString &key, qint64 nowMs);
    bool failedRecently(const QString &key, qint64 nowMs) const;

private:
    QHash<QString, QImage> m_images;
    qint64 m_bytes = 0;
    QSet<QString> m_inFlight;
    QHash<QString, qint64> m_failedAt;
};
