// A calendar read over Evolution Data Server with 5,000 events (a fifth of them recurring):
// time per read, and how long the main thread's event loop was held up while reads ran.
// Run it through bench/calendar.sh, which gives it a private bus and a throwaway home; it
// writes the local calendar itself before the store first starts. Figures only; no pass/fail.

#include "Services/Calendar/Linux/EdsCalendarStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kEvents = 5000;
constexpr int kRecurring = 1000;
constexpr int kReads = 10;

QString stamp(const QDateTime &when)
{
    return when.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// Single events spread over four months around today, recurring ones (daily and weekly) begun
// three months ago; none starts in the next three hours, so no meeting is near.
bool writeCalendar(const QDateTime &now)
{
    const QString dir = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/evolution/calendar/system");
    if (!QDir().mkpath(dir))
        return false;
    QFile file(dir + QStringLiteral("/calendar.ics"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vorel//Bench//EN\r\n");
    for (int i = 0; i < kEvents; ++i) {
        const bool recurring = i < kRecurring;
        const int day = recurring ? -90 : (i * 7919) % 120 - 60;
        // Hours 3 to 21 after now's time of day, so no occurrence falls in the next three hours.
        const int minutes = 180 + (i * 37) % (18 * 60);
        const QDateTime start = now.addDays(day).addSecs(qint64(minutes) * 60);
        QString event = QStringLiteral("BEGIN:VEVENT\r\nUID:bench-%1\r\nDTSTAMP:20260101T000000Z\r\n"
                                       "DTSTART:%2\r\nDTEND:%3\r\nSUMMARY:Meeting %1\r\n"
                                       "DESCRIPTION:Agenda https://example.com/%1 and "
                                       "https://zoom.us/j/%1\r\n")
                            .arg(i)
                            .arg(stamp(start), stamp(start.addSecs(1800)));
        if (recurring)
            event += i % 2 ? QStringLiteral("RRULE:FREQ=DAILY\r\n")
                           : QStringLiteral("RRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR\r\n");
        event += QStringLiteral("END:VEVENT\r\n");
        file.write(event.toUtf8());
    }
    file.write("END:VCALENDAR\r\n");
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("XDG_DATA_HOME")) {
        std::fprintf(stderr, "run through bench/calendar.sh (it sets a throwaway home)\n");
        return 1;
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (!writeCalendar(now)) {
        std::fprintf(stderr, "cannot write the local calendar\n");
        return 1;
    }

    // The longest gap between the ticks of a 1 ms timer is how long the main thread was busy.
    QElapsedTimer loop;
    qint64 lastTick = 0;
    qint64 longestStall = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 t = loop.nsecsElapsed();
        longestStall = std::max(longestStall, t - lastTick);
        lastTick = t;
    });

    EdsCalendarStore store;
    std::vector<double> readMs;
    qsizetype occurrences = 0;
    QElapsedTimer read;
    std::function<void()> next;
    next = [&] {
        read.start();
        store.fetchEvents(now.addSecs(-4 * 3600), now.toLocalTime().addDays(5),
                          [&](QList<CalendarStoreEvent> events) {
                              readMs.push_back(double(read.nsecsElapsed()) / 1e6);
                              occurrences = events.size();
                              if (readMs.size() == 1) {
                                  // The first read opens the calendar; stalls count from the second.
                                  loop.start();
                                  lastTick = 0;
                                  longestStall = 0;
                                  ticker.start(1);
                              }
                              if (int(readMs.size()) < kReads + 1)
                                  QTimer::singleShot(0, next);
                              else
                                  app.quit();
                          });
    };
    store.requestAccess([&](CalendarStore::Access access) {
        if (access != CalendarStore::Access::granted) {
            std::fprintf(stderr, "no calendar store on this bus\n");
            app.exit(1);
            return;
        }
        next();
    });
    QTimer::singleShot(300000, &app, [&] { app.exit(2); });
    const int rc = app.exec();
    if (rc != 0 || readMs.size() < 2)
        return rc ? rc : 1;

    std::vector<double> warm(readMs.begin() + 1, readMs.end());
    std::sort(warm.begin(), warm.end());
    std::printf("calendar read over %d events (%d recurring): %lld occurrences in the window\n",
                kEvents, kRecurring, static_cast<long long>(occurrences));
    std::printf("  first read (opens the calendar) %8.1f ms\n", readMs.front());
    std::printf("  read, median of %d            %8.1f ms   max %8.1f ms\n", int(warm.size()),
                warm[warm.size() / 2], warm.back());
    std::printf("  longest main-thread stall       %8.2f ms\n", double(longestStall) / 1e6);
    return 0;
}
