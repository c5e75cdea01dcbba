/*
 * Forwards start and stop to the given media service, or to MediaService::shared() at each call
 * when none was given.
 */
#include "Services/Media/NowPlayingActivityProvider.h"

#include "Services/Media/MediaService.h"

NowPlayingActivityProvider::NowPlayingActivityProvider() = default;

NowPlayingActivityProvider::NowPlayingActivityProvider(MediaService &service)
    : m_service(&service)
{
}

void NowPlayingActivityProvider::start()
{
    (m_service ? *m_service : MediaService::shared()).start();
}

void NowPlayingActivityProvider::stop()
{
    (m_service ? *m_service : MediaService::shared()).stop();
}
