/*
 * Drives ClipboardService through ClipboardRig's fake pasteboard, manual scheduler, settings and
 * event log, and checks what is recorded, announced and dropped. Each test puts text, images or
 * file lists on the fake pasteboard. It then either advances the scheduler past the half-second
 * look or calls poll, and reads back entries(), the published island events, and the activity
 * updates and toasts the rig picks out of them. The cases cover content present at construction,
 * repeats and blanks, the enabled switch, marker types, the count and size bounds, the history
 * limit, removal, clearing, file and image entries, and byte-count text.
 */
#include "Services/Clipboard/ClipboardDetector.h"
#include "Services/Clipboard/ClipboardImage.h"
#include "fakes/ClipboardRig.h"
#include "fakes/ThreadCpuTime.h"

#include <QTest>

namespace {

QImage picture(int w, int h)
{
    // The fill is a solid colour; only the width and height matter, because they become the
    // entry's "w × h" text and tell pictures apart.
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

// About `units` code units of prose: words with a letter beyond Latin-1, a line feed now and
// then.
QString prose(qsizetype units)
{
    QString text;
    text.reserve(units);
    // Text is built from six-unit chunks while one more fits, and each hundredth chunk, starting
    // with the first, ends in a line feed. For 20 units that gives three chunks (18 units), and
    // trimming the trailing space leaves 17.
    while (text.size() + 6 <= units)
        text += text.size() % 600 == 0 ? QStringLiteral("w\u0151rd\n") : QStringLiteral("w\u0151rds ");
    return text.trimmed();
}

QStringList kinds(const ClipboardService &service)
{
    QStringList out;
    // The strings come out in entries() order, which the assertions below show to be newest first.
    for (const ClipboardEntry &e : service.entries())
        out << ClipboardKinds::rawValue(e.kind) + QLatin1Char(':') + e.text;
    return out;
}

} // namespace

class TestClipboardService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Nothing runs and nothing is read while nothing is copied; a change is looked at half a
    // second after it was announced, and changes within that half second by the same look.
    void theWatchSleepsUntilACopy()
    {
        ClipboardRig rig;
        rig.pasteboard.setText("before the watch");
        rig.service.start();
        // The text was set after the rig's service was built, so it counts as a change and is
        // recorded half a second after start.
        rig.scheduler.advance(0.5);
        QCOMPARE(rig.service.entries().size(), 1);
        // A minute of idling leaves nothing scheduled, so there is no repeating poll timer.
        rig.scheduler.advance(60);
        QCOMPARE(rig.scheduler.pendingCount(), 0);
        const int reads = rig.pasteboard.reads;
        rig.pasteboard.setText("first");
        rig.scheduler.advance(0.25);
        rig.pasteboard.setText("second");
        // That is 0.49 s since the first change, so the pasteboard has not been read yet.
        rig.scheduler.advance(0.24);
        QCOMPARE(rig.pasteboard.reads, reads);
        // At 0.5 s a single read sees only "second"; "first" was overwritten and never becomes an
        // entry.
        rig.scheduler.advance(0.01);
        QCOMPARE(kinds(rig.service), QStringList({"text:second", "text:before the watch"}));
        QCOMPARE(rig.scheduler.pendingCount(), 0);
    }

    void contentPresentAtStartIsNeverRecorded()
    {
        ClipboardRig rig;
        rig.pasteboard.setText("already there");
        // This service is built after the text was set, so that text is its starting point and
        // polling finds no change.
        ClipboardService late(rig.bus, rig.settings, rig.scheduler, rig.platform);
        late.poll();
        QVERIFY(late.entries().isEmpty());
        QVERIFY(rig.events.isEmpty());
    }

    void repeatsAndBlanks()
    {
        ClipboardRig rig;
        rig.copy("A");
        // Once trimmed, this is "A" again, a repeat of the newest entry, so it gets no new entry
        // and no toast.
        rig.copy("  A \n");
        QCOMPARE(rig.toasts().size(), 1);
        rig.copy("B");
        // "A" is kept again after "B": only a repeat of the newest entry is dropped.
        rig.copy("A");
        QCOMPARE(kinds(rig.service), QStringList({"text:A", "text:B", "text:A"}));
        // Text that is all white space, or empty, gives no entry and no toast.
        rig.copy(" \n\t ");
        rig.copy("");
        QCOMPARE(rig.service.entries().size(), 3);
        QCOMPARE(rig.toasts().size(), 3);
        QCOMPARE(rig.service.history().size(), 3);
        // history() wraps the same entries as variants, in the same order.
        QCOMPARE(rig.service.history().first().value<ClipboardEntry>(), rig.service.entries().first());
    }

