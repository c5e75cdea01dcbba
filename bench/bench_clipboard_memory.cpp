// Resident memory after 1,000 copies of mixed kinds (texts, links, colours, codes, files and
// screenshot-sized images of some 4 MB each), against the history's limits: the largest
// setting of 50 entries, at most 12 images and 48 MiB of image data. Prints the resident
// size before and after each thousand copies, and what the history holds. Figures only.

#include "Core/EventBus.h"
#include "Platform/FileIcons.h"
#include "Platform/Pasteboard.h"
#include "Platform/Scheduler.h"
#include "Services/Clipboard/ClipboardService.h"
#include "Settings/SettingsStore.h"
#include "bench_fakes.h"
#include "process_figures.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QRandomGenerator>

#include <array>

#include <cstdio>

namespace {

using namespace BenchFakes;

// Returns a gray square of the side asked for, so file entries hold an icon of real size and real
// memory cost instead of an empty image.
class NoIcons final : public FileIcons {
public:
    QImage iconFor(const QString &, int side) const override
    {
        QImage icon(side, side, QImage::Format_ARGB32);
        icon.fill(Qt::gray);
        return icon;
    }
};

// A decoded image and its encoded PNG, which a pasteboard offers side by side.
struct Capture {
    QImage image;
    QByteArray png;
};

// Four noisy captures of different sizes (a repeat of the newest entry is no new copy), made once: noise keeps the PNG near its raw size.
const std::array<Capture, 4> &captures()
{
    // A function-local static, built once on first use. The fixed seed 7 gives the same pixels on
    // every run, and each pixel has its alpha forced to opaque.
    static const std::array<Capture, 4> made = [] {
        std::array<Capture, 4> out;
        QRandomGenerator rng(7);
        const std::array<QSize, 4> sizes{QSize(1440, 900), QSize(1280, 800), QSize(1512, 982), QSize(1366, 768)};
        for (int k = 0; k < 4; ++k) {
            Capture &c = out[k];
            c.image = QImage(sizes[k], QImage::Format_RGB32);
            for (int y = 0; y < c.image.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(c.image.scanLine(y));
                for (int x = 0; x < c.image.width(); ++x)
                    line[x] = rng.generate() | 0xFF000000u;
            }
            QBuffer buffer(&c.png);
            buffer.open(QIODevice::WriteOnly);
            c.image.save(&buffer, "PNG");
        }
        return out;
    }();
    return made;
}

// Each copy(i) raises the change count and clears the previous content before choosing a kind by i
// % 8. Cases 0 to 4 are texts, 5 is a file URL, and 6 and 7 are images, so 250 of every 1,000
// copies are images.
class BenchPasteboard final : public Pasteboard {
public:
    void setChangeHandler(std::function<void()>) override {}
    void copy(int i)
    {
        ++m_count;
        m_image = QImage();
        m_png.reset();
        m_files.clear();
        m_types = {QStringLiteral("text/plain")};
        switch (i % 8) {
        case 0: m_text = QStringLiteral("Note number %1 about the quarterly review").arg(i); break;
        case 1: m_text = QStringLiteral("https://www.example.com/items/%1?utm_source=x").arg(i); break;
        // Padded with leading zeros to six hex digits, so each i gives a colour string of the same
        // form.
        case 2: m_text = QStringLiteral("#%1").arg(i * 2654435761u % 0xFFFFFF, 6, 16, QLatin1Char('0')); break;
        case 3: m_text = QString::number(100000 + i); break;
        case 4: m_text = QStringLiteral("const x%1 = () => { return %1; };").arg(i); break;
        case 5:
            m_types = {QStringLiteral("text/uri-list")};
            m_files = {QUrl::fromLocalFile(QStringLiteral("/home/al/Documents/file%1.pdf").arg(i))};
            break;
        default: {
            // A screen capture whose PNG is some 4 MB, fresh bytes per copy as
            // a transfer from another program gives them.
            const Capture &capture = captures()[(i + i / 8) % 4];
            m_types = {QStringLiteral("image/png")};
            // A detached copy, so each held entry owns its own pixels and PNG bytes and does not
            // share the cached capture's data, which would hide its real memory cost.
            m_image = capture.image.copy();
            m_png = QByteArray(capture.png.constData(), capture.png.size());
            break;
        }
        }
    }

    qint64 changeCount() const override { return m_count; }
    QStringList types() const override { return m_types; }
    QList<QUrl> fileURLs() const override { return m_files; }
    QImage image() const override { return m_image; }
    std::optional<QByteArray> pngData() const override { return m_png; }
    QString string() const override { return m_text; }
    void write(const Content &) override {}

private:
    qint64 m_count = 0;
    QStringList m_types;
    QList<QUrl> m_files;
    QImage m_image;
    std::optional<QByteArray> m_png;
    QString m_text;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    MemoryDefaults defaults;
    NoLoginItem loginItem;
    NoLog log;
    SettingsStore settings(defaults, loginItem, log);
    settings.setClipboardHistoryLimit(50);
    EventBus bus;
    NoIcons icons;
    BenchPasteboard pasteboard;
    NoWorkspace workspace;
    ClipboardService service(bus, settings, Scheduler::system(),
                             ClipboardPlatform{pasteboard, icons, workspace, QStringLiteral("/home/al"),
                                               QStringLiteral("/nonexistent")});

    // Counts the image entries and adds up their image bytes across what the history holds now,
    // beside the process's resident size.
    const auto report = [&](const char *label) {
        int images = 0;
        qint64 bytes = 0;
        for (const ClipboardEntry &e : service.entries()) {
            images += e.kind == ClipboardKind::image;
            bytes += e.imageBytes();
        }
        std::printf("%-22s resident %7.1f MiB  entries %3lld  images %2d  image data %6.1f MiB\n",
                    label, ProcessFigures::residentMiB(), static_cast<long long>(service.entries().size()), images,
                    double(bytes) / (1024.0 * 1024.0));
    };
    report("before");
    // A poll follows each copy, so every one of the copies is offered to the service on its own.
    for (int i = 0; i < 1000; ++i) {
        pasteboard.copy(i);
        service.poll();
    }
    report("after 1,000 copies");
    // The index keeps rising to 3999, so texts and capture choices keep changing. A report after
    // each further thousand shows whether resident size stays level once the history is at its
    // limits.
    for (int round = 2; round <= 4; ++round) {
        for (int i = (round - 1) * 1000; i < round * 1000; ++i) {
            pasteboard.copy(i);
            service.poll();
        }
        report(qPrintable(QStringLiteral("after %1,000 copies").arg(round)));
    }
    // The limits are printed with the figures, so the entry, image and byte counts above can be
    // checked against them.
    std::printf("limits: %d entries, %d images, %.0f MiB of image data\n",
                settings.clipboardHistoryLimit(), ClipboardService::kMaxImages,
                double(ClipboardService::kMaxImageBytes) / (1024.0 * 1024.0));
    return 0;
}
