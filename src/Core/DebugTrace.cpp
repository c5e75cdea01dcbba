#include "Core/DebugTrace.h"

#include <QMutex>
#include <QTimeZone>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

QMutex &pathMutex()
{
    static QMutex m;
    return m;
}

QString &currentPath()
{
    static QString p = DebugTrace::defaultPath();
    return p;
}

QString writePath()
{
    QMutexLocker lock(&pathMutex());
    return currentPath();
}

bool isOursAlone(int fd, struct stat &st)
{
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
        && st.st_nlink == 1;
}

int openTrace(const QByteArray &name)
{
    return ::open(name.constData(),
                  O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                  S_IRUSR | S_IWUSR);
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written,
                                  static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

// One background thread writes the queued lines in order. The queue is bounded: when the
// disk cannot keep up, further lines are dropped rather than held in memory.
class TraceWriter {
public:
    static TraceWriter &shared()
    {
        static TraceWriter writer;
        return writer;
    }

    void enqueue(QString file, QString line)
    {
        std::unique_lock lock(m_mutex);
        if (m_queue.size() >= kMaxQueued)
            return;
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        m_queue.push_back({std::move(file), std::move(line)});
        ++m_queuedCount;
        m_wake.notify_one();
    }

    void flush()
    {
        std::unique_lock lock(m_mutex);
        const quint64 target = m_queuedCount;
        m_done.wait(lock, [&] { return m_writtenCount >= target; });
    }

    ~TraceWriter()
    {
        {
            std::unique_lock lock(m_mutex);
            m_stopping = true;
            m_wake.notify_one();
        }
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    static constexpr size_t kMaxQueued = 4096;
    struct Item {
        QString file;
        QString line;
    };

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty())
                return;  // stopping with nothing left to write
            Item item = std::move(m_queue.front());
            m_queue.pop_front();
            lock.unlock();
            DebugTrace::appendLine(item.file, item.line);
            lock.lock();
            ++m_writtenCount;
            m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<Item> m_queue;
    quint64 m_queuedCount = 0;
    quint64 m_writtenCount = 0;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace

namespace DebugTrace {

QString defaultPath() { return QStringLiteral("/tmp/vorelharbor-debug.log"); }

QString path()
{
    flush();
    return writePath();
}

void setPath(const QString &p)
{
    flush();  // lines already handed over still go to the file they were meant for
    QMutexLocker lock(&pathMutex());
    currentPath() = p;
}

QString formatLine(const QDateTime &when, const QString &message)
{
    QString text = message;
    if (text.size() > kMaxMessageLength) {
        qsizetype cut = kMaxMessageLength;
        if (text.at(cut - 1).isHighSurrogate())
            --cut;  // never split a character in two
        text.truncate(cut);
        text.append(QChar(0x2026));
    }
    return when.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000 ")
        + text + QLatin1Char('\n');
}

bool appendLine(const QString &file, const QString &line)
{
    const QByteArray name = file.toLocal8Bit();
    const QByteArray bytes = line.toUtf8();
    // Twice at most: a second time after moving a full file aside.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = openTrace(name);
        if (fd < 0)
            return false;
        struct stat st {};
        if (!isOursAlone(fd, st)) {
            ::close(fd);
            return false;
        }
        if ((st.st_mode & 077) != 0)
            ::fchmod(fd, S_IRUSR | S_IWUSR);
        if (st.st_size + bytes.size() > kMaxFileBytes && st.st_size > 0) {
            // Keep the previous megabyte beside the file. Renaming replaces whatever sits at
            // "<path>.1" without following it; in a sticky folder another user's file there
            // makes the rename fail, and then the file is emptied instead.
            if (attempt == 0 && ::rename(name.constData(), (name + ".1").constData()) == 0) {
                ::close(fd);
                continue;
            }
            if (::ftruncate(fd, 0) != 0) {
                ::close(fd);
                return false;
            }
        }
        const bool ok = writeAll(fd, bytes);
        ::close(fd);
        return ok;
    }
    return false;
}

void flush() { TraceWriter::shared().flush(); }

} // namespace DebugTrace

void vorelDbg(const QString &message)
{
    TraceWriter::shared().enqueue(writePath(),
                                  DebugTrace::formatLine(QDateTime::currentDateTimeUtc(), message));
}
