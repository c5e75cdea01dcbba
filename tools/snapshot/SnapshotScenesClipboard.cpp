/*
 * Builds the clipboard scenes in three families. Row scenes build one ClipboardEntry, by
 * classifying text through ClipboardDetector or through ClipboardEntryMaker for images and files,
 * turn it into a payload and post it as an update in the medium state. Card and browser scenes
 * instead fill the real service's history through copyOneOfEachKind, which moves the scheduler's
 * wall clock before each copy, writes the fake pasteboard and polls the service, then draws that
 * history with QML. copyOneOfEachKind ends by pinning the card clock, so the ages shown on the
 * cards stay the same on every run.
 */
#include "SnapshotScenes.h"

#include "SnapshotRig.h"
#include "Platform/Linux/ThemeFileIcons.h"
#include "Services/Clipboard/ClipboardDetector.h"
#include "Services/Clipboard/ClipboardEntryMaker.h"
#include "UI/Clipboard/ClipboardCardRules.h"

#include <QPainter>

namespace {

using Setup = std::function<void(SnapshotRig &)>;

// The payload the clipboard service posts for a newest entry, and its copy toast.
ClipboardInfo infoFor(const ClipboardEntry &entry, int count)
{
    // The count comes from the caller, not from any history, so one entry can be shown with any
    // total.
    return ClipboardInfo{entry.title, entry.subtitle, count, entry.kind, entry.color, entry.thumbnail};
}

ClipboardEntry textEntry(const QString &text)
{
    // The classifier supplies kind, title, subtitle and colour; the thumbnail stays at its
    // default, so text rows never carry one.
    const auto result = ClipboardDetector::classify(text);
    ClipboardEntry entry;
    entry.kind = result.kind;
    entry.text = text;
    entry.title = result.title;
    entry.subtitle = result.subtitle;
    entry.color = result.color;
    return entry;
}

QImage sampleCapture()
{
    // A 1440 by 900 picture: a gradient fill, a light panel of 900 by 560 at (160, 120), and a
    // dark 48-pixel bar over the top of that panel.
    QImage shot(1440, 900, QImage::Format_ARGB32);
    QPainter p(&shot);
    QLinearGradient g(0, 0, 1440, 900);
    g.setColorAt(0, QColor(0x1E, 0x3A, 0x5F));
    g.setColorAt(1, QColor(0x5E, 0x5C, 0xE6));
    p.fillRect(shot.rect(), g);
    p.fillRect(QRect(160, 120, 900, 560), QColor(255, 255, 255, 200));
    p.fillRect(QRect(160, 120, 900, 48), QColor(0x30, 0x30, 0x34));
    return shot;
}

Setup row(std::function<ClipboardEntry()> make, int count)
{
    // make runs when the scene is set up, not when the scene list is built, so each run builds a
    // fresh entry.
    return [make = std::move(make), count](SnapshotRig &rig) {
        const ClipboardEntry entry = make();
        rig.post(IslandEvent::updated(activity(ActivityIds::clipboard, ActivityKind::clipboard,
                                               rig.minutesAgo(1), infoFor(entry, count),
                                               ActivityPriority::low)));
    };
}

SnapshotScene scene(const QString &kind, std::function<ClipboardEntry()> make, int count = 4)
{
    // For example, kind "otp" gives the scene name "medium-clipboard-row-otp"; count defaults to
    // 4.
    return SnapshotScene{QStringLiteral("medium-clipboard-row-") + kind, IslandState::medium,
                         row(std::move(make), count), QString()};
}

// One copy of every kind, the oldest first, at ages from a day down to now: the browser lists
// them newest first (image, colour, link, file, code | one-time code, e-mail, phone, text).
void copyOneOfEachKind(SnapshotRig &rig)
{
    // Taken before any wall-clock change, so every age below is measured from the same point.
    const QDateTime now = rig.scheduler.now();
    // Sets the scheduler's wall clock the given number of seconds before the scene's time, e.g. 70
    // gives one minute ten seconds earlier.
    auto at = [&](qint64 secondsAgo) { rig.scheduler.setWallClock(now.addSecs(-secondsAgo)); };
    auto copyText = [&](qint64 secondsAgo, const char *text) {
        at(secondsAgo);
        rig.pasteboard.setText(QString::fromUtf8(text));
        rig.clipboard.poll();
    };
    // Ages run from 26 hours for the plain text down through 3 hours 1 minute, 47, 12 and 5
    // minutes, 3 minutes for the file, 2 minutes, 70 seconds and 10 seconds for the image, so nine
    // entries are copied, oldest first.
    copyText(26 * 3600, "Bring the quarterly numbers to Thursday's review");
    copyText(3 * 3600 + 60, "+1 415 555 0100");
    copyText(47 * 60, "alex.morgan@example.org");
    copyText(12 * 60, "482 913");
    copyText(5 * 60, "const total = items.reduce((sum, item) => sum + item.price, 0);\nreturn total;");
    // Files and images go through their own pasteboard setters, so they are not done with
    // copyText, but they still need their own poll.
    at(3 * 60);
    rig.pasteboard.setFiles({QUrl::fromLocalFile(QStringLiteral("/home/al/Documents/Quarterly review.pdf"))});
    rig.clipboard.poll();
    copyText(2 * 60, "https://www.example.com/notes/march-review?utm_source=newsletter&id=42");
    copyText(70, "#FF8000");
    at(10);
    rig.pasteboard.setImage(sampleCapture());
    rig.clipboard.poll();
    // The wall clock is put back to the scene's time before the card clock is pinned, so the ages
    // shown are measured from that time.
    at(0);
    ClipboardCardRules::setClock([now] { return now; });
    // Lets the changes posted by the polls reach the view model before the scene is drawn.
    rig.settle();
}

// Five cards of the history from `first` on, in one state, as the browser lays them out.
SnapshotScene cards(const QString &name, int first, const QString &state)
{
    // QString::arg replaces every occurrence of the lowest marker, so both %1 get `first`; %2
    // becomes one extra property line in each card, or nothing. With the nine entries listed
    // newest first, first 0 gives image, colour, link, file and code, and first 5 leaves only four
    // entries.
    const QString content = QStringLiteral(R"(
Item {
    anchors.fill: parent
    Row {
        x: 20
        y: island.frame.notchHeight + 24
        spacing: 8
        Repeater {
            model: island.clipboard.history.slice(%1, %1 + 5)
            ClipboardCard {
                required property var modelData
                entry: modelData
                service: island.clipboard
                %2
            }
        }
    }
})").arg(first).arg(state);
    // Every card scene uses the same history setup; only the slice and the property line differ.
    return SnapshotScene{name, IslandState::expanded, copyOneOfEachKind, content};
}

// The browser as the island shows it, with the category already chosen.
SnapshotScene browser(const QString &name, const QString &category, Setup setup = copyOneOfEachKind)
{
    // The category is placed inside quotes in the QML, so it must not contain a double quote.
    const QString content = QStringLiteral(R"(
Item {
    anchors.fill: parent
    ClipboardExpandedView {
        x: 20
        y: island.frame.notchHeight + 6
        width: parent.width - 40
        height: parent.height - y - 12
        service: island.clipboard
        category: "%1"
    }
})").arg(category);
    // The setup defaults to the full history but can be replaced, as the empty-category scenes do.
    return SnapshotScene{name, IslandState::expanded, std::move(setup), content};
}

} // namespace

