#include "Services/Media/ArtworkCache.h"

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
    if (const auto it = m_images.constFind(key); it != m_images.constEnd())
        m_bytes -= it->sizeInBytes();
    if (m_images.size() >= kClearAt || m_bytes + bytes > kMaxBytes) {
        m_images.clear();
        m_bytes = 0;
    }
    m_images.insert(key, image);
    m_bytes += bytes;
    m_failedAt.remove(key);
}

void ArtworkCache::setInFlight(const QString &key, bool inFlight)
{
    if (inFlight)
        m_inFlight.insert(key);
    else
        m_inFlight.remove(key);
}

void ArtworkCache::noteFailure(const QString &key, qint64 nowMs)
{
    if (m_failedAt.size() >= kClearAt)
        m_failedAt.clear();
    m_failedAt.insert(key, nowMs);
}

bool ArtworkCache::failedRecently(const QString &key, qint64 nowMs) const
{
    const auto it = m_failedAt.constFind(key);
    return it != m_failedAt.constEnd() && nowMs - *it < kRetryAfterMs;
}
