#pragma once

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>
#include <optional>

// Cover images by artwork key, the keys being fetched, and the addresses that failed lately.
// The cache is bounded by emptying it whole when it is full rather than by evicting entries.
class ArtworkCache {
public:
    static constexpr int kClearAt = 61;
    // A failed address is tried again only after this long, not at every poll.
    static constexpr qint64 kRetryAfterMs = 30'000;

    std::optional<QImage> image(const QString &key) const;
    void store(const QString &key, const QImage &image);
    int size() const { return static_cast<int>(m_images.size()); }

    bool isInFlight(const QString &key) const { return m_inFlight.contains(key); }
    void setInFlight(const QString &key, bool inFlight);

    void noteFailure(const QString &key, qint64 nowMs);
    bool failedRecently(const QString &key, qint64 nowMs) const;

private:
    QHash<QString, QImage> m_images;
    QSet<QString> m_inFlight;
    QHash<QString, qint64> m_failedAt;
};
