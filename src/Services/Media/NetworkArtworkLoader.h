#pragma once

#include "Services/Media/ArtworkLoader.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QThreadPool>
#include <optional>

class MediaScriptHost;
class QNetworkReply;

// Cover images from the web (http and https only) and from the local files players name as
// their artwork. Only the newest requests matter (the track on show): at most kMaxDownloads
// run, a newer one aborting the oldest; one image decodes at a time off the main thread, and
// at most one waits, a newer one taking its place. A superseded request ends with no image.
// A download stops at the size cap, after kTimeoutMs without data and at kDeadlineMs overall.
class NetworkArtworkLoader final : public QObject, public ArtworkLoader {
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 10'000;
    static constexpr int kDeadlineMs = 20'000;
    static constexpr int kMaxDownloads = 2;
    // What QtNetwork may hold for one reply before we take it.
    static constexpr qint64 kReadBufferBytes = 256 * 1024;

    explicit NetworkArtworkLoader(MediaScriptHost &host, int timeoutMs = kTimeoutMs,
                                  int deadlineMs = kDeadlineMs, QObject *parent = nullptr);
    ~NetworkArtworkLoader() override;

    void load(const QUrl &url, Done done) override;

    int downloadsRunning() const { return static_cast<int>(m_downloads.size()); }

private:
    using Work = std::function<std::optional<QImage>()>;
    struct Decode {
        Work work;
        Done done;
    };

    void loadWeb(const QUrl &url, Done done);
    void decode(Work work, Done done);
    void startDecode(Decode job);
    void finish(Done done, std::optional<QImage> image);

    MediaScriptHost &m_host;
    int m_timeoutMs;
    int m_deadlineMs;
    QNetworkAccessManager m_network;
    QList<QNetworkReply *> m_downloads;  // oldest first
    bool m_decoding = false;
    std::optional<Decode> m_waitingDecode;
    QThreadPool m_pool;  // last: destroyed first, waiting for decodes still running
};
