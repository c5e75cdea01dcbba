#include "Services/Screenshots/Linux/InotifyScreenCaptureSource.h"

#include "Core/DebugTrace.h"
#include "Platform/Linux/XdgUserDirs.h"
#include "Services/Screenshots/ImageFileProbe.h"
#include "Services/Screenshots/Linux/CaptureFileNames.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A capture folder: files made, closed after writing, renamed, removed; the folder itself
// removed or moved away.
constexpr quint32 kFolderMask = IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO
    | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// A parent waited on until a capture folder below it appears.
constexpr quint32 kParentMask = IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

QString nearestExistingParent(const QString &path)
{
    QString parent = QFileInfo(path).path();
    while (!QFileInfo(parent).isDir()) {
        const QString up = QFileInfo(parent).path();
        if (up == parent)
            return {};
        parent = up;
    }
    return parent;
}

bool isRecent(const QFileInfo &file)
{
    const QDateTime written = file.lastModified();
    return written.isValid()
        && written >= QDateTime::currentDateTime().addSecs(
               -InotifyScreenCaptureSource::recentArrivalSeconds);
}

} // namespace

QList<CaptureFolder> InotifyScreenCaptureSource::defaultFolders()
{
    // Not through QStandardPaths: it reads user-dirs.dirs with a blocking open.
    auto folder = [](XdgUserDirs::Folder which) {
        const QString path = XdgUserDirs::location(which);
        return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
    };
    const QString pictures = folder(XdgUserDirs::Folder::pictures);
    const QString desktop = folder(XdgUserDirs::Folder::desktop);
    QList<CaptureFolder> folders;
    if (!pictures.isEmpty()) {
        folders.append({pictures + QStringLiteral("/Screenshots"), true});
        folders.append({pictures, false});
    }
    if (!desktop.isEmpty() && desktop != pictures)
        folders.append({desktop, false});
    return folders;
}

InotifyScreenCaptureSource::InotifyScreenCaptureSource(QList<CaptureFolder> folders,
                                                       QObject *parent)
    : QObject(parent)
{
    for (CaptureFolder &where : folders) {
        where.path = QDir::cleanPath(where.path);
        if (QDir::isAbsolutePath(where.path))
            m_folders.append(Folder{std::move(where), false, {}});
    }
}

InotifyScreenCaptureSource::~InotifyScreenCaptureSource()
{
    stop();
}

void InotifyScreenCaptureSource::start(Handler onAdded)
{
    m_handler = std::move(onAdded);
    if (m_watching)
        return;
    m_watching = true;
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0) {
        vorelDbg(QStringLiteral("screenshots: no folder watch (%1)")
                     .arg(QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this,
            &InotifyScreenCaptureSource::readEvents);
    arm(nullptr);
}

void InotifyScreenCaptureSource::stop()
{
    m_handler = nullptr;
    m_watching = false;
    m_notifier.reset();
    if (m_fd >= 0)
        ::close(m_fd);  // takes every watch with it
    m_fd = -1;
    m_pathsOfWd.clear();
    m_wdOfPath.clear();
    m_pendingMove.reset();
    for (Folder &folder : m_folders) {
        folder.armed = false;
        folder.fresh.clear();
    }
}

QStringList InotifyScreenCaptureSource::watchedFolders() const
{
    QStringList paths;
    for (const Folder &folder : m_folders) {
        if (folder.armed)
            paths.append(folder.where.path);
    }
    return paths;
}

// Puts every watch in place: each existing capture folder's own, and for each missing one its
// nearest existing parent's. Adding a watch that exists only widens its mask, so a folder that
// is also the parent of a missing one keeps both roles. lateFound, when given, receives the
// new pictures of folders that appeared since the last call.
void InotifyScreenCaptureSource::arm(QStringList *lateFound)
{
    if (m_fd < 0)
        return;
    QHash<QString, quint32> wanted;
    QSet<QString> folderPaths;
    for (const Folder &folder : std::as_const(m_folders)) {
        if (QFileInfo(folder.where.path).isDir()) {
            wanted[folder.where.path] |= kFolderMask;
            folderPaths.insert(folder.where.path);
        } else if (const QString parent = nearestExistingParent(folder.where.path); !parent.isEmpty()) {
            wanted[parent] |= kParentMask;
        }
    }
    QHash<int, QStringList> pathsOfWd;
    QHash<QString, int> wdOfPath;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        const int wd = ::inotify_add_watch(m_fd, QFile::encodeName(it.key()).constData(),
                                           it.value() | IN_MASK_ADD);
        if (wd < 0) {
            // Gone since the check, or the user's watch limit reached: that folder is not
            // watched until the next change of the folders around it.
            folderPaths.remove(it.key());
            continue;
        }
        pathsOfWd[wd].append(it.key());
        wdOfPath.insert(it.key(), wd);
    }
    for (auto it = m_pathsOfWd.cbegin(); it != m_pathsOfWd.cend(); ++it) {
        if (!pathsOfWd.contains(it.key()))
            ::inotify_rm_watch(m_fd, it.key());
    }
    m_pathsOfWd = std::move(pathsOfWd);
    m_wdOfPath = std::move(wdOfPath);
    for (Folder &folder : m_folders) {
        const bool armed = folderPaths.contains(folder.where.path);
        if (armed && !folder.armed && lateFound)
            collectArrivals(folder, *lateFound);
        if (!armed)
            folder.fresh.clear();
        folder.armed = armed;
    }
}

