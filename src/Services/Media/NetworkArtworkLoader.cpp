/*
 * Fetches cover images and hands each result to its Done callback on a later event-loop turn, with
 * no image when a request fails or is superseded. load sends web addresses to loadWeb, which
 * limits each download by the list of running replies, a fixed deadline timer and a byte cap.
 * Player artwork files go straight to decode. decode funnels every image through a single-thread
 * pool with one running and one waiting slot, and startDecode posts each result back to the
 * loader's thread.
 */
#include "Services/Media/NetworkArtworkLoader.h"

#include "Services/Media/ArtworkData.h"
#include "Services/Media/MediaScriptHost.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

NetworkArtworkLoader::NetworkArtworkLoader(MediaScriptHost &host, int timeoutMs, int deadlineMs,
                                           QObject *parent)
    : QObject(parent), m_host(host), m_timeoutMs(timeoutMs), m_deadlineMs(deadlineMs)
{
    // With one worker, the m_decoding flag and the single waiting slot make up the whole decode
    // queue.
    m_pool.setMaxThreadCount(1);
    // Redirects are followed, except from https to http.
    m_network.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

NetworkArtworkLoader::~NetworkArtworkLoader()
{
    // Downloads still running end here, before the network manager goes; no one waits for them.
    for (QNetworkReply *reply : std::exchange(m_downloads, {})) {
        // Disconnecting first keeps the finished handler off a loader being destroyed, so the
        // callbacks of these requests never run.
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        delete reply;
    }
    // Decodes already on the pool thread finish, and their posted results find the loader gone and
    // are dropped.
    m_pool.waitForDone();
}

void NetworkArtworkLoader::load(const QUrl &url, Done done)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        loadWeb(url, std::move(done));
    } else if (url.isLocalFile() && m_host.isPlayerArtworkFile(url)) {
        decode([path = url.toLocalFile()]() -> std::optional<QImage> {
            if (const auto data = ArtworkData::readRegularFile(path))
                return ArtworkData::decode(*data);
            return std::nullopt;
        }, std::move(done));
    } else {
        finish(std::move(done), std::nullopt);
    }
}

void NetworkArtworkLoader::loadWeb(const QUrl &url, Done done)
{
    // The newest requests are the track on show; an older one still running goes.
    while (m_downloads.size() >= kMaxDownloads)
        m_downloads.takeFirst()->abort();

    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeoutMs);
    QNetworkReply *reply = m_network.get(request);
    reply->setParent(this);
    reply->setReadBufferSize(kReadBufferBytes);
    m_downloads.append(reply);

    // A server that drips bytes keeps resetting the transfer timeout; this one does not move.
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(m_deadlineMs);

    auto body = std::make_shared<QByteArray>();
    // An announced length over the cap stops the download before any body is read.
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // A missing length passes here; the cap in readyRead still applies.
        if (length.isValid() && length.toLongLong() > ArtworkData::kMaxBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::readyRead, reply, [reply, body] {
        // Reads at most one byte past the cap. With cap N and N bytes already held, it takes one
        // more, and N+1 triggers the abort, so the buffer never grows past N+1.
        body->append(reply->read(ArtworkData::kMaxBytes + 1 - body->size()));
        if (body->size() > ArtworkData::kMaxBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, body, done = std::move(done)]() mutable {
        m_downloads.removeOne(reply);
        reply->deleteLater();
        // A missing status reads as 0 and fails the 200–299 range, as any non-success code does.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
            finish(std::move(done), std::nullopt);
            return;
        }
        // Bytes still buffered when finished arrives are drained under the same cap.
        body->append(reply->read(ArtworkData::kMaxBytes + 1 - body->size()));
        if (body->size() > ArtworkData::kMaxBytes) {
            finish(std::move(done), std::nullopt);
            return;
        }
        decode([data = std::move(*body)] { return ArtworkData::decode(data); }, std::move(done));
    });
}

void NetworkArtworkLoader::decode(Work work, Done done)
{
    if (!m_decoding) {
        startDecode({std::move(work), std::move(done)});
        return;
    }
    if (m_waitingDecode)
        finish(std::move(m_waitingDecode->done), std::nullopt);  // superseded
    m_waitingDecode = Decode{std::move(work), std::move(done)};
}

void NetworkArtworkLoader::startDecode(Decode job)
{
    m_decoding = true;
    QPointer<NetworkArtworkLoader> self(this);
    // Only the work runs on the pool thread; the loader's state is touched only in the posted
    // lambda.
    m_pool.start([self, work = std::move(job.work), done = std::move(job.done)]() mutable {
        auto image = work();
        QMetaObject::invokeMethod(
            self, [self, done = std::move(done), image = std::move(image)]() mutable {
                if (!self)
                    return;
                // The flag clears and any waiting job starts before done runs, so a decode
                // requested from inside done waits behind that job instead of running beside it.
                self->m_decoding = false;
                if (auto next = std::exchange(self->m_waitingDecode, std::nullopt))
                    self->startDecode(std::move(*next));
                done(std::move(image));
            },
            Qt::QueuedConnection);
    });
}

void NetworkArtworkLoader::finish(Done done, std::optional<QImage> image)
{
    // Always on a later turn, as the fetches are.
    QMetaObject::invokeMethod(
        this, [done = std::move(done), image = std::move(image)]() mutable { done(std::move(image)); },
        Qt::QueuedConnection);
}
