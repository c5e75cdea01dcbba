/*
 * Checks NetworkArtworkLoader and ArtworkData against a local HTTP server and files in a temporary
 * directory. A web image is accepted only when it decodes and arrives within the byte cap and the
 * time limits. A local file is accepted only when the fake script host lists it as artwork a
 * player named, and it is a plain file. Each test builds its own MediaFakeScriptHost and loader,
 * and the load helper spins the event loop until the loader's callback runs. Crafted PPM and GIF
 * headers declare huge sizes with almost no data, so decoding must refuse them from the declared
 * size alone.
 */
#include "CoverPng.h"
#include "Services/Media/ArtworkData.h"
#include "Services/Media/NetworkArtworkLoader.h"
#include "fakes/MediaFakeScriptHost.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <sys/stat.h>

// Artwork comes only from http(s) and from files a player named, within a size cap and a
// timeout, served here by a local HTTP server.
namespace {

// An image whose header declares a size far beyond any cover, with no pixels behind it.
QByteArray ppmDeclaring(int width, int height)
{
    // Only 12 zero bytes follow the header, so a decoder that allocated width × height × 3 bytes
    // from the header alone would need vastly more memory than the input holds.
    return "P6\n" + QByteArray::number(width) + ' ' + QByteArray::number(height) + "\n255\n" + QByteArray(12, '\0');
}

// A GIF of a few bytes whose logical screen is side × side pixels and whose one frame is 1 × 1.
QByteArray gifBomb(int side)
{
    QByteArray gif = "GIF89a";
    // Appends v as two bytes, low byte first, which is how GIF stores its 16-bit sizes.
    const auto word = [&](int v) { gif += char(v & 0xff); gif += char((v >> 8) & 0xff); };
    // The logical screen is side wide and side high, while the frame written below stays tiny.
    word(side);
    word(side);
    gif += QByteArray("\x80\x00\x00\x00\x00\x00\xff\xff\xff", 9);
    // The image descriptor begins here.
    gif += ',';
    // The single frame sits at 0,0 and is 1 × 1.
    word(0); word(0); word(1); word(1);
    gif += QByteArray("\x00\x02\x02\x44\x01\x00;", 7);
    return gif;
}

// Answers by path: /cover.png, /text, /missing, /big (announced), /big-unannounced, /stall,
// /drip (a byte every 100 ms, for ever), /huge-announced (a length of 1 GB, then nothing).
class TinyHttpServer : public QTcpServer {
public:
    TinyHttpServer()
    {
        // The system picks a free port, and url() reads it back through serverPort().
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                // Each readyRead answers whatever has arrived, so the request line is expected in
                // a single read.
                connect(socket, &QTcpSocket::readyRead, socket, [socket] { answer(socket); });
                // A socket deletes itself once it disconnects, and the drip timer, as its child,
                // goes with it.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
    }

private:
    static void answer(QTcpSocket *socket)
    {
        const QByteArray request = socket->readAll();
        // The path is the second space-separated token of the request line; with no such token
        // value(1) gives an empty array, which falls through to 404.
        const QByteArray path = request.split(' ').value(1);
        QByteArray status = "200 OK";
        QByteArray body;
        bool announce = true;
        if (path == "/cover.png")
            body = coverPng(8, 8);
        else if (path == "/text")
            body = "not an image";
        else if (path == "/big" || path == "/big-unannounced") {
            // 1024 bytes more than ArtworkData::kMaxBytes, just over the cap.
            body = QByteArray(ArtworkData::kMaxBytes + 1024, 'x');
            // Without Content-Length the loader can only find the overflow while reading; the body
            // ends when the connection closes.
            announce = path == "/big";
        } else if (path == "/stall") {
            return;  // never answers
        } else if (path == "/drip") {
            // It promises 1000 bytes but sends one every 100 ms, about 100 s in all, so the data
            // never stops arriving and only an overall deadline can end the download.
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
            auto *drip = new QTimer(socket);
            connect(drip, &QTimer::timeout, socket, [socket] { socket->write("x"); });
            drip->start(100);
            return;
        } else if (path == "/huge-announced") {
            // The promised gigabyte never comes, so only checking the announced length against the
            // cap can end this load quickly.
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1000000000\r\n\r\n");
            return;
        }
        else
            status = "404 Not Found";
        // Connection: close together with disconnectFromHost marks where the body ends, which
        // matters for the unannounced row.
        QByteArray head = "HTTP/1.1 " + status + "\r\nConnection: close\r\n";
        if (announce)
            head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        socket->write(head + "\r\n" + body);
        socket->disconnectFromHost();
    }
};

} // namespace