// A folder that appeared after the watch began holds nothing that was there when it began:
// its recent pictures are new, and any recent file that may still become one is fresh.
void InotifyScreenCaptureSource::collectArrivals(Folder &folder, QStringList &found)
{
    const QFileInfoList files = QDir(folder.where.path)
                                    .entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                                                   QDir::Time | QDir::Reversed);
    for (const QFileInfo &file : files) {
        if (!isRecent(file))
            continue;
        if (isCapture(folder, file.fileName()))
            found.append(file.absoluteFilePath());
        else
            folder.fresh.insert(file.fileName());
    }
}

void InotifyScreenCaptureSource::readEvents()
{
    // Room for many events at once; an event is a header and a name of at most NAME_MAX + 1.
    alignas(inotify_event) char buffer[16 * 1024];
    QStringList found;
    bool rearm = false;
    while (m_fd >= 0) {
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;  // drained (EAGAIN) or failed: wait for the next wake-up
        ssize_t at = 0;
        while (at + ssize_t(sizeof(inotify_event)) <= got) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            const ssize_t size = ssize_t(sizeof(inotify_event)) + ssize_t(event->len);
            if (at + size > got)
                break;
            handle(*event, found, rearm);
            at += size;
        }
    }
    if (rearm)
        arm(&found);
    found.removeDuplicates();
    if (!found.isEmpty() && m_handler) {
        const Handler handler = m_handler;  // the handler may stop the watch
        handler(found);
    }
}

void InotifyScreenCaptureSource::handle(const inotify_event &event, QStringList &found, bool &rearm)
{
    if (event.mask & IN_Q_OVERFLOW) {
        // Events were lost: what was fresh can no longer be told from what was there.
        for (Folder &folder : m_folders)
            folder.fresh.clear();
        m_pendingMove.reset();
        rearm = true;
        return;
    }
    const QStringList paths = m_pathsOfWd.value(event.wd);
    if (paths.isEmpty())
        return;  // a watch dropped since
    if (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
        // The folder went: its watch (which would follow a moved folder) goes too, and the
        // folder is waited for at its path again.
        dropWatch(event.wd);
        rearm = true;
        return;
    }
    const QString name = event.len > 0
        ? QFile::decodeName(QByteArray(event.name, int(::strnlen(event.name, event.len))))
        : QString();
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return;
    const bool moveArrival = (event.mask & IN_MOVED_TO) && m_pendingMove
        && m_pendingMove->cookie == event.cookie;
    if (event.mask & IN_ISDIR) {
        m_pendingMove.reset();
        if ((event.mask & (IN_CREATE | IN_MOVED_TO)) && !rearm) {
            for (const QString &path : paths)
                rearm = rearm || leadsToWaitingFolder(path + QLatin1Char('/') + name);
        }
        return;
    }
    if (!moveArrival && !(event.mask & IN_MOVED_FROM))
        m_pendingMove.reset();
    if (Folder *folder = folderOf(event.wd))
        handleFile(*folder, event, name, found);
    else if (moveArrival)
        m_pendingMove.reset();  // moved into a parent that is only waited on
}

