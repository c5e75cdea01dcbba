// What a long copied text costs the main thread, from the look that finds it to its entry in
// the history, beside what classifying it costs (counting its words and lines) on whichever
// thread does it. Processor time of the main thread, so the figures hold on a busy machine.
// The sizes, in UTF-16 code units: a long page, a long document, as long a text as the history
// keeps (8 Mi) and a 32 MiB copy of plain ASCII, which the history does not keep. Figures only.

#include "Core/EventBus.h"
#include "Platform/FileIcons.h"
#include "Platform/Pasteboard.h"
#include "Platform/Scheduler.h"
#include "Services/Clipboard/ClipboardDetector.h"
#include "Services/Clipboard/ClipboardService.h"
#include "Settings/SettingsStore.h"
#include "bench_fakes.h"

#include <QCoreApplication>

#include <cstdio>
#include <ctime>

namespace {

using namespace BenchFakes;

double threadMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

class NoIcons final : public FileIcons {
public:
    QImage iconFor(const QString &, int) const override { return {}; }
};

class TextPasteboard final : public Pasteboard {
public:
    void setChangeHandler(std::function<void()>) override {}
    void copy(const QString &text)
    {
        m_text = text;
        ++m_count;
    }
    qint64 changeCount() const override { return m_count; }
    QStringList types() const override { return {QStringLiteral("text/plain")}; }
    QList<QUrl> fileURLs() const override { return {}; }
    QImage image() const override { return {}; }
    std::optional<QByteArray> pngData() const override { return std::nullopt; }
    QString string() const override { return m_text; }
    void write(const Content &) override {}

private:
    qint64 m_count = 0;
    QString m_text;
};

// Prose: words of five letters, one of them beyond Latin-1, a line feed every hundred words.
QString prose(qsizetype units, int variant)
{
    QString text;
    text.reserve(units);
    const QString word = QStringLiteral("w\u0151rd") + QChar(u'a' + variant % 26);
    while (text.size() + 6 <= units)
        text += word + (text.size() % 600 == 0 ? QLatin1Char('\n') : QLatin1Char(' '));
    return text.trimmed();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    MemoryDefaults defaults;
    NoLoginItem loginItem;
    NoLog log;
    SettingsStore settings(defaults, loginItem, log);
    EventBus bus;
    NoIcons icons;
    TextPasteboard pasteboard;
    NoWorkspace workspace;
    ClipboardService service(bus, settings, Scheduler::system(),
                             ClipboardPlatform{pasteboard, icons, workspace, QStringLiteral("/home/al"),
                                               QStringLiteral("/nonexistent")});

    int changes = 0;
    QObject::connect(&service, &ClipboardService::historyChanged, [&] { ++changes; });

    struct Size {
        const char *name;
        qsizetype units;
    };
    const Size sizes[] = {{"32 Ki", 32 * 1024},
                          {"1 Mi", 1024 * 1024},
                          {"8 Mi (longest kept)", ClipboardService::kMaxTextUnits},
                          {"32 Mi (not kept)", 32 * 1024 * 1024}};
    const int rounds = 5;
    std::printf("%-24s %16s %18s %10s\n", "copy (code units)", "classifying, ms", "main thread, ms", "entered");
    int variant = 0;
    for (const Size &size : sizes) {
        double classifying = 0;
        double mainThread = 0;
        int recorded = 0;
        for (int r = 0; r < rounds; ++r) {
            const QString text = prose(size.units, variant++);
            double before = threadMs();
            (void)ClipboardDetector::classify(text);
            classifying += threadMs() - before;

            const int changesBefore = changes;
            pasteboard.copy(text);
            before = threadMs();
            service.poll();
            // A copy the history keeps is measured until its entry is in.
            const bool kept = size.units <= ClipboardService::kMaxTextUnits;
            while (kept && changes == changesBefore)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            mainThread += threadMs() - before;
            recorded += changes != changesBefore;
        }
        std::printf("%-24s %16.2f %18.2f %7d/%d\n", size.name, classifying / rounds, mainThread / rounds,
                    recorded, rounds);
    }
    return 0;
}
