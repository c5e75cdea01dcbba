/*
 * Records each new pasteboard copy in an in-memory history and keeps the island's clipboard
 * activity and toasts in step with it. A change notice from the pasteboard schedules one delayed
 * poll. The poll compares the change count with the last one consumed, skips marked copies or all
 * copies while the feature is off, and asks the entry maker for a file or picture entry, falling
 * back to classified text. It then records the entry: prepend, prune, rebuild the QVariant
 * history, publish. The id-taking invokables look an entry up and act on a copy of it, and the
 * service's own writes advance m_lastChangeCount so that no poll records them.
 */
#include "Services/Clipboard/ClipboardService.h"

#include "Activities/PayloadValue.h"
#include "Core/EventBus.h"
#include "Core/StandardColors.h"
#include "Platform/Linux/DesktopWorkspace.h"
#include "Platform/Linux/QtPasteboard.h"
#include "Platform/Linux/ThemeFileIcons.h"
#include "Platform/Linux/XdgUserDirs.h"
#include "Platform/Pasteboard.h"
#include "Platform/Workspace.h"
#include "Services/Clipboard/ClipboardDetector.h"
#include "Services/Clipboard/ClipboardImage.h"
#include "Services/Clipboard/TrackingParameters.h"
#include "Settings/SettingsStore.h"

#include <QDir>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>

const QString &ClipboardService::concealed()
{
    return Pasteboard::concealedType;
}

const QString &ClipboardService::transient()
{
    return Pasteboard::transientType;
}

// The platform objects and the service are created on the first call only; the pasteboard and the
// service are allocated with new and not deleted here, so every later call returns the same
// instance.
ClipboardService &ClipboardService::shared()
{
    static QtPasteboard *pasteboard = new QtPasteboard;
    static ThemeFileIcons icons;
    static DesktopWorkspace workspace;
    static ClipboardService *service = new ClipboardService(
        EventBus::shared(), SettingsStore::shared(), Scheduler::system(),
        ClipboardPlatform{*pasteboard, icons, workspace, QDir::homePath(),
                          XdgUserDirs::location(XdgUserDirs::Folder::downloads)});
    return *service;
}

ClipboardService::ClipboardService(EventBus &bus, SettingsStore &settings, Scheduler &scheduler,
                                   const ClipboardPlatform &platform, QObject *parent)
    : QObject(parent),
      m_bus(bus),
      m_settings(settings),
      m_scheduler(scheduler),
      m_pasteboard(platform.pasteboard),
      m_workspace(platform.workspace),
      m_downloadsPath(platform.downloadsPath),
      m_maker(platform.icons, platform.homePath),
      m_pollSlot(scheduler),
      m_lastChangeCount(platform.pasteboard.changeCount())
{
}

void ClipboardService::start()
{
    if (m_watching)
        return;
    m_watching = true;
    // The handler only schedules. The poll does the reading, so a burst of change notices costs
    // one look at the pasteboard.
    m_pasteboard.setChangeHandler([this] { schedulePoll(); });
    // A copy made between the service's creation and now.
    if (m_pasteboard.changeCount() != m_lastChangeCount)
        schedulePoll();
}

void ClipboardService::stopWatching()
{
    m_watching = false;
    m_pasteboard.setChangeHandler({});
    m_pollSlot.cancel();
}

void ClipboardService::schedulePoll()
{
    // At most one poll is pending. Changes announced at 0.0 s and 0.3 s are both handled by the
    // poll at 0.5 s, which reads only the content present then.
    if (!m_pollSlot.isPending())
        m_pollSlot.schedule(0.5, [this] { poll(); });
}

void ClipboardService::poll()
{
    const qint64 count = m_pasteboard.changeCount();
    if (count == m_lastChangeCount)
        return;
    // Consumed before anything else: a skipped change is never looked at again.
    m_lastChangeCount = count;
    // The change is already consumed here, so turning the feature on later does not record what
    // was copied while it was off.
    if (!m_settings.clipboardEnabled())
        return;
    const QStringList types = m_pasteboard.types();
    if (types.contains(concealed()) || types.contains(transient()))
        return;
    const QDateTime now = m_scheduler.now();
    // Files and pictures win over text. Text is read only when neither gives an entry, and
    // copiedText gives none for empty text or text over kMaxTextUnits, in which case nothing is
    // recorded.
    std::optional<ClipboardEntry> entry = m_maker.fileOrImageEntry(m_pasteboard, types, now);
    if (!entry) {
        const std::optional<QString> text = ClipboardEntryMaker::copiedText(m_pasteboard, kMaxTextUnits);
        if (!text)
            return;
        // Classification runs only after the size check, so it never sees a text longer than
        // kMaxTextUnits.
        entry = ClipboardEntryMaker::textEntry(*text, ClipboardDetector::classify(*text), now);
    }
    record(*entry);
}

void ClipboardService::record(const ClipboardEntry &entry)
{
    // The same as comparing dedupeKey()s, without copying a long text into a key.
    if (!m_entries.isEmpty() && m_entries.first().kind == entry.kind && m_entries.first().text == entry.text)
        return;
    m_entries.prepend(entry);
    // Pruning comes before publishing because publish decides between ending and updating the
    // activity by whether anything survived the limits.
    prune();
    historyDidChange();
    publish(entry);
}