    void switchedOffRecordsNothingEvenLater()
    {
        ClipboardRig rig;
        rig.settings.setClipboardEnabled(false);
        rig.copy("secret-ish");
        rig.settings.setClipboardEnabled(true);
        // The copy made while switched off is not picked up once the switch is back on.
        rig.service.poll();
        QVERIFY(rig.service.entries().isEmpty());
        rig.copy("next");
        QCOMPARE(kinds(rig.service), QStringList({"text:next"}));
    }

    void markedContentIsSkipped_data()
    {
        QTest::addColumn<QString>("marker");
        // These are the pasteboard types that mark content the service must skip.
        QTest::newRow("concealed") << ClipboardService::concealed();
        QTest::newRow("transient") << ClipboardService::transient();
    }

    void markedContentIsSkipped()
    {
        QFETCH(QString, marker);
        ClipboardRig rig;
        rig.pasteboard.setText("hunter2", {marker});
        rig.service.poll();
        QVERIFY(rig.service.entries().isEmpty());
        QVERIFY(rig.events.isEmpty());
        // Nothing about marked content reaches the system log either.
        QVERIFY(rig.systemLog.lines.isEmpty());
    }

    // The activity update comes before the toast and carries the newest entry.
    void publishesTheActivityThenTheToast()
    {
        ClipboardRig rig;
        rig.copy("#FF8800");
        QCOMPARE(rig.events.size(), 2);
        // The first of the two events is the activity update; the toast follows.
        const auto *update = std::get_if<IslandEvent::ActivityUpdated>(&rig.events[0].value);
        QVERIFY(update);
        QCOMPARE(update->activity.id, QString("clipboard.system"));
        QVERIFY(update->activity.kind == ActivityKind::clipboard);
        QVERIFY(update->activity.priority == ActivityPriority::low);
        // The start time comes from the injected scheduler's clock.
        QCOMPARE(update->activity.startedAt, rig.scheduler.now());
        const ClipboardInfo info = rig.updates().first();
        QCOMPARE(info.latest, QString("#FF8800"));
        // The hex digits FF, 88 and 00 give 255, 136 and 0.
        QCOMPARE(info.detail, std::optional<QString>("rgb(255, 136, 0)"));
        QCOMPARE(info.count, 1);
        QVERIFY(info.kind == ClipboardKind::color);
        QCOMPARE(info.color, std::optional<QColor>(QColor(255, 136, 0)));
        const TransientNotification toast = rig.toasts().first();
        QCOMPARE(toast.icon, QString("paintpalette.fill"));
        QCOMPARE(toast.title, QString("Color copied"));
        QCOMPARE(toast.subtitle, std::optional<QString>("#FF8800"));
        // A plain copy toasts for 2.5 s at low priority, with a swatch for colours but no
        // thumbnail or action.
        QCOMPARE(toast.duration, 2.5);
        QVERIFY(toast.priority == ActivityPriority::low);
        QCOMPARE(toast.swatch, std::optional<QColor>(QColor(255, 136, 0)));
        QVERIFY(!toast.thumbnail);
        QVERIFY(!toast.action);
    }

    void oneTimeCodeToast_data()
    {
        QTest::addColumn<bool>("detection");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<double>("duration");
        QTest::addColumn<int>("priority");
        // With detection on, the code shows grouped, for 4 s at high priority. With it off, the
        // subtitle loses its space and the toast drops to 2.5 s and low priority. The priority is
        // stored as an int so it fits a data column.
        QTest::newRow("on") << true << "123 456" << 4.0 << int(ActivityPriority::high);
        QTest::newRow("off") << false << "123456" << 2.5 << int(ActivityPriority::low);
    }

    void oneTimeCodeToast()
    {
        QFETCH(bool, detection);
        ClipboardRig rig;
        rig.settings.setOtpDetection(detection);
        rig.copy("123 456");
        const TransientNotification toast = rig.toasts().first();
        QCOMPARE(toast.title, QString("Code copied"));
        QCOMPARE(toast.icon, QString("key.fill"));
        QTEST(toast.subtitle.value_or(QString()), "subtitle");
        QTEST(toast.duration, "duration");
        QTEST(int(toast.priority), "priority");
        QCOMPARE(toast.tint, std::optional<QColor>(ClipboardKinds::tint(ClipboardKind::otp)));
    }

