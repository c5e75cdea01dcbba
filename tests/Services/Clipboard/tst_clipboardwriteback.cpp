/*
 * Checks what ClipboardService writes back, opens and saves. copyToPasteboard puts an entry's
 * text, files or PNG bytes back under the transient type, so the watch does not record them again.
 * copyText and saveImage announce themselves with toasts, open hands links, addresses and files to
 * the workspace fake, and cleanURL strips tracking parameters. Each test builds a ClipboardRig and
 * reads the fake pasteboard's written list and types, the workspace's opened and revealed lists,
 * and the toasts.
 */
#include "fakes/ClipboardRig.h"

#include "Core/StandardColors.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestClipboardWriteBack : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesEachKindBackUnrecorded_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text") << "text";
        // The row is named "colour", but the column holds the raw value "color" that is compared
        // below.
        QTest::newRow("colour") << "color";
        QTest::newRow("files") << "file";
        QTest::newRow("image") << "image";
    }

    void writesEachKindBackUnrecorded()
    {
        QFETCH(QString, kind);
        ClipboardRig rig;
        rig.service.start();
        if (kind == "file") {
            rig.pasteboard.setFiles({QUrl::fromLocalFile("/a/one.txt"), QUrl::fromLocalFile("/b/two.txt")});
        } else if (kind == "image") {
            QImage image(8, 6, QImage::Format_RGB32);
            image.fill(Qt::blue);
            rig.pasteboard.setImage(image, QByteArray("png bytes"));
        } else {
            rig.pasteboard.setText(kind == "color" ? "#FF8800" : "hello");
        }
        // Half a second after start, the watch records the content once.
        rig.scheduler.advance(0.5);
        QCOMPARE(rig.service.entries().size(), 1);
        const ClipboardEntry entry = rig.service.entries().first();
        QCOMPARE(ClipboardKinds::rawValue(entry.kind), kind);
        rig.events.clear();

        rig.service.copyToPasteboard(entry.id.toString());
        QCOMPARE(rig.pasteboard.written.size(), 1);
        const Pasteboard::Content written = rig.pasteboard.written.first();
        // Every write-back carries the transient type.
        QVERIFY(rig.pasteboard.types().contains(ClipboardService::transient()));
        if (kind == "image") {
            // An image goes back as its PNG bytes alone, with no string.
            QCOMPARE(written.png, std::optional<QByteArray>("png bytes"));
            QVERIFY(!written.string);
        } else {
            QCOMPARE(written.string, std::optional<QString>(entry.text));
            QCOMPARE(written.fileURLs, entry.fileURLs);
        }
        // After the write-back, a look and a poll add no entry and publish nothing.
        rig.scheduler.advance(1);
        rig.service.poll();
        QCOMPARE(rig.service.entries().size(), 1);
        QVERIFY(rig.events.isEmpty());
    }

    void anImageWithoutDataGoesBackAsItsThumbnailOrNothing()
    {
        ClipboardRig rig;
        ClipboardEntry entry;
        entry.kind = ClipboardKind::image;
        QImage thumb(4, 4, QImage::Format_RGB32);
        thumb.fill(Qt::red);
        entry.thumbnail = thumb;
        // An entry without image data falls back to its thumbnail, encoded as PNG.
        rig.service.copyToPasteboard(entry);
        QCOMPARE(QImage::fromData(*rig.pasteboard.written.last().png).size(), QSize(4, 4));
        entry.thumbnail.reset();
        rig.service.copyToPasteboard(entry);
        // With neither, a write still happens, but it carries only the transient type.
        QVERIFY(!rig.pasteboard.written.last().png);
        QVERIFY(!rig.pasteboard.written.last().string);
        QCOMPARE(rig.pasteboard.types(), QStringList{ClipboardService::transient()});
    }

    void copyTextAnnouncesItself()
    {
        ClipboardRig rig;
        rig.service.copyText("rgb(255, 136, 0)", "Copied RGB", QColor(255, 136, 0));
        // The text copyText wrote is not recorded by the next poll; it is only toasted.
        rig.service.poll();
        QVERIFY(rig.service.entries().isEmpty());
        QCOMPARE(rig.toasts().size(), 1);
        const TransientNotification toast = rig.toasts().first();
        QCOMPARE(toast.icon, QString("checkmark.circle.fill"));
        QCOMPARE(toast.title, QString("Copied RGB"));
        QCOMPARE(toast.subtitle, std::optional<QString>("rgb(255, 136, 0)"));
        // The toast lasts 2 s at normal priority, with the given colour as its tint.
        QCOMPARE(toast.duration, 2.0);
        QVERIFY(toast.priority == ActivityPriority::normal);
        QCOMPARE(toast.tint, std::optional<QColor>(QColor(255, 136, 0)));
        QVERIFY(!toast.swatch && !toast.thumbnail && !toast.action);
    }

    void savesImagesToDownloads()
    {
        QTemporaryDir downloads;
        ClipboardRig rig;
        // This service gets its own platform, whose downloads folder is the temporary directory.
        ClipboardService service(rig.bus, rig.settings, rig.scheduler,
                                 ClipboardPlatform{rig.pasteboard, rig.icons, rig.workspace, "/home/al", downloads.path()});
        ClipboardEntry entry;
        entry.kind = ClipboardKind::image;
        // The entry's date fixes the saved file's name.
        entry.date = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
        entry.imageData = QByteArray("first");
        service.saveImage(entry);
        entry.imageData = QByteArray("second");
        // Saving again under the same name overwrites the file, leaving one file with the second
        // data.
        service.saveImage(entry);
        const QString name = QStringLiteral("Vorel 2024-03-05 at 14.07.09.png");
        QFile saved(downloads.filePath(name));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("second"));
        QCOMPARE(QDir(downloads.path()).entryList(QDir::Files).size(), 1);
        const TransientNotification toast = rig.toasts().last();
        QCOMPARE(toast.icon, QString("arrow.down.circle.fill"));
        QCOMPARE(toast.title, QString("Saved to Downloads"));
        QCOMPARE(toast.subtitle, std::optional<QString>(name));
        QCOMPARE(toast.duration, 2.5);
        QVERIFY(toast.priority == ActivityPriority::normal);
        // The tint is the same purple as the image kind.
        QCOMPARE(toast.tint, std::optional<QColor>(StandardColors::purple()));

        // No picture at all: nothing is written and nothing said.
        entry.imageData.reset();
        rig.events.clear();
        service.saveImage(entry);
        QVERIFY(rig.events.isEmpty());
    }

    void aFailedSaveSaysWhy()
    {
        ClipboardRig rig;  // its Downloads folder does not exist
        ClipboardEntry entry;
        entry.kind = ClipboardKind::image;
        entry.date = QDateTime::currentDateTime();
        entry.imageData = QByteArray("x");
        rig.service.saveImage(entry);
        const TransientNotification toast = rig.toasts().last();
        QCOMPARE(toast.icon, QString("exclamationmark.triangle.fill"));
        QCOMPARE(toast.title, QString("Couldn't save"));
        // The subtitle carries a non-empty reason, shown for 3 s in orange.
        QVERIFY(toast.subtitle && !toast.subtitle->isEmpty());
        QCOMPARE(toast.duration, 3.0);
        QCOMPARE(toast.tint, std::optional<QColor>(StandardColors::orange()));
    }

    void opening()
    {
        ClipboardRig rig;
        ClipboardEntry entry;
        entry.kind = ClipboardKind::email;
        entry.text = "a@example.io";
        rig.service.open(entry);
        entry.kind = ClipboardKind::link;
        entry.text = "www.example.com/x";
        rig.service.open(entry);
        // An address opens as mailto, and a link without a scheme opens over https.
        QCOMPARE(rig.workspace.opened, (QList<QUrl>{QUrl("mailto:a@example.io"), QUrl("https://www.example.com/x")}));
        entry.kind = ClipboardKind::file;
        entry.fileURLs = {QUrl::fromLocalFile("/a/b"), QUrl::fromLocalFile("/a/c")};
        rig.service.open(entry);
        // Files are revealed, all in one call, rather than opened.
        QCOMPARE(rig.workspace.revealed, (QList<QList<QUrl>>{entry.fileURLs}));
        // Phone, code and colour entries open nothing, even when their text is a URL.
        for (const ClipboardKind kind : {ClipboardKind::phone, ClipboardKind::code, ClipboardKind::color}) {
            entry.kind = kind;
            entry.text = "https://example.com";
            rig.service.open(entry);
        }
        QCOMPARE(rig.workspace.opened.size(), 2);
        QCOMPARE(rig.workspace.revealed.size(), 1);
    }

    // Whatever an e-mail entry holds, the mail program gets the bare address: no query, no
    // fragment, no header fields that could attach a file or add a recipient.
    void openingAnAddressHandsOverOnlyTheAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("opened");  // empty: nothing opened
        // An address is cut at the first ?, & or #, so only the bare address is handed over.
        QTest::newRow("plain") << "a@b.co" << "mailto:a@b.co";
        QTest::newRow("attach") << "a@b.co?attach=~/.ssh/id_rsa" << "mailto:a@b.co";
        QTest::newRow("bcc and body") << "a@b.co?bcc=c@d.co&body=hi" << "mailto:a@b.co";
        QTest::newRow("header after ampersand") << "a@b.co&cc=c@d.co" << "mailto:a@b.co";
        QTest::newRow("fragment") << "a@b.co#top" << "mailto:a@b.co";
        // An encoded question mark, a ? before the @, a comma, a semicolon or a line break rejects
        // the whole entry.
        QTest::newRow("encoded question mark") << "a%3Fattach=x@b.co" << "";
        QTest::newRow("query before the at") << "a?attach=x@b.co" << "";
        QTest::newRow("two recipients") << "a@b.co,c@d.co" << "";
        QTest::newRow("parameters in the domain") << "a@b.co;attach=/etc/passwd" << "";
        QTest::newRow("line break") << "a@b.co\nbcc: c@d.co" << "";
    }

    void openingAnAddressHandsOverOnlyTheAddress()
    {
        QFETCH(QString, text);
        QFETCH(QString, opened);
        ClipboardRig rig;
        ClipboardEntry entry;
        entry.kind = ClipboardKind::email;
        entry.text = text;
        rig.service.open(entry);
        if (opened.isEmpty()) {
            QVERIFY(rig.workspace.opened.isEmpty());
        } else {
            QCOMPARE(rig.workspace.opened.size(), 1);
            // The fully encoded form is compared, so nothing may be hidden in escapes.
            QCOMPARE(rig.workspace.opened.first().toString(QUrl::FullyEncoded), opened);
            QVERIFY(!rig.workspace.opened.first().hasQuery());
            QVERIFY(!rig.workspace.opened.first().hasFragment());
        }
    }

    void cleanURL_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("cleaned");  // empty: none
        // Tracking names are matched whole and without regard to case; other parameters, the
        // fragment and percent-encoding are kept.
        QTest::newRow("only tracking") << "https://example.com/a?utm_source=x" << "https://example.com/a";
        QTest::newRow("id kept") << "https://example.com/a?id=3&fbclid=abc" << "https://example.com/a?id=3";
        QTest::newRow("capitals removed") << "https://example.com/?UTM_Medium=m&x=1" << "https://example.com/?x=1";
        // A name that only starts with a tracking name is kept, so nothing changes and no cleaned
        // link is returned.
        QTest::newRow("longer name kept") << "https://example.com/?utm_sourcex=1" << "";
        QTest::newRow("fragment kept") << "https://example.com/p?si=1#part" << "https://example.com/p#part";
        QTest::newRow("encoding kept") << "https://example.com/a%20b?q=caf%C3%A9&gclid=1" << "https://example.com/a%20b?q=caf%C3%A9";
        QTest::newRow("no query") << "https://example.com/a" << "";
        QTest::newRow("untracked only") << "https://example.com/a?page=2" << "";
        QTest::newRow("not a URL") << "not a url at all" << "";
    }

    void cleanURL()
    {
        QFETCH(QString, link);
        // value_or maps "nothing to clean" to the empty column value.
        QTEST(ClipboardService::cleanURL(link).value_or(QString()), "cleaned");
    }
};

QTEST_GUILESS_MAIN(TestClipboardWriteBack)
#include "tst_clipboardwriteback.moc"