class TestArtworkLoader : public QObject {
    Q_OBJECT

private:
    TinyHttpServer m_server;
    QTemporaryDir m_dir;

    // Turns the callback into a return value: nullopt means the loader refused or failed. If no
    // callback comes within 15 s the whole run aborts, since every test depends on this helper
    // returning.
    std::optional<QImage> load(NetworkArtworkLoader &loader, const QUrl &url)
    {
        bool called = false;
        std::optional<QImage> result;
        loader.load(url, [&](std::optional<QImage> image) {
            called = true;
            result = std::move(image);
        });
        if (!QTest::qWaitFor([&] { return called; }, 15'000))
            qFatal("artwork load never finished");
        return result;
    }

    // Returns the file's full path; open and write errors are not checked.
    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    }

private Q_SLOTS:
    void web_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("image");
        QTest::newRow("image") << "/cover.png" << true;
        QTest::newRow("not an image") << "/text" << false;
        QTest::newRow("missing") << "/missing" << false;
        QTest::newRow("over the cap, announced") << "/big" << false;
        QTest::newRow("over the cap, unannounced") << "/big-unannounced" << false;
        QTest::newRow("stalled server") << "/stall" << false;
    }

    void web()
    {
        QFETCH(QString, path);
        QFETCH(bool, image);
        MediaFakeScriptHost host;
        // For the stalled row the load must end with no image before the helper's 15-second limit.
        NetworkArtworkLoader loader(host, 300);
        const auto result = load(loader, m_server.url(path));
        QCOMPARE(result.has_value(), image);
        if (image)
            QCOMPARE(result->size(), QSize(8, 8));
    }

    void aDownloadEndsAtItsDeadlineAndAtAnAnnouncedOverflow()
    {
        MediaFakeScriptHost host;
        NetworkArtworkLoader loader(host, 300, 1000);
        QElapsedTimer clock;
        clock.start();
        // The drip never completes, so an empty result within 5 s shows that a deadline, not the
        // end of the data, stopped it.
        QVERIFY(!load(loader, m_server.url(QStringLiteral("/drip"))));  // data keeps coming
        QVERIFY2(clock.elapsed() < 5000, "the deadline did not hold");

        // Both limits are long here, so finishing in under 3 s shows that the announced length
        // alone ended the load.
        NetworkArtworkLoader patient(host, 10'000, 10'000);
        clock.restart();
        QVERIFY(!load(patient, m_server.url(QStringLiteral("/huge-announced"))));
        QVERIFY2(clock.elapsed() < 3000, "an announced length over the cap was waited for");
    }

    void onlyTheNewestDownloadsRun()
    {
        MediaFakeScriptHost host;
        NetworkArtworkLoader loader(host, 10'000, 10'000);
        QList<int> finished;
        for (int i = 0; i < 5; ++i)
            loader.load(m_server.url(QStringLiteral("/stall")), [&finished, i](std::optional<QImage> image) {
                QVERIFY(!image);
                finished.append(i);
            });
        // All five stall, yet only kMaxDownloads run at once.
        QCOMPARE(loader.downloadsRunning(), NetworkArtworkLoader::kMaxDownloads);
        // The three oldest report no image long before the 10-second limits, while the newest stay
        // running.
        QTRY_COMPARE(finished, (QList<int>{0, 1, 2}));
    }

    void onlyOneDecodeWaits()
    {
        const QUrl cover = QUrl::fromLocalFile(write(QStringLiteral("queued.png"), coverPng(8, 8)));
        MediaFakeScriptHost host;
        // The file must be in the host's artwork list, or it would be refused like other below.
        host.setArtworkFiles({cover});
        NetworkArtworkLoader loader(host);
        QList<bool> results(5, false);
        int done = 0;
        for (int i = 0; i < 5; ++i)
            loader.load(cover, [&, i](std::optional<QImage> image) {
                results[i] = image.has_value();
                ++done;
            });
        QTRY_COMPARE(done, 5);
        // The first decodes at once; of those that waited behind it only the newest is kept.
        QCOMPARE(results, (QList<bool>{true, false, false, false, true}));
    }