    void theThirteenthImageDropsTheOldestImageOnly()
    {
        ClipboardRig rig;
        // A limit of 50 is well above 26 copies, so only the count of images can remove anything.
        rig.settings.setClipboardHistoryLimit(50);
        for (int i = 1; i <= 13; ++i) {
            rig.pasteboard.setImage(picture(i, 1));
            rig.service.poll();
            rig.copy(QStringLiteral("t%1").arg(i));
        }
        const QStringList all = kinds(rig.service);
        // 13 images and 13 texts make 26; the 25 kept lack only the first image, so at most 12
        // images stay.
        QCOMPARE(all.size(), 25);
        QVERIFY(!all.contains(QStringLiteral("image:1 \u00d7 1")));
        QVERIFY(all.contains(QStringLiteral("image:2 \u00d7 1")));
        QVERIFY(all.contains("text:t1"));
        // The oldest text outlives the dropped image and is now the last entry.
        QCOMPARE(all.last(), QString("text:t1"));
    }

    // An image too large to keep is still announced; the count leaves it out.
    void anImageOverTheByteCapIsAnnouncedNotKept()
    {
        ClipboardRig rig;
        rig.copy("before");
        // The second argument is the PNG bytes, one byte over the cap.
        rig.pasteboard.setImage(picture(4, 4), QByteArray(ClipboardService::kMaxImageBytes + 1, 'x'));
        rig.service.poll();
        QCOMPARE(kinds(rig.service), QStringList({"text:before"}));
        QCOMPARE(rig.toasts().last().title, QString("Image copied"));
        QVERIFY(rig.toasts().last().thumbnail);
        // The count covers only the text, yet the latest field names the picture that was
        // announced.
        QCOMPARE(rig.updates().last().count, 1);
        QCOMPARE(rig.updates().last().latest, QString("Screenshot 4 \u00d7 4"));
    }

    // Text has a bound like images. A copy longer than all of it is not recorded: nothing calls
    // it copied into a history that does not hold it, and what the history keeps stays, its
    // activity as it was. Older texts beyond the bound go.
    void textsShareTheirOwnCap()
    {
        ClipboardRig rig;
        rig.copy("before");
        const qsizetype eventsBefore = rig.events.size();
        QString huge(ClipboardService::kMaxTextUnits + 1, QLatin1Char('a'));
        // The space sits inside the text, so trimming cannot bring it back under the bound.
        huge[1] = QLatin1Char(' ');
        rig.copy(huge);
        QCOMPARE(kinds(rig.service), QStringList({"text:before"}));
        // Not even an activity update is published.
        QCOMPARE(rig.events.size(), eventsBefore);
        // White space at the ends is not what the history would keep: the longest text it
        // keeps is kept, alone.
        rig.copy(QLatin1Char('\n') + QString(ClipboardService::kMaxTextUnits, QLatin1Char('k')) + QLatin1Char(' '));
        QCOMPARE(rig.service.entries().size(), 1);
        QCOMPARE(rig.service.entries().first().text.size(), ClipboardService::kMaxTextUnits);
        QCOMPARE(rig.toasts().last().title, QString("Copied"));

        // Three thirds, rounded down, add up to no more than the bound. Together they push out the
        // full-length text, and all three stay.
        const qsizetype third = ClipboardService::kMaxTextUnits / 3;
        for (const char letter : {'x', 'y', 'z'})
            rig.copy(QString(third, QLatin1Char(letter)));
        const QList<ClipboardEntry> &kept = rig.service.entries();
        QCOMPARE(kept.size(), 3);
        QVERIFY(kept.at(0).text.startsWith('z') && kept.at(2).text.startsWith('x'));
        qint64 units = 0;
        for (const ClipboardEntry &entry : kept)
            units += entry.text.size();
        QVERIFY(units <= ClipboardService::kMaxTextUnits);
    }