void ClipboardService::prune()
{
    // A limit below zero can only come from a hand-edited settings file: it keeps nothing.
    const qsizetype limit = std::max(0, m_settings.clipboardHistoryLimit());
    if (m_entries.size() > limit)
        m_entries.resize(limit);

    // Images are counted newest first, and the count and bytes of erased images stay in the
    // totals, so once one image is dropped every older one is dropped too. With 30, 20 and 5 MiB
    // images, the 30 is kept, the 20 brings the total to 50 > 48 and is erased, and the 5 (55) is
    // erased although it alone would fit.
    int images = 0;
    qint64 bytes = 0;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->kind != ClipboardKind::image) {
            ++it;
            continue;
        }
        ++images;
        bytes += it->imageBytes();
        if (images > kMaxImages || bytes > kMaxImageBytes)
            it = m_entries.erase(it);
        else
            ++it;
    }

    // Unlike the image pass, an erased text adds nothing to the total, so a shorter older text can
    // still fit. With 5M, 4M and 2M units against an 8M-unit budget, 5M is kept, 4M (9M) is erased
    // and 2M (7M) is kept.
    qint64 textUnits = 0;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->kind == ClipboardKind::image) {
            ++it;
            continue;
        }
        if (textUnits + it->text.size() > kMaxTextUnits) {
            it = m_entries.erase(it);
            continue;
        }
        textUnits += it->text.size();
        ++it;
    }
}

void ClipboardService::publish(const ClipboardEntry &entry)
{
    // A copy that the limits did not let in (a picture over the byte cap) is still shown, but
    // a history left empty has no activity: a card of nothing would take the island's focus.
    if (m_entries.isEmpty())
        m_bus.post(IslandEvent::ended(activityID));
    else
        publishActivity(entry);

    // With OTP detection on, an OTP entry's toast shows the code itself for 4 s at high priority.
    // Every other entry, including an OTP with detection off, gets its kind's title and the entry
    // title for 2.5 s at low priority.
    TransientNotification toast;
    toast.icon = ClipboardKinds::icon(entry.kind);
    toast.tint = ClipboardKinds::tint(entry.kind);
    toast.swatch = entry.color;
    if (entry.kind == ClipboardKind::otp && m_settings.otpDetection()) {
        toast.title = QStringLiteral("Code copied");
        toast.subtitle = entry.text;
        toast.duration = 4.0;
        toast.priority = ActivityPriority::high;
    } else {
        toast.title = ClipboardKinds::toastTitle(entry.kind);
        toast.subtitle = entry.title;
        toast.duration = 2.5;
        toast.priority = ActivityPriority::low;
        if (entry.kind == ClipboardKind::image)
            toast.thumbnail = entry.thumbnail;
    }
    m_bus.post(IslandEvent::toast(std::move(toast)));
}

void ClipboardService::publishActivity(const ClipboardEntry &entry)
{
    // count is the history size after pruning. startedAt is set anew on every update.
    ClipboardInfo info;
    info.latest = entry.title;
    info.detail = entry.subtitle;
    info.count = int(m_entries.size());
    info.kind = entry.kind;
    info.color = entry.color;
    info.thumbnail = entry.thumbnail;

    Activity activity;
    activity.id = activityID;
    activity.kind = ActivityKind::clipboard;
    activity.priority = ActivityPriority::low;
    activity.startedAt = m_scheduler.now();
    activity.payload = std::move(info);
    m_bus.post(IslandEvent::updated(std::move(activity)));
}

void ClipboardService::remove(const ClipboardEntry &entry)
{
    // The activity below is re-posted even when no entry had that id.
    const qsizetype removed =
        m_entries.removeIf([&](const ClipboardEntry &e) { return e.id == entry.id; });
    if (removed > 0)
        historyDidChange();
    if (m_entries.isEmpty())
        m_bus.post(IslandEvent::ended(activityID));
    else
        publishActivity(m_entries.first());
}

void ClipboardService::clearHistory()
{
    if (!m_entries.isEmpty()) {
        m_entries.clear();
        historyDidChange();
    }
    // Ended is posted even when the history was already empty.
    m_bus.post(IslandEvent::ended(activityID));
}

void ClipboardService::remove(const QString &id)
{
    // A copy is passed because remove erases from m_entries, so the entry its predicate reads
    // would otherwise be the one being erased.
    if (const ClipboardEntry *entry = entryWithId(id))
        remove(ClipboardEntry(*entry));
}

const ClipboardEntry *ClipboardService::entryWithId(const QString &id) const
{
    // A string that does not parse gives a null QUuid.
    const QUuid uuid(id);
    const auto it = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                 [&](const ClipboardEntry &e) { return e.id == uuid; });
    // The pointer points into m_entries and is valid only until the list next changes.
    return it == m_entries.cend() ? nullptr : &*it;
}

