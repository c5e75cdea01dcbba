// The screenshot service over a fake capture source: what it announces, how a burst counts,
// and what the toast's click hands to the desktop.

#include "Core/EventBus.h"
#include "Services/Screenshots/ImageFileProbe.h"
#include "Services/Screenshots/ScreenshotActivityProvider.h"
#include "Services/Screenshots/ScreenshotService.h"
#include "fakes/FakeScreenCaptureSource.h"
#include "fakes/FakeWorkspace.h"
#include "fakes/ManualScheduler.h"
#include "fakes/PowerEventLog.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

QString savedToast(const QString &name)
{
    return QStringLiteral("toast:camera.viewfinder|Screenshot saved|%1|3.5|2").arg(name);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

struct Rig {
    QTemporaryDir dir;
    EventBus bus;
    PowerEventLog log{bus};
    ManualScheduler scheduler;
    FakeScreenCaptureSource source;
    FakeWorkspace workspace;
    ScreenshotService service{source, bus, workspace, scheduler};

    QString path(const QString &name) const { return dir.filePath(name); }
    std::function<void()> lastAction() const
    {
        return std::get<IslandEvent::Notification>(log.events.last().value).toast.action;
    }
};

} // namespace

class TestScreenshotService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsOnceStopsAndStartsAgain()
    {
        Rig rig;
        ScreenshotActivityProvider provider(rig.service);
        QCOMPARE(provider.name(), QString("Screenshots"));
        provider.start();
        provider.start();
        QVERIFY(rig.service.isStarted());
        QCOMPARE(rig.source.starts, 1);
        rig.source.add({rig.path("Screenshot 1.png")});
        QCOMPARE(rig.log.take(), QStringList{savedToast("Screenshot 1.png")});

        provider.stop();
        QVERIFY(!rig.service.isStarted());
        QVERIFY(!rig.source.isWatching());
        rig.source.add({rig.path("Screenshot 2.png")});
        QVERIFY(rig.log.take().isEmpty());

        // Started again, each new capture is announced once.
        provider.start();
        QCOMPARE(rig.source.starts, 2);
        rig.source.add({rig.path("Screenshot 3.png")});
        QCOMPARE(rig.log.take(), QStringList{savedToast("Screenshot 3.png")});
    }

    // Several captures in one update, and captures each close behind the one before, make one
    // toast naming the first; a pause of the burst's length starts a new burst.
    void oneToastPerBurst()
    {
        Rig rig;
        rig.service.start();
        rig.source.add({rig.path("a.png"), rig.path("b.png"), rig.path("c.png")});
        QCOMPARE(rig.log.take(), QStringList{savedToast("a.png")});
        rig.scheduler.advance(0.6);
        rig.source.add({rig.path("d.png")});
        rig.scheduler.advance(0.9);  // 1.5 s after the first, 0.9 s after the last
        rig.source.add({rig.path("e.png")});
        QVERIFY(rig.log.take().isEmpty());
        rig.scheduler.advance(ScreenshotService::burstSeconds);
        rig.source.add({rig.path("f.png")});
        QCOMPARE(rig.log.take(), QStringList{savedToast("f.png")});
    }

    // The click opens the file the toast names, as long as it is still a picture: a file put
    // in its place is never handed to the desktop to run.
    void actionOpensOnlyAPicture()
    {
        Rig rig;
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const QString path = rig.path("Screenshot from 2026-03-10 10-30-12.png");
        QVERIFY(picture.save(path, "PNG"));
        rig.service.start();
        rig.source.add({path});
        const auto action = rig.lastAction();
        QVERIFY(action);
        action();
        QCOMPARE(rig.workspace.openedFiles, QList<QUrl>{QUrl::fromLocalFile(path)});

        writeFile(path, "#!/bin/sh\necho replaced\n");
        action();
        QFile::remove(path);
        action();
        QCOMPARE(rig.workspace.openedFiles.size(), 1);
        QVERIFY(rig.workspace.opened.isEmpty());
    }

    void probeJudgesContentNotName_data()
    {
        QTest::addColumn<QByteArray>("bytes");  // empty: no file at all
        QTest::addColumn<bool>("image");
        QByteArray png;
        {
            QImage i(2, 2, QImage::Format_RGB32);
            i.fill(Qt::red);
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            i.save(&buffer, "PNG");
        }
        QTest::newRow("png") << png << true;
        QTest::newRow("jpeg magic") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11) << true;
        QTest::newRow("text") << QByteArray("just some words") << false;
        QTest::newRow("svg drawing") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"/>") << false;
        QTest::newRow("no file") << QByteArray() << false;
    }
    void probeJudgesContentNotName()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, image);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Screenshot.png"));
        if (!bytes.isEmpty())
            writeFile(path, bytes);
        QCOMPARE(ImageFileProbe::isImage(path), image);
    }

    // Only regular files are opened: a link to a picture, a folder or a pipe named like a
    // capture is refused unopened (a pipe would block the reader).
    void probeOpensNothingButRegularFiles()
    {
        QTemporaryDir dir;
        QImage i(2, 2, QImage::Format_RGB32);
        i.fill(Qt::red);
        const QString real = dir.filePath(QStringLiteral("real.png"));
        QVERIFY(i.save(real, "PNG"));
        const QString link = dir.filePath(QStringLiteral("Screenshot link.png"));
        QVERIFY(QFile::link(real, link));
        QVERIFY(!ImageFileProbe::isImage(link));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Screenshot folder.png")));
        QVERIFY(!ImageFileProbe::isImage(dir.filePath(QStringLiteral("Screenshot folder.png"))));
        const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("Screenshot pipe.png")));
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        QVERIFY(!ImageFileProbe::isImage(QFile::decodeName(fifo)));
    }
};

QTEST_GUILESS_MAIN(TestScreenshotService)
#include "tst_screenshotservice.moc"
