// GLib's headers come before Qt's: gio declares a struct member named `signals`, which Qt
// defines as a macro.
#include <libecal/libecal.h>
#include <libedataserver/libedataserver.h>

#include "Services/Calendar/Linux/EdsCalendarStore.h"

#include "Services/Calendar/Linux/EdsEventReader.h"

#include <QCoreApplication>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QThreadPool>
#include <QTimer>
#include <map>
#include <utility>

namespace {

// One enabled calendar source and what the store holds for it; the source, client and view
// references and the cancellable belong to the entry and are released by close(). The vector of
// entries is rebuilt by syncCalendars, so code that waits on an asynchronous answer keeps the uid
// and looks the entry up again.
struct Calendar {
    ESource *source = nullptr;
    QString uid;
    std::optional<QColor> color;
    ECalClient *client = nullptr;
    GCancellable *cancellable = nullptr;  // connection and view requests
    ECalClientView *view = nullptr;
    // Set while e_cal_client_connect is pending so syncCalendars does not start a second
    // connection; cleared whatever the outcome.
    bool connecting = false;
    // Keeps openView from asking twice while a view request is pending.
    bool viewRequested = false;
    // What the calendar last answered, shown again while it does not answer.
    QList<CalendarStoreEvent> lastEvents;
};

// One fetchEvents call, kept in fetches under its id until every calendar in waiting has answered
// or the deadline has passed; done is then called once with all results.
struct Fetch {
    QDateTime from;
    QDateTime to;
    std::function<void(QList<CalendarStoreEvent>)> done;
    // The calendar uids at the time of the call, so the combined list follows calendar order
    // whatever order the answers arrive in.
    QStringList order;
    QHash<QString, QList<CalendarStoreEvent>> results;
    // Uids still to answer; the fetch finishes when this is empty.
    QSet<QString> waiting;
    // The cancellables of reads running in the pool, one reference each held here and dropped in
    // answered.
    QHash<QString, GCancellable *> running;
    // A single-shot timer parented to the store's context, stopped and deleted when the fetch
    // finishes.
    QTimer *deadline = nullptr;
};

// The colour in the source's calendar extension, or none when there is no such extension or its
// text does not parse as a colour, as with an empty one.
std::optional<QColor> colorOf(ESource *source)
{
    if (!e_source_has_extension(source, E_SOURCE_EXTENSION_CALENDAR))
        return std::nullopt;
    auto *selectable = E_SOURCE_SELECTABLE(e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR));
    gchar *colorName = e_source_selectable_dup_color(selectable);
    const QColor color(QString::fromUtf8(colorName));
    g_free(colorName);
    if (!color.isValid())
        return std::nullopt;
    return color;
}

// Keeps events touching [from, to], both ends inclusive: for a window from Tuesday 00:00, an event
// ending exactly then stays and one ending Monday evening goes. Used to cut a calendar's last
// answer down to a newer window.
QList<CalendarStoreEvent> overlapping(const QList<CalendarStoreEvent> &events, const QDateTime &from,
                                      const QDateTime &to)
{
    QList<CalendarStoreEvent> kept;
    for (const auto &e : events) {
        if (e.end >= from && e.start <= to)
            kept.append(e);
    }
    return kept;
}

} // namespace

// The store's state, shared so GLib callbacks and pool tasks can hold it weakly and do nothing
// once it is gone. Members are used on the main thread; the read tasks touch none of them and send
// their results back through a queued call.
struct EdsCalendarStore::Private : std::enable_shared_from_this<EdsCalendarStore::Private> {
    // Owns the deadline timers and bounds the single-shot callbacks, so they go with the store.
    QObject context;
    ESourceRegistry *registry = nullptr;
    GCancellable *registryCancellable = nullptr;
    // Callers waiting on the single registry request; each is answered once.
    QList<std::function<void(CalendarStore::Access)>> accessAnswers;
    std::vector<Calendar> calendars;
    std::map<quint64, Fetch> fetches;
    quint64 nextFetch = 1;
    std::function<void()> onChange;
    // The reads' threads, kept between refreshes: a thread that came and went with every read
    // would set up and tear down its event dispatcher each time, more than a read at rest
    // costs. Last: destroyed first, waiting for reads still running.
    QThreadPool readers;

