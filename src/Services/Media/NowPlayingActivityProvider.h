#pragma once

#include "Core/ActivityProvider.h"

class MediaService;

// The now-playing feature's switch into the engine.
class NowPlayingActivityProvider final : public ActivityProvider {
public:
    // The provider of the running application, on MediaService::shared().
    NowPlayingActivityProvider();
    explicit NowPlayingActivityProvider(MediaService &service);

    QString name() const override { return QStringLiteral("Now Playing"); }
    void start() override;
    void stop() override;

private:
    MediaService *m_service = nullptr;  // none: the shared service, reached on first use
};
