/*
 * Runs a bus connect on its own thread and waits for it at most a given time, handing the result
 * across through state both threads share.
 */
#include "App/BusConnectDeadline.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

struct PendingBusConnect {
    std::mutex mutex;
    std::condition_variable done;
    // Empty until the worker stores its result. The wait's predicate reads it, so a notify sent
    // before the wait starts is not lost.
    std::optional<QDBusConnection> connection;
};

} // namespace

std::optional<QDBusConnection> BusConnectDeadline::connect(const std::function<QDBusConnection()> &connect,
                                                           int timeoutMs)
{
    // Shared with the worker, which may outlive this call.
    auto pending = std::make_shared<PendingBusConnect>();
    // `connect` is copied into the worker, which may still run after this call has returned.
    std::thread worker([pending, connect] {
        QDBusConnection connection = connect();
        const std::lock_guard lock(pending->mutex);
        pending->connection = std::move(connection);
        pending->done.notify_all();
    });
    std::unique_lock lock(pending->mutex);
    const bool answered = pending->done.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                                 [&] { return pending->connection.has_value(); });
    // Released before detaching or joining, so the worker, which needs the mutex to store its
    // result, is never blocked by this thread.
    lock.unlock();
    if (!answered) {
        // The worker holds its own reference to pending, so the shared state lives until the
        // worker finishes.
        worker.detach();
        return std::nullopt;
    }
    worker.join();
    return pending->connection;
}