void InotifyScreenCaptureSource::handleFile(Folder &folder, const inotify_event &event,
                                            const QString &name, QStringList &found)
{
    const QString path = folder.where.path + QLatin1Char('/') + name;
    if (event.mask & IN_CREATE) {
        folder.fresh.insert(name);
    } else if (event.mask & IN_CLOSE_WRITE) {
        // A file being written is complete when its writer closes it; one that stays
        // incomplete or is no picture yet stays fresh for its next close or rename.
        const QString closed = folder.fresh.contains(name) ? name : linkedTemporary(folder, name);
        if (!closed.isEmpty() && isCapture(folder, closed)) {
            folder.fresh.take(closed);
            found.append(folder.where.path + QLatin1Char('/') + closed);
        }
    } else if (event.mask & IN_MOVED_FROM) {
        m_pendingMove = PendingMove{event.cookie, folder.fresh.take(name)};
    } else if (event.mask & IN_MOVED_TO) {
        bool fresh = false;
        if (m_pendingMove && m_pendingMove->cookie == event.cookie) {
            // Renamed inside the watched folders: new only if it was made after the watch
            // began and not yet announced (a tool's temporary name becoming the real one).
            fresh = m_pendingMove->fresh;
            m_pendingMove.reset();
        } else {
            // Moved in from elsewhere: a tool that writes in another folder first, or the user
            // filing an old picture; only the first is recent.
            fresh = isRecent(QFileInfo(path));
        }
        if (!fresh)
            return;
        if (isCapture(folder, name))
            found.append(path);
        else
            folder.fresh.insert(name);
    } else if (event.mask & IN_DELETE) {
        folder.fresh.take(name);
    }
}

// A file written unnamed (O_TMPFILE, as QSaveFile does) and then linked under its name is
// reported made under that name, but closed under "#" and its inode number: the fresh name
// with that inode is the one closed.
QString InotifyScreenCaptureSource::linkedTemporary(const Folder &folder, const QString &name)
{
    if (!name.startsWith(QLatin1Char('#')))
        return {};
    bool ok = false;
    const qulonglong inode = QStringView(name).mid(1).toULongLong(&ok);
    if (!ok)
        return {};
    for (const QString &fresh : folder.fresh.names()) {
        struct stat st {};
        const QByteArray native = QFile::encodeName(folder.where.path + QLatin1Char('/') + fresh);
        if (::lstat(native.constData(), &st) == 0 && qulonglong(st.st_ino) == inode)
            return fresh;
    }
    return {};
}

void InotifyScreenCaptureSource::dropWatch(int wd)
{
    ::inotify_rm_watch(m_fd, wd);  // already gone after a removal; harmless then
    for (const QString &path : m_pathsOfWd.take(wd))
        m_wdOfPath.remove(path);
    for (Folder &folder : m_folders) {
        if (folder.armed && !m_wdOfPath.contains(folder.where.path)) {
            folder.armed = false;
            folder.fresh.clear();
        }
    }
}

InotifyScreenCaptureSource::Folder *InotifyScreenCaptureSource::folderOf(int wd)
{
    // Two capture folders may be one folder (a link); the one that takes any picture wins.
    Folder *best = nullptr;
    for (const QString &path : m_pathsOfWd.value(wd)) {
        for (Folder &folder : m_folders) {
            if (folder.armed && folder.where.path == path && (!best || folder.where.anyName))
                best = &folder;
        }
    }
    return best;
}

bool InotifyScreenCaptureSource::leadsToWaitingFolder(const QString &path) const
{
    for (const Folder &folder : m_folders) {
        if (!folder.armed
            && (folder.where.path == path || folder.where.path.startsWith(path + QLatin1Char('/'))))
            return true;
    }
    return false;
}

bool InotifyScreenCaptureSource::isCapture(const Folder &folder, const QString &name) const
{
    return CaptureFileNames::mayBeCapture(name, folder.where.anyName)
        && ImageFileProbe::isImage(folder.where.path + QLatin1Char('/') + name);
}
