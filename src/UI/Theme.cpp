#include "UI/Theme.h"

#include "Core/IslandSpring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

Theme::Theme(QObject *parent) : QObject(parent) {}

Theme::Spring Theme::microSpring()
{
    const IslandSpring s = IslandSpring::micro();
    return {s.response, s.dampingFraction};
}

Theme::Spring Theme::carouselSpring()
{
    const IslandSpring s = IslandSpring::carousel();
    return {s.response, s.dampingFraction};
}

Theme::SpringMotion Theme::springMotion(double response, double dampingFraction)
{
    if (!std::isfinite(response) || response <= 0)
        return {};
    const double zeta = std::isfinite(dampingFraction) ? std::max(dampingFraction, 0.0) : 1.0;
    // SpringAnimation advances in fixed steps of dt: v += spring * (to - x) - damping * v, then
    // x += v * dt. Choosing spring and damping so that this step has the same poles as the
    // continuous spring (natural frequency w = 2 pi / response) makes the sampled motion follow
    // the continuous one: the same overshoot and the same settling, whatever the step.
    const double dt = springStepSeconds;
    const double w = 2 * std::numbers::pi / response;
    const double a = std::exp(-zeta * w * dt);
    const double oscillation = zeta < 1 ? std::cos(w * std::sqrt(1 - zeta * zeta) * dt)
                                        : std::cosh(w * std::sqrt(zeta * zeta - 1) * dt);
    SpringMotion motion;
    motion.damping = 1 - a * a;
    motion.spring = (1 + a * a - 2 * a * oscillation) / dt;
    return motion;
}

Theme::Background Theme::elementBackground(const QString &islandStyle)
{
    return ElementBackground::forStyle(islandStyle);
}

QColor Theme::accent(const std::optional<QImage> &image)
{
    if (!image || image->isNull() || image->width() <= 0 || image->height() <= 0)
        return Qt::white;
    // The area average of the premultiplied pixels, as an image renderer sees them: a
    // transparent pixel counts as black. The average's own alpha is then ignored.
    const QImage pixels = image->convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (pixels.isNull())
        return Qt::white;
    quint64 sum[3] = {0, 0, 0};
    for (int y = 0; y < pixels.height(); ++y) {
        const uchar *row = pixels.constScanLine(y);
        for (int x = 0; x < pixels.width(); ++x) {
            sum[0] += row[4 * x];
            sum[1] += row[4 * x + 1];
            sum[2] += row[4 * x + 2];
        }
    }
    const double count = double(pixels.width()) * double(pixels.height());
    auto channel = [&](int i) { return std::round(double(sum[i]) / count) / 255.0; };
    const QColor average = QColor::fromRgbF(float(channel(0)), float(channel(1)),
                                            float(channel(2)), 1.0f);
    float h = 0, s = 0, v = 0;
    average.getHsvF(&h, &s, &v);
    if (h < 0)  // achromatic
        h = 0;
    return QColor::fromHsvF(h, std::min(s * 1.25f, 1.0f), std::max(v, 0.72f), 1.0f);
}

double Theme::cascadeDelay(int index)
{
    return std::max(index, 0) * 0.055;
}

void Theme::setIslandStyle(const QString &style)
{
    if (style == m_islandStyle)
        return;
    m_islandStyle = style;
    Q_EMIT islandStyleChanged();
}

double Theme::springStiffness(double response, double dampingFraction) const
{
    return springMotion(response, dampingFraction).spring;
}

double Theme::springDamping(double response, double dampingFraction) const
{
    return springMotion(response, dampingFraction).damping;
}

QVariantMap Theme::elementBackgroundValue() const
{
    const Background b = elementBackground(m_islandStyle);
    return {{QStringLiteral("isGradient"), b.isGradient},
            {QStringLiteral("color"), b.color},
            {QStringLiteral("top"), b.color},
            {QStringLiteral("bottom"), b.bottom}};
}

QVariantMap Theme::toMap(const Spring &spring)
{
    return {{QStringLiteral("response"), spring.response},
            {QStringLiteral("dampingFraction"), spring.dampingFraction}};
}
