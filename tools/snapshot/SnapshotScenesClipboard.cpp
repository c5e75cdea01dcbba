#include "SnapshotScenes.h"

#include "SnapshotRig.h"
#include "Platform/Linux/ThemeFileIcons.h"
#include "Services/Clipboard/ClipboardDetector.h"
#include "Services/Clipboard/ClipboardEntryMaker.h"

#include <QPainter>

namespace {

using Setup = std::function<void(SnapshotRig &)>;

// The payload the clipboard service posts for a newest entry, and its copy toast.
ClipboardInfo infoFor(const ClipboardEntry &entry, int count)
{
    return ClipboardInfo{entry.title, entry.subtitle, count, entry.kind, entry.color, entry.thumbnail};
}

ClipboardEntry textEntry(const QString &text)
{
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
    return [make = std::move(make), count](SnapshotRig &rig) {
        const ClipboardEntry entry = make();
        rig.post(IslandEvent::updated(activity(ActivityIds::clipboard, ActivityKind::clipboard,
                                               rig.minutesAgo(1), infoFor(entry, count),
                                               ActivityPriority::low)));
    };
}

SnapshotScene scene(const QString &kind, std::function<ClipboardEntry()> make, int count = 4)
{
    return SnapshotScene{QStringLiteral("medium-clipboard-row-") + kind, IslandState::medium,
                         row(std::move(make), count), QString()};
}

} // namespace

QList<SnapshotScene> clipboardScenes()
{
    static ThemeFileIcons icons;
    const auto text = [](const char *t) { return [t] { return textEntry(QString::fromUtf8(t)); }; };
    QList<SnapshotScene> scenes;
    scenes << scene(QStringLiteral("image"),
                    [] { return ClipboardEntryMaker::imageEntry(sampleCapture(), std::nullopt, QDateTime()); })
           << scene(QStringLiteral("color"), text("#FF9F0A"))
           << scene(QStringLiteral("color-translucent"), text("rgba(10, 132, 255, 0.45)"))
           << scene(QStringLiteral("link"), text("https://www.example.com/notes/march-review"))
           << scene(QStringLiteral("file"),
                    [] {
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
    return scenes;
}