    Private();
    ~Private();

    // Cancels the reads still running and waits for their threads to end.
    void endReads();

    Calendar *calendar(const QString &uid);
    void registryAnswered(ESourceRegistry *answer);
    void syncCalendars();
    void connect(Calendar &calendar);
    void connected(const QString &uid, ECalClient *client);
    void backendDied(ECalClient *client);
    void openView(Calendar &calendar);
    void viewOpened(const QString &uid, ECalClientView *view);
    void closeView(Calendar &calendar);
    void close(Calendar &calendar);
    void read(quint64 fetchId, const Calendar &calendar);
    void answered(quint64 fetchId, const QString &uid, QList<CalendarStoreEvent> events,
                  bool complete);
    void timedOut(quint64 fetchId);
    void finishIfDone(quint64 fetchId);
    void changed();
};

namespace {

// What an asynchronous GLib call carries back: the store (weakly, it may be gone by then)
// and the calendar it was about.
struct CallContext {
    std::weak_ptr<EdsCalendarStore::Private> store;
    QString uid;
};

// Only a cast: each callback wraps it in a unique_ptr, so the CallContext allocated at the call
// site is deleted exactly once whatever the outcome.
CallContext *takeContext(gpointer data)
{
    return static_cast<CallContext *>(data);
}

// A failed or cancelled request yields null, which registryAnswered reports as denied; a registry
// arriving after the store is gone is released here.
void registryReady(GObject *, GAsyncResult *result, gpointer data)
{
    std::unique_ptr<CallContext> context(takeContext(data));
    GError *error = nullptr;
    ESourceRegistry *registry = e_source_registry_new_finish(result, &error);
    g_clear_error(&error);
    if (auto store = context->store.lock())
        store->registryAnswered(registry);
    else if (registry)
        g_object_unref(registry);
}

// A failed connection reaches connected() as a null client, so fetches waiting on that calendar
// still get an answer.
void clientReady(GObject *, GAsyncResult *result, gpointer data)
{
    std::unique_ptr<CallContext> context(takeContext(data));
    GError *error = nullptr;
    EClient *client = e_cal_client_connect_finish(result, &error);
    g_clear_error(&error);
    auto store = context->store.lock();
    if (!store) {
        if (client)
            g_object_unref(client);
        return;
    }
    store->connected(context->uid, client ? E_CAL_CLIENT(client) : nullptr);
}

void viewReady(GObject *source, GAsyncResult *result, gpointer data)
{
    std::unique_ptr<CallContext> context(takeContext(data));
    ECalClientView *view = nullptr;
    GError *error = nullptr;
    // On failure the view is set to null, so viewOpened only clears the pending request.
    if (!e_cal_client_get_view_finish(E_CAL_CLIENT(source), result, &view, &error))
        view = nullptr;
    g_clear_error(&error);
    auto store = context->store.lock();
    if (!store) {
        if (view)
            g_object_unref(view);
        return;
    }
    store->viewOpened(context->uid, view);
}

// The view and registry handlers get the raw Private as data; closeView, close and the destructor
// disconnect them by that data.
void viewChanged(ECalClientView *, gpointer, gpointer data)
{
    static_cast<EdsCalendarStore::Private *>(data)->changed();
}

void viewComplete(ECalClientView *, const GError *, gpointer data)
{
    static_cast<EdsCalendarStore::Private *>(data)->changed();
}

void sourceChanged(ESourceRegistry *, ESource *source, gpointer data)
{
    // Signals for sources without the calendar extension are ignored.
    if (e_source_has_extension(source, E_SOURCE_EXTENSION_CALENDAR))
        static_cast<EdsCalendarStore::Private *>(data)->changed();
}

void clientDied(ECalClient *client, gpointer data)
{
    static_cast<EdsCalendarStore::Private *>(data)->backendDied(client);
}

} // namespace

EdsCalendarStore::Private::Private()
{
    // Reads beyond kMaxReadsAtOnce queue in the pool.
    readers.setMaxThreadCount(kMaxReadsAtOnce);
    readers.setExpiryTimeout(-1);  // never let an idle thread go
}

