#pragma once

#include "Services/Screenshots/Linux/FreshNames.h"
#include "Services/Screenshots/ScreenCaptureSource.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QSocketNotifier;
struct inotify_event;

// A folder where captures land.
struct CaptureFolder {
    QString path;          // absolute
    bool anyName = false;  // every picture counts, not only the capture tools' names
};

// Screen captures on a Linux desktop, where no file is marked as one: a new picture in the
// Pictures folder's "Screenshots" folder, or a picture named as the capture tools name theirs
// (CaptureFileNames) in the Pictures or Desktop folder. Watched through inotify, no polling.
//
// A file is new when it was created in the folder after the watch began and its writer has
// closed it (announced once, when complete), when a file created so is renamed from a
// temporary name, or when it is moved in from an unwatched folder having been written in the
// last recentArrivalSeconds. Files there when the watch begins, a rename of any other file and
// a rewrite of an existing file are never new. Every candidate must be a picture by content.
//
// A folder that does not exist yet is waited for on its nearest existing parent; when it
// appears it is watched, and the pictures already in it that are that recent count as new
// (the folder did not exist when watching began). A watched folder that is removed or moved
// away is waited for again the same way.
class InotifyScreenCaptureSource final : public QObject, public ScreenCaptureSource {
    Q_OBJECT
public:
    static constexpr qint64 recentArrivalSeconds = 30;

    // The user's Pictures/Screenshots (any picture), Pictures and Desktop (tools' names).
    static QList<CaptureFolder> defaultFolders();

    explicit InotifyScreenCaptureSource(QList<CaptureFolder> folders = defaultFolders(),
                                        QObject *parent = nullptr);
    ~InotifyScreenCaptureSource() override;

    void start(Handler onAdded) override;
    void stop() override;
    bool isWatching() const override { return m_watching; }

    // The folders watched for captures now (the others wait for their folder to appear).
    QStringList watchedFolders() const;

private:
    struct Folder {
        CaptureFolder where;
        bool armed = false;  // its own watch is in place
        FreshNames fresh;
    };
    struct PendingMove {
        quint32 cookie = 0;
        bool fresh = false;
    };

    void readEvents();
    void handle(const inotify_event &event, QStringList &found, bool &rearm);
    void handleFile(Folder &folder, const inotify_event &event, const QString &name,
                    QStringList &found);
    void arm(QStringList *lateFound);
    void collectArrivals(Folder &folder, QStringList &found);
    void dropWatch(int wd);
    Folder *folderOf(int wd);
    bool leadsToWaitingFolder(const QString &path) const;
    bool isCapture(const Folder &folder, const QString &name) const;
    static QString linkedTemporary(const Folder &folder, const QString &name);

    QList<Folder> m_folders;
    Handler m_handler;
    bool m_watching = false;
    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QHash<int, QStringList> m_pathsOfWd;
    QHash<QString, int> m_wdOfPath;
    std::optional<PendingMove> m_pendingMove;  // a move out of a watched folder, awaiting its arrival
};