QList<SnapshotScene> clipboardScenes()
{
    // Static, so capture-free lambdas can reach it and it still exists when the setups run after
    // this function returns.
    static ThemeFileIcons icons;
    // The captured pointer is to a string literal, so it stays valid when the factory runs later.
    const auto text = [](const char *t) { return [t] { return textEntry(QString::fromUtf8(t)); }; };
    QList<SnapshotScene> scenes;
    scenes << scene(QStringLiteral("image"),
                    [] { return ClipboardEntryMaker::imageEntry(sampleCapture(), std::nullopt, QDateTime()); })
           << scene(QStringLiteral("color"), text("#FF9F0A"))
           << scene(QStringLiteral("color-translucent"), text("rgba(10, 132, 255, 0.45)"))
           << scene(QStringLiteral("link"), text("https://www.example.com/notes/march-review"))
           << scene(QStringLiteral("file"),
                    [] {
                        // A new maker is built on each call, with the same home directory the rig
                        // gives its clipboard service; the null QDateTime leaves the entry's time
                        // unset.
                        ClipboardEntryMaker maker(icons, QStringLiteral("/home/al"));
                        return maker.fileEntry({QUrl::fromLocalFile(QStringLiteral("/home/al/Documents/Quarterly review.pdf"))},
                                               QDateTime());
                    })
           << scene(QStringLiteral("files"),
                    [] {
                        ClipboardEntryMaker maker(icons, QStringLiteral("/home/al"));
                        return maker.fileEntry({QUrl::fromLocalFile(QStringLiteral("/home/al/a.png")),
                                                QUrl::fromLocalFile(QStringLiteral("/home/al/b.txt")),
                                                QUrl::fromLocalFile(QStringLiteral("/home/al/c.zip"))},
                                               QDateTime());
                    })
           << scene(QStringLiteral("code"), text("const total = items.reduce((sum, item) => sum + item.price, 0);\nreturn total;"))
           << scene(QStringLiteral("otp"), text("123 456"))
           << scene(QStringLiteral("email"), text("alex.morgan@example.org"))
           << scene(QStringLiteral("phone"), text("+1 415 555 0100"))
           << scene(QStringLiteral("text"), text("Bring the quarterly numbers to Thursday's review"))
           << scene(QStringLiteral("nodetail-one"), text("Short note"), 1)
           << scene(QStringLiteral("nodetail-many"), text("Short note"), 12);

    // These strings become the %2 line of each card, setting one state on all five cards.
    const QString hovering = QStringLiteral("hovering: true");
    const QString copied = QStringLiteral("copied: true");
    // Cards from index 0 show the first five entries and from 5 the rest; the two colour scenes
    // start at index 1, the colour entry, and differ only in the notation value. The last browser
    // scene posts a row payload but copies nothing, so the history it lists stays untouched.
    scenes << cards(QStringLiteral("clipboard-cards-rest"), 0, QString())
           << cards(QStringLiteral("clipboard-cards-rest-text"), 5, QString())
           << cards(QStringLiteral("clipboard-cards-hover"), 0, hovering)
           << cards(QStringLiteral("clipboard-cards-hover-text"), 5, hovering)
           << cards(QStringLiteral("clipboard-cards-copied"), 0, copied)
           << cards(QStringLiteral("clipboard-cards-copied-text"), 5, copied)
           << cards(QStringLiteral("clipboard-cards-colour-rgb"), 1, QStringLiteral("notation: 1"))
           << cards(QStringLiteral("clipboard-cards-colour-hsl"), 1, QStringLiteral("notation: 2"))
           << SnapshotScene{QStringLiteral("expanded-clipboard-browser"), IslandState::expanded, copyOneOfEachKind, QString()}
           << browser(QStringLiteral("expanded-clipboard-browser-links"), QStringLiteral("link"))
           << browser(QStringLiteral("expanded-clipboard-browser-text"), QStringLiteral("text"))
           << browser(QStringLiteral("expanded-clipboard-browser-empty-links"), QStringLiteral("link"),
                      [](SnapshotRig &rig) {
                          // Only one text entry is copied, so the link category has nothing to
                          // list.
                          rig.pasteboard.setText(QStringLiteral("Short note"));
                          rig.clipboard.poll();
                          rig.settle();
                      })
           << browser(QStringLiteral("expanded-clipboard-browser-empty"), QStringLiteral("all"),
                      row([] { return textEntry(QStringLiteral("Short note")); }, 1));
    return scenes;
}