EdsCalendarStore::Private::~Private()
{
    // After waiting for the reads, no task is still running when the calendars are closed; the
    // references held in running are then released. Pending done callbacks are never called.
    endReads();
    for (auto &[id, fetch] : fetches) {
        for (GCancellable *running : std::as_const(fetch.running))
            g_object_unref(running);
    }
    for (Calendar &c : calendars)
        close(c);
    if (registryCancellable) {
        g_cancellable_cancel(registryCancellable);
        g_object_unref(registryCancellable);
    }
    if (registry) {
        // Handlers are disconnected before the store's reference is dropped.
        g_signal_handlers_disconnect_by_data(registry, this);
        g_object_unref(registry);
    }
}

void EdsCalendarStore::Private::endReads()
{
    for (auto &[id, fetch] : fetches) {
        for (GCancellable *running : std::as_const(fetch.running))
            g_cancellable_cancel(running);
    }
    // Blocks until every task in the pool, queued or running, has returned.
    readers.waitForDone();
}

// Linear search by uid; the pointer is valid only until calendars is next rebuilt.
Calendar *EdsCalendarStore::Private::calendar(const QString &uid)
{
    for (Calendar &c : calendars) {
        if (c.uid == uid)
            return &c;
    }
    return nullptr;
}

void EdsCalendarStore::Private::registryAnswered(ESourceRegistry *answer)
{
    // The timeout keeps its own reference; clearing this one lets a later requestAccess start a
    // fresh request after a denial.
    g_clear_object(&registryCancellable);
    registry = answer;
    if (registry) {
        for (const char *signal : {"source-added", "source-removed", "source-enabled",
                                   "source-disabled", "source-changed"})
            g_signal_connect(registry, signal, G_CALLBACK(sourceChanged), this);
    }
    const CalendarStore::Access access = registry ? CalendarStore::Access::granted : CalendarStore::Access::denied;
    // Taken before calling out, so a caller asking again from inside its answer does not change
    // the list being walked.
    const auto answers = std::exchange(accessAnswers, {});
    for (const auto &answer : answers)
        answer(access);
}

// Rebuilds calendars in the registry's order of enabled calendar sources. Known calendars move
// over with their client, view and lastEvents, leaving an empty entry behind; new ones take a
// source reference. An old entry still holding a source was removed or disabled and is closed.
// Every calendar with neither client nor pending connection is then connected, which is how a
// calendar whose backend died comes back.
void EdsCalendarStore::Private::syncCalendars()
{
    GList *sources = e_source_registry_list_enabled(registry, E_SOURCE_EXTENSION_CALENDAR);
    std::vector<Calendar> kept;
    for (GList *item = sources; item; item = item->next) {
        auto *source = E_SOURCE(item->data);
        const QString uid = QString::fromUtf8(e_source_get_uid(source));
        Calendar *known = calendar(uid);
        if (known) {
            kept.push_back(std::exchange(*known, Calendar{}));
        } else {
            Calendar fresh;
            fresh.source = E_SOURCE(g_object_ref(source));
            fresh.uid = uid;
            kept.push_back(std::move(fresh));
        }
        // Read again on every sync, so a changed colour shows on the next read.
        kept.back().color = colorOf(source);
    }
    g_list_free_full(sources, g_object_unref);
    for (Calendar &gone : calendars) {
        if (gone.source)
            close(gone);
    }
    calendars = std::move(kept);
    for (Calendar &c : calendars) {
        if (!c.client && !c.connecting)
            connect(c);
    }
}

void EdsCalendarStore::Private::connect(Calendar &c)
{
    c.connecting = true;
    if (!c.cancellable)
        c.cancellable = g_cancellable_new();
    // -1: no wait for the backend to reach its remote store; an offline calendar still reads.
    e_cal_client_connect(c.source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, guint32(-1), c.cancellable,
                         clientReady, new CallContext{weak_from_this(), c.uid});
}

