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
    // A key that failed is tried again only after a wait, not at every poll: the wait doubles
    // with each failure in a row, from the first to the longest.
    static constexpr qint64 kFirstRetryMs = 2'000;
    static constexpr qint64 kLongestRetryMs = 120'000;

    std::optional<QImage> image(const QString &key) const;
    void store(const QString &key, const QImage &image);
    int size() const { return static_cast<int>(m_images.size()); }
    qint64 bytes() const { return m_bytes; }

    bool isInFlight(const QString &key) const { return m_inFlight.contains(key); }
    void setInFlight(const QString &key, bool inFlight);

    // Notes a failure of key and returns how many it has had in a row.
    int noteFailure(const QString &key, qint64 nowMs);
    // How many failures in a row key has had.
    int failures(const QString &key) const { return m_failures.value(key).count; }
    // When key may be tried again; none when it has not failed.
    std::optional<qint64> retryAtMs(const QString &key) const;

private:
    struct Failure {
        qint64 atMs = 0;
        int count = 0;
    };

    QHash<QString, QImage> m_images;
    qint64 m_bytes = 0;
    QSet<QString> m_inFlight;
    QHash<QString, Failure> m_failures;
};