    // A copy the history does not keep, into an empty history, leaves no activity behind: a
    // card of no entries would take the island's focus from the weather or a paused player.
    // A text too long to keep is not announced; a picture over the byte cap is, as before.
    void aCopyNotKeptLeavesNoEmptyActivity_data()
    {
        QTest::addColumn<bool>("aPicture");
        QTest::addColumn<QStringList>("toasts");
        // A text over the cap is neither kept nor announced, while a picture over the byte cap is
        // still toasted.
        QTest::newRow("a text over the cap") << false << QStringList();
        QTest::newRow("a picture over the byte cap") << true << QStringList{"Image copied"};
    }

    void aCopyNotKeptLeavesNoEmptyActivity()
    {
        QFETCH(bool, aPicture);
        ClipboardRig rig;
        if (aPicture)
            rig.pasteboard.setImage(picture(4, 4), QByteArray(ClipboardService::kMaxImageBytes + 1, 'x'));
        else
            rig.pasteboard.setText(QString(ClipboardService::kMaxTextUnits + 1, QLatin1Char('t')));
        rig.service.poll();
        QVERIFY(rig.service.entries().isEmpty());
        // Neither case publishes an activity update.
        QCOMPARE(rig.updates().size(), 0);
        QStringList toasts;
        for (const TransientNotification &toast : rig.toasts())
            toasts << toast.title;
        QTEST(toasts, "toasts");
    }

    // A text longer than the history keeps is let go before it is classified: the 32 MiB a
    // copy may bring costs the main thread a small part of counting its words there (which
    // held the island for whole seconds under load), and the longest text that is kept is
    // classified at most.
    void aTextTooLongToKeepIsNotClassified()
    {
        ClipboardRig rig;
        // Four times the bound, so the service should reject the text on length alone.
        const QString text = prose(4 * ClipboardService::kMaxTextUnits);
        // The cost of classifying this text on this thread is measured first, as the yardstick.
        const double beforeClassifying = threadCpuSeconds();
        (void)ClipboardDetector::classify(text);
        const double classifying = threadCpuSeconds() - beforeClassifying;

        const double before = threadCpuSeconds();
        rig.copy(text);
        const double spent = threadCpuSeconds() - before;
        // The copy must cost less than a quarter of classifying, which it can only do by rejecting
        // the text before it is classified.
        QVERIFY2(spent < classifying / 4,
                 qPrintable(QStringLiteral("the main thread spent %1 ms; classifying takes %2 ms")
                                .arg(spent * 1000, 0, 'f', 1).arg(classifying * 1000, 0, 'f', 1)));
        QVERIFY(rig.service.entries().isEmpty());
    }

    void imagesShareTheByteCapNewestFirst()
    {
        ClipboardRig rig;
        // Two images stay under the cap and a third goes over it. For example, with a cap of 9,
        // each image is 4 bytes, two make 8 and three make 12.
        const qsizetype third = ClipboardService::kMaxImageBytes / 3 + 1;
        for (int i = 1; i <= 3; ++i) {
            rig.pasteboard.setImage(picture(i, 2), QByteArray(third, 'x'));
            rig.service.poll();
        }
        // 3 × (a third + 1) passes the cap: the oldest goes.
        QCOMPARE(kinds(rig.service), QStringList({"image:3 \u00d7 2", "image:2 \u00d7 2"}));
    }