// The calendar may have gone while connecting; its client is then released. Fetches made while it
// was connecting wait on it with no read running: they now get a read, or, if the connection
// failed, its last events marked incomplete. Ids are collected first because an answer can finish
// a fetch and call done, which may add or remove fetches.
void EdsCalendarStore::Private::connected(const QString &uid, ECalClient *client)
{
    Calendar *c = calendar(uid);
    if (!c) {
        if (client)
            g_object_unref(client);
        return;
    }
    // Cleared on failure too, so the next syncCalendars tries again.
    c->connecting = false;
    c->client = client;
    if (client) {
        // Floating times are the user's local time.
        e_cal_client_set_default_timezone(client, e_cal_util_get_system_timezone());
        g_signal_connect(client, "backend-died", G_CALLBACK(clientDied), this);
        // A view only while someone watches; startWatching opens the others.
        if (onChange)
            openView(*c);
    }
    std::vector<quint64> ids;
    for (const auto &[id, fetch] : fetches) {
        if (fetch.waiting.contains(uid) && !fetch.running.contains(uid))
            ids.push_back(id);
    }
    for (quint64 id : ids) {
        if (client)
            read(id, *c);
        else
            answered(id, uid, c->lastEvents, false);
    }
}

// Every calendar on that client loses its view and client; with connecting false, syncCalendars
// connects it again, and changed() prompts that read when someone is watching.
void EdsCalendarStore::Private::backendDied(ECalClient *client)
{
    for (Calendar &c : calendars) {
        if (c.client == client) {
            closeView(c);
            g_signal_handlers_disconnect_by_data(c.client, this);
            g_clear_object(&c.client);
        }
    }
    changed();  // the next read connects again
}

void EdsCalendarStore::Private::openView(Calendar &c)
{
    // Without a client there is nothing to query; the view comes from connected() later.
    if (!c.client || c.view || c.viewRequested)
        return;
    c.viewRequested = true;
    // Uses the calendar's cancellable, so close() cancels a pending view request too.
    e_cal_client_get_view(c.client, "#t", c.cancellable, viewReady,
                          new CallContext{weak_from_this(), c.uid});
}

void EdsCalendarStore::Private::viewOpened(const QString &uid, ECalClientView *view)
{
    Calendar *c = calendar(uid);
    if (c)
        c->viewRequested = false;
    if (!view)
        return;
    // A view that arrives after its calendar went away, after stopWatching, or beside one already
    // open is released.
    if (!c || !onChange || c->view) {
        g_object_unref(view);
        return;
    }
    c->view = view;
    // Only changes matter: the events themselves are read by instance generation.
    GError *error = nullptr;
    e_cal_client_view_set_flags(view, E_CAL_CLIENT_VIEW_FLAGS_NONE, &error);
    g_clear_error(&error);
    for (const char *signal : {"objects-added", "objects-modified", "objects-removed"})
        g_signal_connect(view, signal, G_CALLBACK(viewChanged), this);
    // The view goes live some time after the first read; whatever changed in between would
    // otherwise wait for the periodic refresh, so its completion counts as a change too.
    g_signal_connect(view, "complete", G_CALLBACK(viewComplete), this);
    e_cal_client_view_start(view, &error);
    g_clear_error(&error);
}

void EdsCalendarStore::Private::closeView(Calendar &c)
{
    if (!c.view)
        return;
    // Handlers go first so no change is reported from a view being torn down.
    g_signal_handlers_disconnect_by_data(c.view, this);
    GError *error = nullptr;
    e_cal_client_view_stop(c.view, &error);
    g_clear_error(&error);
    g_clear_object(&c.view);
}

void EdsCalendarStore::Private::close(Calendar &c)
{
    // Cancels pending connect and view requests; their callbacks still run and release whatever
    // they receive.
    if (c.cancellable) {
        g_cancellable_cancel(c.cancellable);
        g_clear_object(&c.cancellable);
    }
    closeView(c);
    if (c.client) {
        g_signal_handlers_disconnect_by_data(c.client, this);
        g_clear_object(&c.client);
    }
    g_clear_object(&c.source);
}

