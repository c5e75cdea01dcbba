#include "Services/Media/NetworkArtworkLoader.h"

#include "Services/Media/ArtworkData.h"
#include "Services/Media/MediaScriptHost.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

NetworkArtworkLoader::NetworkArtworkLoader(MediaScriptHost &host, int timeoutMs, QObject *parent)
    : QObject(parent), m_host(host), m_timeoutMs(timeoutMs)
{
    m_pool.setMaxThreadCount(1);
    m_network.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

NetworkArtworkLoader::~NetworkArtworkLoader()
{
    m_pool.waitForDone();
}

void NetworkArtworkLoader::load(const QUrl &url, Done done)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        loadWeb(url, std::move(done));
    else if (url.isLocalFile() && m_host.isPlayerArtworkFile(url))
        loadFile(url, std::move(done));
    else
        finish(std::move(done), std::nullopt);
}

void NetworkArtworkLoader::loadWeb(const QUrl &url, Done done)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeoutMs);
    QNetworkReply *reply = m_network.get(request);
    reply->setParent(this);
    // Stop as soon as the body is known to exceed the cap, announced or not.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > ArtworkData::kMaxBytes || total > ArtworkData::kMaxBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, done = std::move(done)]() mutable {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
            finish(std::move(done), std::nullopt);
            return;
        }
        const QByteArray data = reply->read(ArtworkData::kMaxBytes + 1);
        QPointer<NetworkArtworkLoader> self(this);
        m_pool.start([self, data, done = std::move(done)]() mutable {
            auto image = ArtworkData::decode(data);
            QMetaObject::invokeMethod(
                self, [self, done = std::move(done), image = std::move(image)]() mutable {
                    if (self)
                        done(std::move(image));
                },
                Qt::QueuedConnection);
        });
    });
}

void NetworkArtworkLoader::loadFile(const QUrl &url, Done done)
{
    QPointer<NetworkArtworkLoader> self(this);
    m_pool.start([self, path = url.toLocalFile(), done = std::move(done)]() mutable {
        std::optional<QImage> image;
        if (const auto data = ArtworkData::readRegularFile(path))
            image = ArtworkData::decode(*data);
        QMetaObject::invokeMethod(
            self, [self, done = std::move(done), image = std::move(image)]() mutable {
                if (self)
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