    void historyLimit_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("kept");
        QTest::newRow("ten") << 10 << 10;
        // A limit of zero or below keeps nothing, yet every one of the 12 copies is still toasted.
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("below zero") << -5 << 0;
    }

    void historyLimit()
    {
        QFETCH(int, limit);
        ClipboardRig rig;
        rig.settings.setClipboardHistoryLimit(limit);
        for (int i = 0; i < 12; ++i)
            rig.copy(QString::number(i) + "x");
        QTEST(int(rig.service.entries().size()), "kept");
        QCOMPARE(rig.toasts().size(), 12);
    }

    void loweringTheLimitTakesEffectAtTheNextCopy()
    {
        ClipboardRig rig;
        for (int i = 0; i < 5; ++i)
            rig.copy(QString::number(i) + "x");
        // Lowering the limit trims nothing at once; the next copy trims the history down to 2.
        rig.settings.setClipboardHistoryLimit(2);
        QCOMPARE(rig.service.entries().size(), 5);
        rig.copy("new");
        QCOMPARE(kinds(rig.service), QStringList({"text:new", "text:4x"}));
    }

    void removing()
    {
        ClipboardRig rig;
        rig.copy("old");
        rig.copy("new");
        const ClipboardEntry newest = rig.service.entries().first();
        rig.events.clear();
        // Removal by id string; the same is done by entry further down.
        rig.service.remove(newest.id.toString());
        QCOMPARE(kinds(rig.service), QStringList({"text:old"}));
        // One activity update follows, whose latest is now the remaining entry.
        QCOMPARE(rig.events.size(), 1);
        QCOMPARE(rig.updates().first().latest, QString("old"));
        QCOMPARE(rig.updates().first().count, 1);
        rig.service.remove(rig.service.entries().first());
        QVERIFY(rig.service.entries().isEmpty());
        QCOMPARE(rig.events.size(), 2);
        // Removing the last entry ends the activity instead of updating it, and no removal ever
        // toasts.
        const auto *ended = std::get_if<IslandEvent::ActivityEnded>(&rig.events[1].value);
        QVERIFY(ended);
        QCOMPARE(ended->id, QString("clipboard.system"));
        QVERIFY(rig.toasts().isEmpty());
    }

    // Clearing empties the history and ends the card; what is still on the pasteboard is not
    // recorded again, and the next copy, even of the same text, starts a new history.
    void clearingTheHistory()
    {
        ClipboardRig rig;
        rig.copy("one");
        rig.copy("two");
        int notices = 0;
        connect(&rig.service, &ClipboardService::historyChanged, this, [&] { ++notices; });
        rig.events.clear();
        // The change count is saved to show that clearing writes nothing to the pasteboard.
        const qint64 changeCount = rig.pasteboard.changeCount();

        rig.service.clearHistory();
        QVERIFY(rig.service.entries().isEmpty());
        QVERIFY(rig.service.history().isEmpty());
        QCOMPARE(notices, 1);
        QCOMPARE(rig.events.size(), 1);
        const auto *ended = std::get_if<IslandEvent::ActivityEnded>(&rig.events[0].value);
        QVERIFY(ended);
        QCOMPARE(ended->id, QString("clipboard.system"));
        QCOMPARE(rig.pasteboard.changeCount(), changeCount);
        QVERIFY(rig.pasteboard.written.isEmpty());

        // The text still on the pasteboard is not recorded again after the clear.
        rig.service.poll();
        QVERIFY(rig.service.entries().isEmpty());

        rig.copy("two");
        QCOMPARE(kinds(rig.service), QStringList({"text:two"}));
        // The count starts again from 1 after the clear.
        QCOMPARE(rig.updates().last().count, 1);
        QCOMPARE(rig.toasts().size(), 1);
    }

    void fileEntries_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        // A path under the rig's home folder is shown with "~" in place of that folder.
        QTest::newRow("one in home") << QStringList{"/home/al/Documents/plan.pdf"} << "plan.pdf" << "~/Documents";
        QTest::newRow("home itself") << QStringList{"/home/al/notes.txt"} << "notes.txt" << "~";
        // The home prefix is replaced only when it ends at a path boundary, and only at the start
        // of the path.
        QTest::newRow("not a prefix at a boundary")
            << QStringList{"/home/alice/x.txt"} << "x.txt" << "/home/alice";
        QTest::newRow("home further down") << QStringList{"/mnt/home/al/x"} << "x" << "/mnt/home/al";
        // A trailing slash still yields the folder's own name and its parent.
        QTest::newRow("a folder") << QStringList{"/srv/data/"} << "data" << "/srv";
        // Several files are titled by their count; the subtitle lists at most the first three
        // names.
        QTest::newRow("two") << QStringList{"/a/one.txt", "/b/two.txt"} << "2 files" << "one.txt, two.txt";
        QTest::newRow("four") << QStringList{"/a/1", "/a/2", "/a/3", "/a/4"} << "4 files" << "1, 2, 3";
    }

    void fileEntries()
    {
        QFETCH(QStringList, paths);
        ClipboardRig rig;
        QList<QUrl> urls;
        for (const QString &p : paths)
            urls << QUrl::fromLocalFile(p);
        rig.pasteboard.setFiles(urls);
        rig.service.poll();
        QCOMPARE(rig.service.entries().size(), 1);
        const ClipboardEntry entry = rig.service.entries().first();
        QVERIFY(entry.kind == ClipboardKind::file);
        // The entry's text is the paths joined by line feeds.
        QCOMPARE(entry.text, paths.join('\n'));
        QTEST(entry.title, "title");
        QTEST(entry.subtitle.value_or(QString()), "subtitle");
        QCOMPARE(entry.fileURLs, urls);
        // The thumbnail comes from the icon fake, 32 by 32, and only the first path's icon is
        // asked for.
        QCOMPARE(entry.thumbnail->size(), QSize(32, 32));
        QCOMPARE(rig.icons.asked, QStringList{paths.first()});
        // File icons stay out of the toast.
        QVERIFY(!rig.toasts().first().thumbnail);
        QCOMPARE(rig.toasts().first().title, QString("File copied"));
    }

    void tenThousandFilesMakeOneEntry()
    {
        ClipboardRig rig;
        QList<QUrl> urls;
        for (int i = 0; i < 10000; ++i)
            urls << QUrl::fromLocalFile(QStringLiteral("/tmp/f%1").arg(i));
        rig.pasteboard.setFiles(urls);
        rig.service.poll();
        // Ten thousand files still make one entry with a single icon lookup.
        QCOMPARE(rig.service.entries().first().title, QString("10000 files"));
        QCOMPARE(rig.icons.asked.size(), 1);
    }

    void imageEntries()
    {
        ClipboardRig rig;
        // With no PNG bytes given, the entry's data is encoded from the picture itself.
        rig.pasteboard.setImage(picture(400, 100));  // no PNG bytes: made from the picture
        rig.service.poll();
        const ClipboardEntry big = rig.service.entries().first();
        QCOMPARE(big.text, QString("400 \u00d7 100"));
        QCOMPARE(big.title, QString("Screenshot 400 \u00d7 100"));
        QVERIFY(big.imageData && QImage::fromData(*big.imageData).size() == QSize(400, 100));
        QCOMPARE(big.subtitle, ClipboardImage::byteCountText(big.imageData->size()));
        // Thumbnails are scaled to 96 wide: 400 × 100 becomes 96 × 24.
        QCOMPARE(big.thumbnail->size(), QSize(96, 24));
        rig.pasteboard.setImage(picture(20, 30), QByteArray(1234567, 'p'));
        rig.service.poll();
        const ClipboardEntry small = rig.service.entries().first();
        // A picture already smaller than that is not enlarged.
        QCOMPARE(small.thumbnail->size(), QSize(20, 30));
        // 1,234,567 bytes reads as 1.2 MB, so the units are decimal.
        QCOMPARE(small.subtitle, std::optional<QString>("1.2 MB"));
        QCOMPARE(small.imageData->size(), 1234567);
        // A height of 2 × 96 / 1000 = 0.192 still comes out as 1 pixel.
        QCOMPARE(ClipboardImage::thumbnail(picture(1000, 2), 96).size(), QSize(96, 1));
    }

    // A picture that does not decode falls through to the text beside it.
    void undecodablePictureFallsBackToText()
    {
        ClipboardRig rig;
        // The types claim both a PNG and plain text, but the PNG bytes do not decode and the image
        // is null, so the text is classified instead.
        rig.pasteboard.set({{"image/png", "text/plain"}, {}, QImage(), QByteArray("garbage"), "www.example.com"});
        rig.service.poll();
        QCOMPARE(kinds(rig.service), QStringList({"link:www.example.com"}));
    }

    void byteCounts_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        // Zero bytes reads "Zero KB", unlike one byte.
        QTest::newRow("zero") << qint64(0) << "Zero KB";
        QTest::newRow("one") << qint64(1) << "1 byte";
        QTest::newRow("bytes") << qint64(999) << "999 bytes";
        QTest::newRow("kilobytes") << qint64(14400) << "14 KB";
        // 999,600 bytes is 999.6 KB, which rounds to 1000 and so reads as 1 MB.
        QTest::newRow("rounds up to a megabyte") << qint64(999600) << "1 MB";
        QTest::newRow("megabytes") << qint64(1234567) << "1.2 MB";
        QTest::newRow("whole megabytes") << qint64(5000000) << "5 MB";
        // Gigabytes keep two decimals: 2.345 becomes 2.35.
        QTest::newRow("gigabytes") << qint64(2345000000) << "2.35 GB";
    }

    void byteCounts()
    {
        QFETCH(qint64, bytes);
        QTEST(ClipboardImage::byteCountText(bytes), "text");
    }
};

QTEST_GUILESS_MAIN(TestClipboardService)
#include "tst_clipboardservice.moc"