    void localFilesOnlyWhenAPlayerNamedThem()
    {
        const QUrl cover = QUrl::fromLocalFile(write(QStringLiteral("cover.png"), coverPng(8, 8)));
        const QUrl other = QUrl::fromLocalFile(write(QStringLiteral("other.png"), coverPng(8, 8)));
        const QString linkPath = m_dir.filePath(QStringLiteral("link.png"));
        // The link points at a named cover, and the link itself is named too, yet it must still be
        // refused.
        QFile::link(cover.toLocalFile(), linkPath);
        const QString fifoPath = m_dir.filePath(QStringLiteral("fifo.png"));
        // Opening a FIFO for reading blocks until a writer appears, so this load finishes only if
        // the loader checks the file type before reading.
        QCOMPARE(::mkfifo(QFile::encodeName(fifoPath).constData(), 0600), 0);
        const QUrl link = QUrl::fromLocalFile(linkPath);
        const QUrl fifo = QUrl::fromLocalFile(fifoPath);

        MediaFakeScriptHost host;
        host.setArtworkFiles({cover, link, fifo});
        NetworkArtworkLoader loader(host);
        QVERIFY(load(loader, cover));
        QVERIFY(!load(loader, other));  // never named by a player
        QVERIFY(!load(loader, link));   // links are not followed
        QVERIFY(!load(loader, fifo));   // and a pipe does not stall the reader
    }

    void otherSchemesAreRefused_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("ftp") << QUrl(QStringLiteral("ftp://127.0.0.1/cover.png"));
        QTest::newRow("data") << QUrl(QStringLiteral("data:image/png;base64,AAAA"));
        QTest::newRow("qrc") << QUrl(QStringLiteral("qrc:/cover.png"));
        // A URL with no scheme at all.
        QTest::newRow("relative") << QUrl(QStringLiteral("cover.png"));
    }

    void otherSchemesAreRefused()
    {
        QFETCH(QUrl, url);
        MediaFakeScriptHost host;
        NetworkArtworkLoader loader(host);
        QVERIFY(!load(loader, url));
    }

    void decodingBoundsTheImage()
    {
        const auto large = ArtworkData::decode(coverPng(2048, 1024));
        QVERIFY(large);
        // 2048 × 1024 is scaled to 1024 × 512, with the 2:1 aspect kept.
        QCOMPARE(large->size(), QSize(1024, 512));
        QVERIFY(!ArtworkData::decode(ppmDeclaring(100'000, 100'000)));
        // Refused by pixel count although no side is over the limit.
        QVERIFY(!ArtworkData::decode(ppmDeclaring(16'000, 16'000)));
        QVERIFY(!ArtworkData::decode(coverPng(4200, 4200)));
        // A GIF is judged by the screen its decoder allocates, not by its one small frame.
        QVERIFY(!ArtworkData::decode(gifBomb(5700)));
        // A 2000-pixel screen is accepted, and the result is scaled to fit within kMaxEdge.
        const auto small = ArtworkData::decode(gifBomb(2000));
        QVERIFY(small);
        QVERIFY(small->width() <= ArtworkData::kMaxEdge && small->height() <= ArtworkData::kMaxEdge);
        // Empty input and a truncated PNG signature both decode to nothing.
        QVERIFY(!ArtworkData::decode(QByteArray()));
        QVERIFY(!ArtworkData::decode(QByteArray("\x89PNG\r\n", 6)));
        // The second argument is a byte limit, and it is inclusive: a 64-byte file is refused at
        // 63 and read whole at 64.
        QVERIFY(!ArtworkData::readRegularFile(write(QStringLiteral("big.bin"), QByteArray(64, 'x')), 63));
        QCOMPARE(ArtworkData::readRegularFile(m_dir.filePath(QStringLiteral("big.bin")), 64)->size(), 64);
    }
};

QTEST_GUILESS_MAIN(TestArtworkLoader)
#include "tst_media_artwork_loader.moc"