// Requires the fetch to exist and the calendar to have a client. The fetch holds one reference to
// the new cancellable in running; the task takes its own references to it and to the client, so
// the calendar can be closed or the fetch finished while the read runs. The window goes to the
// thread as whole seconds since the epoch.
void EdsCalendarStore::Private::read(quint64 fetchId, const Calendar &c)
{
    Fetch &fetch = fetches.at(fetchId);
    GCancellable *cancellable = g_cancellable_new();
    fetch.running.insert(c.uid, cancellable);
    auto *client = E_CAL_CLIENT(g_object_ref(c.client));
    g_object_ref(cancellable);
    const qint64 from = fetch.from.toSecsSinceEpoch();
    const qint64 to = fetch.to.toSecsSinceEpoch();
    std::weak_ptr<Private> store = weak_from_this();
    readers.start([store, client, cancellable, from, to, fetchId, uid = c.uid, color = c.color] {
        QList<CalendarStoreEvent> events =
            EdsEventReader::read(client, from, to, cancellable, color);
        // A read cancelled by the deadline or by endReads counts as incomplete, and answered puts
        // the last known events in its place.
        const bool complete = !g_cancellable_is_cancelled(cancellable);
        g_object_unref(client);
        g_object_unref(cancellable);
        // The application object lives as long as the event loop that runs the answer.
        if (QCoreApplication *app = QCoreApplication::instance()) {
            // Queued to the application object so answered runs on the main thread; with no
            // application object the answer is dropped.
            QMetaObject::invokeMethod(
                app,
                [store, fetchId, uid, events = std::move(events), complete]() mutable {
                    if (auto d = store.lock())
                        d->answered(fetchId, uid, std::move(events), complete);
                },
                Qt::QueuedConnection);
        }
    });
}

// Drops answers for a finished fetch or an already answered calendar, such as a read ending after
// the deadline answered for it. A complete answer becomes the calendar's lastEvents; an incomplete
// one is replaced by lastEvents cut to this window, whatever events it carried. A complete answer
// for a calendar no longer listed is used once and not kept.
void EdsCalendarStore::Private::answered(quint64 fetchId, const QString &uid,
                                         QList<CalendarStoreEvent> events, bool complete)
{
    auto it = fetches.find(fetchId);
    if (it == fetches.end() || !it->second.waiting.contains(uid))
        return;
    Fetch &fetch = it->second;
    if (GCancellable *running = fetch.running.take(uid))
        g_object_unref(running);
    Calendar *c = calendar(uid);
    if (complete && c)
        c->lastEvents = events;
    else if (!complete)
        events = c ? overlapping(c->lastEvents, fetch.from, fetch.to) : QList<CalendarStoreEvent>{};
    fetch.results.insert(uid, std::move(events));
    fetch.waiting.remove(uid);
    finishIfDone(fetchId);
}

void EdsCalendarStore::Private::timedOut(quint64 fetchId)
{
    auto it = fetches.find(fetchId);
    if (it == fetches.end())
        return;
    // A copy, since answered removes from waiting and may erase the fetch.
    const QSet<QString> waiting = it->second.waiting;
    // The cancelled reads answer later and are dropped, as their calendars no longer wait.
    for (GCancellable *running : std::as_const(it->second.running))
        g_cancellable_cancel(running);
    // Each answer may finish the read, so the read is looked up again by its id every time.
    for (const QString &uid : waiting) {
        Calendar *c = calendar(uid);
        answered(fetchId, uid, c ? c->lastEvents : QList<CalendarStoreEvent>{}, false);
    }
}

void EdsCalendarStore::Private::finishIfDone(quint64 fetchId)
{
    auto it = fetches.find(fetchId);
    if (it == fetches.end() || !it->second.waiting.isEmpty())
        return;
    // Moved out and erased before done runs, so done may start a new fetch; deleteLater because
    // this may run inside the deadline's own timeout.
    Fetch fetch = std::move(it->second);
    fetches.erase(it);
    if (fetch.deadline) {
        fetch.deadline->stop();
        fetch.deadline->deleteLater();
    }
    QList<CalendarStoreEvent> all;
    for (const QString &uid : std::as_const(fetch.order))
        all.append(fetch.results.value(uid));
    fetch.done(std::move(all));
}

void EdsCalendarStore::Private::changed()
{
    // Only while watching; stopWatching clears onChange.
    if (onChange)
        onChange();
}

