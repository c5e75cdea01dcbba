// The cost of drawing a soft shape again, as the island's shadow is drawn on every frame of a
// change of size: the largest island (700 × 320, blur 20) at one and two device pixels per
// point, a compact island, and the artwork's glow. Prints milliseconds per drawing (median of
// the runs). Figures only; no pass/fail.

#include "UI/SoftShape.h"

#include <QElapsedTimer>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Case {
    const char *name;
    SoftShape shape;
    double scale;
};

double medianMs(const Case &c, int runs)
{
    const double blur = c.shape.blur;
    const QSizeF logical = c.shape.rect.size() + QSizeF(2 * blur, 2 * blur);
    const QSize pixels(int(std::ceil(logical.width() * c.scale)),
                       int(std::ceil(logical.height() * c.scale)));
    std::vector<double> times;
    times.reserve(size_t(runs));
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        // A size that changes by a fraction each time, as under a spring.
        SoftShape shape = c.shape;
        shape.rect.setWidth(shape.rect.width() - (i % 7) * 0.37);
        timer.start();
        const QImage image = shape.render(pixels, c.scale);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (image.isNull())
            std::fprintf(stderr, "%s: no image\n", c.name);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QColor shadow(0, 0, 0, 66);
    const std::vector<Case> cases{
        {"island 700x320, blur 20", {QRectF(20, 20, 700, 320), 0, 28, 20, shadow}, 1.0},
        {"island 700x320, blur 20, 2x", {QRectF(20, 20, 700, 320), 0, 28, 20, shadow}, 2.0},
        {"compact island 280x32, blur 11", {QRectF(11, 11, 280, 32), 0, 18, 11, shadow}, 1.0},
        {"artwork glow 50x50, blur 12", {QRectF(12, 12, 50, 50), 12.5, 12.5, 12, Qt::red}, 1.0},
    };
    for (const Case &c : cases)
        std::printf("%-34s %7.3f ms\n", c.name, medianMs(c, 200));
    return 0;
}
