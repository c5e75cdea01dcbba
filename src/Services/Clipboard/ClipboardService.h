#pragma once

#include "Platform/Scheduler.h"
#include "Services/Clipboard/ClipboardEntry.h"
#include "Services/Clipboard/ClipboardEntryMaker.h"

#include "Platform/Pasteboard.h"

#include <QObject>
#include <QVariantList>

class EventBus;
class FileIcons;
class SettingsStore;
class Workspace;

// What the clipboard service reaches of the desktop.
struct ClipboardPlatform {
    Pasteboard &pasteboard;
    FileIcons &icons;
    Workspace &workspace;
    QString homePath;       // shown as "~" in file entries
    QString downloadsPath;  // where saved images go
};

// The clipboard history: watches the pasteboard, turns every new copy into an entry, keeps
// the in-memory history (newest first, never stored), keeps the "clipboard.system" activity
// current and announces each copy with a toast. Main thread only.
//
// What the user copies is theirs: no entry, text, code or path is ever written to the debug
// trace or the system log.
class ClipboardService : public QObject {
    Q_OBJECT
    // The history as views read it, newest first: one ClipboardEntry value per entry.
    Q_PROPERTY(QVariantList history READ history NOTIFY historyChanged)
public:
    static inline const QString activityID = QStringLiteral("clipboard.system");
    // The markers of content a clipboard history must skip.
    static const QString &concealed();
    static const QString &transient();

    static constexpr int kMaxImages = 12;
    static constexpr qint64 kMaxImageBytes = 0x3000000;  // 48 MiB
    // The text the history keeps, over all entries but images, in UTF-16 code units (16 MiB):
    // a new text pushes the oldest texts out. A text longer than all of it is not recorded,
    // as content that makes no entry is not: no toast calls it copied into a history that
    // does not hold it. Pasting it elsewhere is the clipboard owner's business, untouched.
    static constexpr qint64 kMaxTextUnits = 8 * 1024 * 1024;

    static ClipboardService &shared();

    // Whatever is on the pasteboard when the service is made is never recorded.
    ClipboardService(EventBus &bus, SettingsStore &settings, Scheduler &scheduler,
                     const ClipboardPlatform &platform, QObject *parent = nullptr);

    // Starts the pasteboard watch: a change is looked at by a poll half a second after it was
    // announced, changes within that half second by the same poll, as a 0.5 s polling timer
    // would; but nothing runs while nothing is copied. Starting again changes nothing.
    void start();
    // Ends the watch.
    void stopWatching();
    bool isWatching() const { return m_watching; }

    const QList<ClipboardEntry> &entries() const { return m_entries; }
    QVariantList history() const { return m_history; }

    // Removes the entry with that id; the activity ends with the last entry, else shows the
    // newest one.
    void remove(const ClipboardEntry &entry);
    Q_INVOKABLE void remove(const QString &id);
    // Empties the history and ends the clipboard activity, so the island drops the card at
    // once. The pasteboard keeps its content and its change count stays consumed: only the
    // next copy starts a new history.
    void clearHistory();

    // Writes the entry back (its files, its picture or its text) with the transient marker;
    // the write never re-enters the history.
    void copyToPasteboard(const ClipboardEntry &entry);
    Q_INVOKABLE void copyToPasteboard(const QString &id);
    // Writes a string of the views' own making back the same way and announces it.
    Q_INVOKABLE void copyText(const QString &text, const QString &title, const QColor &tint);
    // The link without its tracking parameters; none when there are none.
    static std::optional<QString> cleanURL(const QString &link);

    // Writes an image entry's picture as "Vorel <date> at <time>.png" into the Downloads
    // folder and announces the outcome; an entry without any picture is ignored.
    // True when the image reached the Downloads folder.
    bool saveImage(const ClipboardEntry &entry);
    Q_INVOKABLE bool saveImage(const QString &id);
    // Starts a message to an address, reveals files, opens a link; other kinds do nothing.
    void open(const ClipboardEntry &entry);
    Q_INVOKABLE void open(const QString &id);
    // The saved image's file name, from the entry's date.
    static QString savedImageName(const QDateTime &date);

    // One look at the pasteboard; the watch calls it.
    void poll();

Q_SIGNALS:
    void historyChanged();

private:
    void record(const ClipboardEntry &entry);
    void prune();
    void publish(const ClipboardEntry &entry);
    void publishActivity(const ClipboardEntry &entry);
    void historyDidChange();
    void schedulePoll();
    void write(const Pasteboard::Content &content);
    const ClipboardEntry *entryWithId(const QString &id) const;

    EventBus &m_bus;
    SettingsStore &m_settings;
    Scheduler &m_scheduler;
    Pasteboard &m_pasteboard;
    Workspace &m_workspace;
    QString m_downloadsPath;
    ClipboardEntryMaker m_maker;
    DelayedSlot m_pollSlot;
    bool m_watching = false;
    qint64 m_lastChangeCount = 0;
    QList<ClipboardEntry> m_entries;
    QVariantList m_history;
};
