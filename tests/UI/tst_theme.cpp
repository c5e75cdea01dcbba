/*
 * Tests Theme's helpers: the element background for each island style, the accent colour taken
 * from artwork, the conversion of a spring given by response and damping fraction into
 * SpringAnimation's spring and damping, and the per-row cascade delay. The spring tests run the
 * converted values through a local copy of SpringAnimation's step. They compare the overshoot and
 * peak time with those of the ideal damped oscillator. Only the style test uses a Theme object and
 * its signal; the rest call Theme's static functions, so the suite runs without a GUI.
 */
#include "Core/IslandSpring.h"
#include "UI/Theme.h"

#include <QPainter>
#include <QTest>
#include <cmath>
#include <numbers>

namespace {

QImage filled(QSize size, QColor color)
{
    // ARGB32 keeps the alpha channel, so filling with a transparent colour gives pixels that are
    // actually transparent.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Runs SpringAnimation's own integration step from rest at 0 towards 1 and reports the peak.
struct SpringRun {
    // Both start at 0, so a run that never passes 1 reports no overshoot and a peak time of 0.
    double overshoot = 0;
    double peakTime = 0;
};

SpringRun runSpring(const Theme::SpringMotion &m)
{
    const double dt = Theme::springStepSeconds;
    double x = 0, v = 0, t = 0;
    SpringRun run;
    for (int i = 0; i < 1000; ++i) {
        // The velocity update has no dt, so spring and damping are per-step factors here: v
        // becomes (1 - damping)·v + spring·(1 - x), and a damping of 1 wipes out the previous
        // velocity every step.
        v = v + m.spring * (1 - x) - m.damping * v;
        x += v * dt;
        t += dt;
        // Strictly greater, so peakTime keeps the first step that reaches the highest value.
        if (x - 1 > run.overshoot) {
            run.overshoot = x - 1;
            run.peakTime = t;
        }
    }
    return run;
}

} // namespace

class TestTheme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Style names are matched case-sensitively: "Graphite", an unknown name and the empty string
    // all get black's flat 0.06 alpha. Only "gradient" has different top and bottom alphas.
    void elementBackgroundByStyle_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("gradient");
        QTest::addColumn<double>("topAlpha");
        QTest::addColumn<double>("bottomAlpha");
        QTest::newRow("graphite") << "graphite" << false << 0.11 << 0.11;
        QTest::newRow("gradient") << "gradient" << true << 0.15 << 0.04;
        QTest::newRow("black") << "black" << false << 0.06 << 0.06;
        QTest::newRow("capital G is not graphite") << "Graphite" << false << 0.06 << 0.06;
        QTest::newRow("unknown") << "neon" << false << 0.06 << 0.06;
        QTest::newRow("empty") << "" << false << 0.06 << 0.06;
    }
    void elementBackgroundByStyle()
    {
        QFETCH(QString, style);
        QFETCH(bool, gradient);
        QFETCH(double, topAlpha);
        QFETCH(double, bottomAlpha);
        const Theme::Background b = Theme::elementBackground(style);
        QCOMPARE(b.isGradient, gradient);
        // Masking off the alpha byte shows that every style uses white, and only the alpha
        // differs.
        QCOMPARE(b.color.rgb() & 0xFFFFFF, 0xFFFFFFu);
        // The 0.003 tolerance allows for 8-bit alpha: 0.11 is stored as 28/255 ≈ 0.1098.
        QVERIFY(std::abs(b.color.alphaF() - topAlpha) < 0.003);
        QVERIFY(std::abs(b.bottom.alphaF() - bottomAlpha) < 0.003);
    }

    // The first set emits nothing, so a fresh Theme already has the black style, and setting the
    // current style stays silent.
    void themeFollowsStyleAndAnnouncesOnlyChanges()
    {
        Theme theme;
        int changes = 0;
        connect(&theme, &Theme::islandStyleChanged, this, [&] { ++changes; });
        theme.setIslandStyle(QStringLiteral("black"));
        QCOMPARE(changes, 0);
        theme.setIslandStyle(QStringLiteral("gradient"));
        QCOMPARE(changes, 1);
        // The same background is also exposed as a property map, keyed by field name, for QML.
        QCOMPARE(theme.property("elementBackground").toMap().value("isGradient").toBool(), true);
    }

    // Dark or grey artwork is lifted to brightness 0.72, and brighter colours keep their HSV value
    // (200/255 here). Saturation is raised by a quarter and capped at 1: muted blue (100,150,200)
    // has 100/200 = 0.5, which becomes 0.625; red (200,40,40) has 0.8, and 0.8 × 1.25 = 1.0.
    void accentFromArtwork_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<double>("hue");  // degrees
        QTest::addColumn<double>("saturation");
        QTest::addColumn<double>("brightness");
        QTest::newRow("pure black: grey of brightness 0.72")
            << filled({8, 8}, Qt::black) << 0.0 << 0.0 << 0.72;
        QTest::newRow("mid grey is lifted to 0.72")
            << filled({8, 8}, QColor(128, 128, 128)) << 0.0 << 0.0 << 0.72;
        QTest::newRow("saturated red: saturation capped at 1")
            << filled({8, 8}, QColor(200, 40, 40)) << 0.0 << 1.0 << 200 / 255.0;
        QTest::newRow("muted blue: saturation raised by a quarter")
            << filled({8, 8}, QColor(100, 150, 200)) << 210.0 << 0.625 << 200 / 255.0;
        // Equal red and blue halves average to (127.5, 0, 127.5). That is hue 300 with full
        // saturation, and its brightness of about 0.5 is lifted to 0.72.
        QImage halves = filled({10, 4}, Qt::red);
        {
            QPainter p(&halves);
            p.fillRect(5, 0, 5, 4, Qt::blue);
        }
        QTest::newRow("the average of red and blue is purple")
            << halves << 300.0 << 1.0 << 0.72;
        QTest::newRow("fully transparent counts as black")
            << filled({4, 4}, Qt::transparent) << 0.0 << 0.0 << 0.72;
    }
    void accentFromArtwork()
    {
        QFETCH(QImage, image);
        QFETCH(double, hue);
        QFETCH(double, saturation);
        QFETCH(double, brightness);
        const QColor c = Theme::accent(image);
        // The accent is opaque in every row, including the row with fully transparent artwork.
        QCOMPARE(c.alphaF(), 1.0f);
        QVERIFY2(std::abs(c.hsvSaturationF() - saturation) < 0.01, qPrintable(c.name()));
        QVERIFY2(std::abs(c.valueF() - brightness) < 0.01, qPrintable(c.name()));
        // Hue is checked only for coloured results, because QColor reports a hue of -1 for greys.
        if (saturation > 0)
            QVERIFY2(std::abs(c.hsvHueF() * 360 - hue) < 1.5, qPrintable(c.name()));
    }

    void accentWithoutImageIsWhite()
    {
        // A missing image and a null QImage both give plain white, not the lifted grey that black
        // artwork gives.
        QCOMPARE(Theme::accent(std::nullopt), QColor(Qt::white));
        QCOMPARE(Theme::accent(QImage()), QColor(Qt::white));
    }

    // Qt Quick's SpringAnimation, fed by the spring helper, must move like the spring named by
    // its response and damping: the same overshoot, peaking at the same moment.
    void springHelperMatchesTheNamedSpring_data()
    {
        QTest::addColumn<double>("response");
        QTest::addColumn<double>("damping");
        QTest::newRow("micro") << Theme::microSpring().response << Theme::microSpring().dampingFraction;
        QTest::newRow("carousel") << Theme::carouselSpring().response
                                  << Theme::carouselSpring().dampingFraction;
        QTest::newRow("cascade") << Theme::cascadeSpring().response
                                 << Theme::cascadeSpring().dampingFraction;
        // Each island transition adds a row with the spring IslandSpring picks for that pair,
        // named by that spring.
        for (auto [from, to] : {std::pair{IslandState::hidden, IslandState::compact},
                                std::pair{IslandState::compact, IslandState::medium},
                                std::pair{IslandState::medium, IslandState::expanded},
                                std::pair{IslandState::compact, IslandState::hud},
                                std::pair{IslandState::expanded, IslandState::compact}}) {
            const IslandSpring s = IslandSpring::forTransition(from, to);
            QTest::newRow(qPrintable(s.name)) << s.response << s.dampingFraction;
        }
    }
    void springHelperMatchesTheNamedSpring()
    {
        QFETCH(double, response);
        QFETCH(double, damping);
        const SpringRun run = runSpring(Theme::springMotion(response, damping));
        // w is the undamped angular frequency. For damping below 1, the first peak comes at
        // π/(w·√(1−ζ²)) and overshoots by exp(−ζπ/√(1−ζ²)). For response 0.5 and ζ 0.8: w ≈ 12.57,
        // root 0.6, overshoot ≈ 0.0152, peak ≈ 0.417 s. A fraction of 1 or more has no real root
        // here.
        const double w = 2 * std::numbers::pi / response;
        const double root = std::sqrt(1 - damping * damping);
        const double overshoot = std::exp(-damping * std::numbers::pi / root);
        const double peak = std::numbers::pi / (w * root);
        QVERIFY2(std::abs(run.overshoot - overshoot) < 0.003,
                 qPrintable(QStringLiteral("overshoot %1, expected %2").arg(run.overshoot).arg(overshoot)));
        // The run only sees whole steps, so the peak may be off by up to one integration step.
        QVERIFY2(std::abs(run.peakTime - peak) <= Theme::springStepSeconds,
                 qPrintable(QStringLiteral("peak at %1 s, expected %2 s").arg(run.peakTime).arg(peak)));
        const Theme::SpringMotion m = Theme::springMotion(response, damping);
        QVERIFY(m.damping > 0 && m.damping <= 1);  // SpringAnimation caps damping at 1
    }

    void criticalSpringDoesNotOvershoot()
    {
        // Critical damping (1) and overdamping (1.5) are checked directly on the discrete run,
        // because the formulas above need a fraction below 1.
        const SpringRun run = runSpring(Theme::springMotion(0.3, 1.0));
        QVERIFY(run.overshoot < 1e-6);
        const SpringRun over = runSpring(Theme::springMotion(0.3, 1.5));
        QVERIFY(over.overshoot < 1e-6);
    }

    void unusableResponseJumps_data()
    {
        QTest::addColumn<double>("response");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -1.0;
        QTest::newRow("not a number") << std::nan("");
        QTest::newRow("infinite") << HUGE_VAL;
    }
    void unusableResponseJumps()
    {
        QFETCH(double, response);
        // Any response that is not a positive finite number gives a default-constructed
        // SpringMotion, whatever the damping.
        QCOMPARE(Theme::springMotion(response, 0.8), Theme::SpringMotion{});
    }

    void cascadeStartsEachRowLater()
    {
        // Rows start 0.055 s apart, so row i starts at 0.055·i: row 4 starts at 0.22 s. A negative
        // row gives 0.
        const QList<double> expected{0, 0.055, 0.11, 0.165, 0.22};
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY(std::abs(Theme::cascadeDelay(i) - expected[i]) < 1e-9);
        QCOMPARE(Theme::cascadeDelay(-3), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestTheme)
#include "tst_theme.moc"