EdsCalendarStore &EdsCalendarStore::shared()
{
    // Never destroyed (the library stays loaded for the process's life), but its kept reader
    // threads end with the application object, as the global pool's do, not at the exit after;
    // a read still running then is cancelled rather than waited for.
    static EdsCalendarStore *store = [] {
        auto *made = new EdsCalendarStore;
        // Post routines run while the application object is being destroyed.
        qAddPostRoutine([] { shared().d->endReads(); });
        return made;
    }();
    return *store;
}

// make_shared is required: weak_from_this works only on an object owned by a shared_ptr.
EdsCalendarStore::EdsCalendarStore() : d(std::make_shared<Private>()) {}

EdsCalendarStore::~EdsCalendarStore() = default;

void EdsCalendarStore::requestAccess(std::function<void(Access)> answer)
{
    // Already granted: answered on a later turn through context, never from inside this call.
    if (d->registry) {
        QTimer::singleShot(0, &d->context, [answer = std::move(answer)] { answer(Access::granted); });
        return;
    }
    d->accessAnswers.append(std::move(answer));
    if (d->registryCancellable)
        return;  // already asked; the answer goes to every caller
    d->registryCancellable = g_cancellable_new();
    // The CallContext holds d weakly, so a registry answering after the store is gone is released
    // in registryReady.
    e_source_registry_new(d->registryCancellable, registryReady,
                          new CallContext{d, QString()});
    // A registry that cannot be started or does not answer counts as no calendar store.
    GCancellable *cancellable = d->registryCancellable;
    g_object_ref(cancellable);
    // With no answer by then, the request is cancelled, registryReady gets null and every waiting
    // caller hears denied; if the registry answered first, cancelling does nothing. The timer
    // keeps its own reference because registryAnswered drops the store's.
    QTimer::singleShot(kRegistryTimeoutMs, &d->context, [cancellable] {
        g_cancellable_cancel(cancellable);
        g_object_unref(cancellable);
    });
}

void EdsCalendarStore::fetchEvents(const QDateTime &from, const QDateTime &to,
                                   std::function<void(QList<CalendarStoreEvent>)> done)
{
    // Ids start at 1 and only grow, so a late answer never reaches a newer fetch.
    const quint64 id = d->nextFetch++;
    Fetch &fetch = d->fetches[id];
    fetch.from = from;
    fetch.to = to;
    fetch.done = std::move(done);
    // Synced only once the registry exists, after access was granted; source changes take effect
    // here, on the next read. Without a registry there are no calendars and the answer is empty.
    if (d->registry)
        d->syncCalendars();
    for (const Calendar &c : d->calendars) {
        fetch.order.append(c.uid);
        fetch.waiting.insert(c.uid);
    }
    // No calendars: done gets an empty list on a later turn, keeping the answer out of this call.
    if (fetch.waiting.isEmpty()) {
        QTimer::singleShot(0, &d->context, [store = std::weak_ptr<Private>(d), id] {
            if (auto p = store.lock())
                p->finishIfDone(id);
        });
        return;
    }
    fetch.deadline = new QTimer(&d->context);
    fetch.deadline->setSingleShot(true);
    QObject::connect(fetch.deadline, &QTimer::timeout, &d->context,
                     [store = std::weak_ptr<Private>(d), id] {
                         if (auto p = store.lock())
                             p->timedOut(id);
                     });
    // Calendars without a client are read once connected() sees them; any that stay silent are
    // answered by timedOut with their last events.
    fetch.deadline->start(kFetchTimeoutMs);
    for (const Calendar &c : d->calendars) {
        if (c.client)
            d->read(id, c);
    }
}

void EdsCalendarStore::startWatching(std::function<void()> onChange)
{
    // Replaces any earlier callback; views open only on connected calendars, the rest get theirs
    // in connected().
    d->onChange = std::move(onChange);
    for (Calendar &c : d->calendars)
        d->openView(c);
}

void EdsCalendarStore::stopWatching()
{
    d->onChange = nullptr;
    // View requests still pending are released in viewOpened, which sees onChange cleared.
    for (Calendar &c : d->calendars)
        d->closeView(c);
}

// The entry of the on-demand library "calendar_eds" (OnDemandCalendarStore opens it).
extern "C" Q_DECL_EXPORT CalendarStore *vorel_calendar_store()
{
    // Points to the shared store, which is never deleted.
    return &EdsCalendarStore::shared();
}