void ClipboardService::copyToPasteboard(const ClipboardEntry &entry)
{
    Pasteboard::Content content;
    switch (entry.kind) {
    // File entries also carry their text, so a target that takes only text still gets something to
    // paste.
    case ClipboardKind::file:
        content.fileURLs = entry.fileURLs;
        content.string = entry.text;
        break;
    case ClipboardKind::image:
        // Without a picture of any kind only the marker is written.
        if (entry.imageData)
            content.png = entry.imageData;
        else if (entry.thumbnail)
            content.png = ClipboardImage::pngRepresentation(*entry.thumbnail);
        break;
    // Every kind but file and image goes back as its text.
    default:
        // A colour goes back as the text that was copied.
        content.string = entry.text;
        break;
    }
    // The content goes through write so that the change count it causes is consumed here.
    write(content);
}

void ClipboardService::copyToPasteboard(const QString &id)
{
    if (const ClipboardEntry *entry = entryWithId(id))
        copyToPasteboard(ClipboardEntry(*entry));
}

void ClipboardService::copyText(const QString &text, const QString &title, const QColor &tint)
{
    Pasteboard::Content content;
    content.string = text;
    write(content);
    TransientNotification toast = TransientNotification::make(
        QStringLiteral("checkmark.circle.fill"), title, text, 2.0, ActivityPriority::normal);
    // The text itself is the toast's subtitle, so the user sees what was written.
    toast.tint = tint;
    m_bus.post(IslandEvent::toast(std::move(toast)));
}

std::optional<QString> ClipboardService::cleanURL(const QString &link)
{
    return TrackingParameters::cleaned(link);
}

QString ClipboardService::savedImageName(const QDateTime &date)
{
    // The time uses dots rather than colons, so the name holds no colon; the date is converted to
    // local time first.
    return QStringLiteral("Vorel ")
        + QLocale().toString(date.toLocalTime(), QStringLiteral("yyyy-MM-dd 'at' HH.mm.ss"))
        + QStringLiteral(".png");
}

bool ClipboardService::saveImage(const ClipboardEntry &entry)
{
    // Without the original bytes the thumbnail is encoded instead, so the saved file has the
    // thumbnail's size.
    std::optional<QByteArray> data = entry.imageData;
    if (!data && entry.thumbnail)
        data = ClipboardImage::pngRepresentation(*entry.thumbnail);
    if (!data)
        return false;
    // The name holds only the copy's date: nothing copied reaches the path.
    const QString name = savedImageName(entry.date);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves no partial file.
    QSaveFile file(QDir(m_downloadsPath).filePath(name));
    // The && chain stops at the first failure: a short write skips commit and the temporary file
    // is discarded.
    const bool saved = file.open(QIODevice::WriteOnly) && file.write(*data) == data->size()
        && file.commit();
    TransientNotification toast;
    if (saved) {
        toast = TransientNotification::make(QStringLiteral("arrow.down.circle.fill"),
                                            QStringLiteral("Saved to Downloads"), name, 2.5,
                                            ActivityPriority::normal);
        toast.tint = StandardColors::purple();
    } else {
        toast = TransientNotification::make(QStringLiteral("exclamationmark.triangle.fill"),
                                            QStringLiteral("Couldn't save"), file.errorString(), 3.0,
                                            ActivityPriority::normal);
        toast.tint = StandardColors::orange();
    }
    m_bus.post(IslandEvent::toast(std::move(toast)));
    return saved;
}

bool ClipboardService::saveImage(const QString &id)
{
    if (const ClipboardEntry *entry = entryWithId(id))
        return saveImage(ClipboardEntry(*entry));
    return false;
}

void ClipboardService::open(const ClipboardEntry &entry)
{
    switch (entry.kind) {
    case ClipboardKind::email:
        // Only the address reaches the mail program, whatever else was copied with it.
        if (const auto address = ClipboardDetector::mailAddress(entry.text)) {
            QUrl mail;
            mail.setScheme(QStringLiteral("mailto"));
            mail.setPath(*address, QUrl::DecodedMode);
            if (mail.isValid())
                m_workspace.openURL(mail);
        }
        break;
    case ClipboardKind::file:
        // File entries reveal their URLs rather than opening them.
        m_workspace.revealFiles(entry.fileURLs);
        break;
    case ClipboardKind::link:
        // Only text that webURL accepts is opened; other link text does nothing.
        if (const auto url = ClipboardDetector::webURL(entry.text))
            m_workspace.openURL(*url);
        break;
    default:
        break;
    }
}

void ClipboardService::open(const QString &id)
{
    if (const ClipboardEntry *entry = entryWithId(id))
        open(ClipboardEntry(*entry));
}

void ClipboardService::write(const Pasteboard::Content &content)
{
    m_pasteboard.write(content);
    // Our own write is no copy: the next poll sees no change.
    m_lastChangeCount = m_pasteboard.changeCount();
}

void ClipboardService::historyDidChange()
{
    // The list is rebuilt whole on every change, one QVariant per entry in history order, and
    // views read it through the history property.
    m_history.clear();
    m_history.reserve(m_entries.size());
    for (const ClipboardEntry &entry : std::as_const(m_entries))
        m_history.append(QVariant::fromValue(entry));
    Q_EMIT historyChanged();
}
