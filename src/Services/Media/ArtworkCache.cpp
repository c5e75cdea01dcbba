/*
 * Keeps decoded covers, keys being fetched and failure records in three separate maps. m_bytes
 * tracks the summed size of the kept images, and each failing key gets a doubling wait before it
 * is tried again.
 */
#include "Services/Media/ArtworkCache.h"

#include <algorithm>

std::optional<QImage> ArtworkCache::image(const QString &key) const
{
    const auto it = m_images.constFind(key);
    if (it == m_images.constEnd())
        return std::nullopt;
    return *it;
}

void ArtworkCache::store(const QString &key, const QImage &image)
{
    const qint64 bytes = image.sizeInBytes();
    if (bytes > kMaxBytes)
        return;  // never kept: it would empty the cache for nothing
    // A replaced image leaves the count first, so the limit is checked against what would remain.
    if (const auto it = m_images.constFind(key); it != m_images.constEnd())
        m_bytes -= it->sizeInBytes();
    if (m_images.size() >= kClearAt || m_bytes + bytes > kMaxBytes) {
        m_images.clear();
        m_bytes = 0;
    }
    m_images.insert(key, image);
    m_bytes += bytes;
    m_failures.remove(key);
}

void ArtworkCache::setInFlight(const QString &key, bool inFlight)
{
    if (inFlight)
        m_inFlight.insert(key);
    else
        m_inFlight.remove(key);
}

int ArtworkCache::noteFailure(const QString &key, qint64 nowMs)
{
    // A key already recorded keeps its count even when the records are full.
    if (m_failures.size() >= kClearAt && !m_failures.contains(key))
        m_failures.clear();
    Failure &failure = m_failures[key];
    failure.atMs = nowMs;
    failure.count = std::min(failure.count + 1, 1000);
    return failure.count;
}

std::optional<qint64> ArtworkCache::retryAtMs(const QString &key) const
{
    const auto it = m_failures.constFind(key);
    if (it == m_failures.constEnd())
        return std::nullopt;
    // Three failures in a row: 2 s doubled twice, so the retry is at atMs + 8000. From the seventh
    // failure on, the wait stays at 120 s.
    qint64 wait = kFirstRetryMs;
    for (int i = 1; i < it->count && wait < kLongestRetryMs; ++i)
        wait *= 2;
    return it->atMs + std::min(wait, kLongestRetryMs);
}
