#pragma once

#include "Services/Media/ArtworkLoader.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QThreadPool>

class MediaScriptHost;

// Cover images from the web (http and https only) and from the local files players name as
// their artwork. Downloads stop at a size cap and a timeout; decoding runs off the main thread.
class NetworkArtworkLoader final : public QObject, public ArtworkLoader {
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 10'000;

    explicit NetworkArtworkLoader(MediaScriptHost &host, int timeoutMs = kTimeoutMs,
                                  QObject *parent = nullptr);
    ~NetworkArtworkLoader() override;

    void load(const QUrl &url, Done done) override;

private:
    void loadWeb(const QUrl &url, Done done);
    void loadFile(const QUrl &url, Done done);
    void finish(Done done, std::optional<QImage> image);

    MediaScriptHost &m_host;
    int m_timeoutMs;
    QNetworkAccessManager m_network;
    QThreadPool m_pool;  // last: destroyed first, waiting for decodes still running
};
