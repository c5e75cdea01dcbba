/*
 * Checks that the app's QML windows keep readable, distinguishable colours under a range of
 * desktop colour schemes, and that they ignore a desktop's enlarged default font. Each data-driven
 * test takes its rows from addSchemes and applies the row's LookScheme as the application palette
 * through PaletteScope for the rest of the test function. It then loads QML into a QmlViewHarness,
 * reads colours back from item properties, and judges them with ShellColors::contrast against the
 * kSelectionContrast, kTextContrast and kDisabledContrast thresholds. The font test swaps the
 * application font and scans every visible text item of each settings tab, each tour step and the
 * feedback form.
 */
#include "Feedback/FeedbackFormModel.h"
#include "Onboarding/OnboardingModel.h"
#include "Settings/SettingsWindowModel.h"
#include "UI/ShellColors.h"
#include "fakes/QmlViewHarness.h"
#include "fakes/SettingsPagesRig.h"

#include <QGuiApplication>
#include <QMetaProperty>
#include <QPalette>
#include <QQuickItem>
#include <QTest>

namespace {

// A desktop colour scheme by its roles that the windows read.
struct LookScheme {
    // Only these seven colours are stored; palette() derives Base and Text from window and
    // windowText.
    QColor window, windowText, button, buttonText, highlight, highlightedText;
    QColor disabledText;

    QPalette palette() const
    {
        // Each role in every group, then the scheme's disabled text.
        QPalette p;
        p.setColor(QPalette::Window, window);
        p.setColor(QPalette::WindowText, windowText);
        // Base and Text reuse the window colours, so fields and views sit on the same ground as
        // the window itself.
        p.setColor(QPalette::Base, window);
        p.setColor(QPalette::Text, windowText);
        p.setColor(QPalette::Button, button);
        p.setColor(QPalette::ButtonText, buttonText);
        p.setColor(QPalette::Highlight, highlight);
        p.setColor(QPalette::HighlightedText, highlightedText);
        // setColor without a group fills every group, so without a valid disabledText the disabled
        // text roles keep the active colours.
        if (disabledText.isValid()) {
            for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                p.setColor(QPalette::Disabled, role, disabledText);
        }
        return p;
    }
};

// The colour schemes a desktop platform theme (qt6ct) ships, and Qt's own.
void addSchemes()
{
    QTest::addColumn<LookScheme>("scheme");
    // A null disabledText becomes an invalid QColor, which palette() treats as no disabled colour
    // of the scheme's own.
    const auto row = [](const char *name, const char *window, const char *windowText, const char *button,
                        const char *buttonText, const char *highlight, const char *highlightedText,
                        const char *disabledText) {
        QTest::newRow(name) << LookScheme{QColor(window), QColor(windowText), QColor(button),
                                          QColor(buttonText), QColor(highlight), QColor(highlightedText),
                                          disabledText ? QColor(disabledText) : QColor()};
    };
    row("darker", "#222020", "#ffffff", "#424245", "#ffffff", "#12608a", "#f9f9f9", "#808080");
    row("airy", "#ffffff", "#000000", "#dcdcdc", "#0a0a0a", "#0986d3", "#0a0a0a", "#808080");
    row("dusk", "#7f7f7f", "#000000", "#7f7f7f", "#000000", "#308cc6", "#ffffff", "#bebebe");
    row("ia ora", "#eff3f7", "#000000", "#eff3f7", "#000000", "#4965ae", "#ffffff", "#808080");
    row("sand", "#ffffdc", "#000000", "#ffffdc", "#000000", "#5f5b5d", "#f9f9f9", "#808080");
    row("simple", "#efebe7", "#000000", "#efebe7", "#000000", "#308cc6", "#ffffff", "#808080");
    row("waves", "#010b2c", "#b0b0b0", "#010b2c", "#b0b0b0", "#302f2e", "#b0b0b0", "#808080");
    // A scheme that gives its disabled controls the active colours.
    row("no disabled colours", "#2b2b2e", "#ececee", "#3c3c40", "#ececee", "#2f7cf6", "#ffffff", "#ececee");
    // A default QPalette gives the palette this process starts with, disabled button text
    // included, for the last row.
    const QPalette qt;
    QTest::newRow("Qt's own") << LookScheme{qt.window().color(), qt.windowText().color(), qt.button().color(),
                                            qt.buttonText().color(), qt.highlight().color(),
                                            qt.highlightedText().color(),
                                            qt.color(QPalette::Disabled, QPalette::ButtonText)};
}

// Sets the application's palette for as long as it lives.
struct PaletteScope {
    // The member initialiser runs before the constructor body, so this holds the palette that was
    // in force before the scheme is applied.
    QPalette previous = QGuiApplication::palette();
    explicit PaletteScope(const QPalette &palette) { QGuiApplication::setPalette(palette); }
    // Restoring on destruction keeps one row's scheme from reaching the next row or test, even
    // when a failed QVERIFY returns early.
    ~PaletteScope() { QGuiApplication::setPalette(previous); }
};

QColor colorOf(QObject *object, const char *property)
{
    // An absent property gives an invalid QVariant, so the result is then an invalid QColor.
    return object->property(property).value<QColor>();
}

// Every item under root that draws text, with its font.
void collectFonts(QQuickItem *item, QList<std::pair<QQuickItem *, QFont>> &fonts)
{
    const QMetaObject *meta = item->metaObject();
    const int text = meta->indexOfProperty("text");
    const int font = meta->indexOfProperty("font");
    // Only visible items with both text and font meta-properties and non-empty text are collected;
    // every child is still searched whatever its parent matched.
    if (text >= 0 && font >= 0 && item->isVisible()
        && !meta->property(text).read(item).toString().isEmpty())
        fonts.append({item, meta->property(font).read(item).value<QFont>()});
    for (QQuickItem *child : item->childItems())
        collectFonts(child, fonts);
}

} // namespace

// Declared at global scope so QTest::addColumn and QFETCH can carry a LookScheme inside a
// QVariant.
Q_DECLARE_METATYPE(LookScheme)

// The application's own windows as a desktop's theme shows them: its colours, its fonts.
class TestShellWindowLook : public QObject {
    Q_OBJECT

    std::unique_ptr<SettingsPagesRig> m_rig;

private Q_SLOTS:
    // Each test function gets its own SettingsPagesRig; only textSizesAreTheWindowsOwn reads from
    // it.
    void init() { m_rig = std::make_unique<SettingsPagesRig>(); }

    void cleanup()
    {
        // Queued events run while the rig still exists, before it is destroyed.
        QCoreApplication::processEvents();
        m_rig.reset();
    }

    // The rules keep the desktop's colour where it reads, and otherwise find one that does.
    void colourRules_data() { addSchemes(); }
    void colourRules()
    {
        QFETCH(LookScheme, scheme);
        // The fill picked for the chosen segment must stand apart from the button colour, and the
        // title colour picked for that fill must read on it; each failure message prints the
        // offending colour.
        const QColor fill = ShellColors::selectedSegmentFill(scheme.highlight, scheme.button);
        QVERIFY2(ShellColors::contrast(fill, scheme.button) >= ShellColors::kSelectionContrast,
                 qPrintable(fill.name()));
        const QColor title = ShellColors::selectedSegmentText(scheme.highlightedText, fill);
        QVERIFY2(ShellColors::contrast(title, fill) >= ShellColors::kTextContrast, qPrintable(title.name()));

        // The hint pill is the highlight at 12% alpha; over() composites it onto the window colour
        // so the ink is judged against the colour actually seen.
        QColor pill = scheme.highlight;
        pill.setAlphaF(0.12f);
        const QColor ink = ShellColors::inkOn(scheme.highlight, pill, scheme.window);
        QVERIFY2(ShellColors::contrast(ink, ShellColors::over(pill, scheme.window)) >= ShellColors::kTextContrast,
                 qPrintable(ink.name()));
        // A highlight that already stands apart is the desktop's own.
        if (ShellColors::contrast(scheme.highlight, scheme.button) >= ShellColors::kSelectionContrast)
            QCOMPARE(fill, scheme.highlight);
    }

    void contrastOfKnownPairs()
    {
        // Contrast is a ratio running from 1 for identical colours to 21 for black against white.
        QCOMPARE(ShellColors::contrast(Qt::black, Qt::white), 21.0);
        QCOMPARE(ShellColors::contrast(Qt::white, Qt::white), 1.0);
        // A mid grey pins the curve between the two ends, not just at them.
        QVERIFY(qAbs(ShellColors::contrast(QColor("#777777"), Qt::white) - 4.48) < 0.01);
        // A fully transparent colour over blue leaves blue, whatever its own RGB.
        QCOMPARE(ShellColors::over(QColor(255, 0, 0, 0), Qt::blue), QColor(Qt::blue));
    }

    // The views draw with those rules: the chosen segment stands out and its title reads; the
    // tour's hint pill reads.
    void pickerAndPillUnderEachScheme_data() { addSchemes(); }
    void pickerAndPillUnderEachScheme()
    {
        QFETCH(LookScheme, scheme);
        // Declared before the harness, so the view is torn down first and the palette is restored
        // after it.
        PaletteScope palette(scheme.palette());
        QmlViewHarness harness(QSize(620, 560));
        // A two-option picker with "Hover" chosen sits above the tour's wake step inside one pane.
        QQuickItem *root = harness.load(R"(
            import QtQuick
            import Vorel
            ShellPane {
                SegmentedPicker {
                    objectName: "picker"
                    options: [{ title: "Hover", value: true }, { title: "Click", value: false }]
                    current: true
                }
                AwakeStep { y: 40; width: 620; height: 500 }
            })");
        QVERIFY(root);
        // Segment items are found by the name segment_ followed by each option's title.
        auto *chosen = QmlViewHarness::findItem(root, "segment_Hover");
        auto *other = QmlViewHarness::findItem(root, "segment_Click");
        QVERIFY(chosen && other);
        const QColor chosenFill = colorOf(chosen->property("background").value<QObject *>(), "color");
        const QColor otherFill = colorOf(other->property("background").value<QObject *>(), "color");
        QVERIFY2(ShellColors::contrast(chosenFill, otherFill) >= ShellColors::kSelectionContrast,
                 qPrintable(chosenFill.name() + " beside " + otherFill.name()));
        const QColor title = colorOf(chosen->property("contentItem").value<QObject *>(), "color");
        QVERIFY2(ShellColors::contrast(title, chosenFill) >= ShellColors::kTextContrast,
                 qPrintable(title.name() + " on " + chosenFill.name()));

        auto *pill = QmlViewHarness::findItem(root, "lookUpPill");
        auto *hint = QmlViewHarness::findItem(root, "lookUpText");
        QVERIFY(pill && hint);
        // The pill's colour can be translucent, so it is composited over the scheme's window
        // before the hint's text colour is judged against it.
        const QColor under = ShellColors::over(colorOf(pill, "color"), scheme.window);
        QVERIFY2(ShellColors::contrast(colorOf(hint, "color"), under) >= ShellColors::kTextContrast,
                 qPrintable(colorOf(hint, "color").name() + " on " + under.name()));
        // Any QML warning raised while loading or binding fails the row, with every warning in the
        // message.
        QVERIFY2(harness.warnings().isEmpty(), qPrintable(harness.warnings().join('\n')));
    }

    // A disabled button reads as disabled, plain or as the default button, whatever the
    // scheme gives its disabled controls.
    void disabledButtonsLookDisabled_data() { addSchemes(); }
    void disabledButtonsLookDisabled()
    {
        QFETCH(LookScheme, scheme);
        PaletteScope palette(scheme.palette());
        QmlViewHarness harness(QSize(400, 200));
        // Importing the Fusion style makes Button that style's control, whose contentItem and
        // background are read below.
        QQuickItem *root = harness.load(R"(
            import QtQuick
            import QtQuick.Controls.Fusion
            import Vorel
            ShellPane {
                Column {
                    Button { objectName: "on"; text: "Check now" }
                    Button { objectName: "off"; text: "Check now"; enabled: false }
                    Button { objectName: "defaultOn"; text: "Send"; highlighted: true }
                    Button { objectName: "defaultOff"; text: "Send"; highlighted: true; enabled: false }
                }
            })");
        QVERIFY(root);
        const auto text = [root](const char *name) {
            return colorOf(QmlViewHarness::findItem(root, name)->property("contentItem").value<QObject *>(), "color");
        };
        const auto fill = [root](const char *name) {
            return colorOf(QmlViewHarness::findItem(root, name)->property("background").value<QObject *>(), "color");
        };
        // Disabled text must differ from enabled text by at least kDisabledContrast for both the
        // plain and the highlighted button, including the row whose disabled text equals its
        // active text.
        QVERIFY2(ShellColors::contrast(text("on"), text("off")) >= ShellColors::kDisabledContrast,
                 qPrintable(text("on").name() + " / " + text("off").name()));
        QVERIFY2(ShellColors::contrast(text("defaultOn"), text("defaultOff")) >= ShellColors::kDisabledContrast,
                 qPrintable(text("defaultOn").name() + " / " + text("defaultOff").name()));
        // The highlighted button's fill must also change when it is disabled.
        QVERIFY(fill("defaultOn") != fill("defaultOff"));
        QVERIFY2(harness.warnings().isEmpty(), qPrintable(harness.warnings().join('\n')));
    }

    // The form's "Send" before a star is chosen, drawn as a disabled button.
    void sendWithoutARatingLooksDisabled()
    {
        // The submit callback does nothing, so nothing is sent from this test.
        FeedbackFormModel form([](const FeedbackSubmission &, auto) {}, true);
        QmlViewHarness harness(QSize(460, 470));
        QQuickItem *root = harness.load("import Vorel\nFeedbackView {}\n",
                                        {{"model", QVariant::fromValue<QObject *>(&form)}});
        QVERIFY(root);
        auto *send = QmlViewHarness::findItem(root, "sendButton");
        // With no rating the Send button starts disabled; setting a rating of 4 must enable it,
        // and the two text colours are then compared.
        QVERIFY(!send->isEnabled());
        const QColor disabled = colorOf(send->property("contentItem").value<QObject *>(), "color");
        form.setRating(4);
        QVERIFY(send->isEnabled());
        const QColor enabled = colorOf(send->property("contentItem").value<QObject *>(), "color");
        QVERIFY2(ShellColors::contrast(enabled, disabled) >= ShellColors::kDisabledContrast,
                 qPrintable(enabled.name() + " / " + disabled.name()));
        // The root goes before the harness and the form it binds to leave scope.
        delete root;
    }

    // A desktop theme's larger font reaches no text of the windows: each has its own size.
    void textSizesAreTheWindowsOwn()
    {
        // The application font is replaced with a 23-point one and put back at the end.
        const QFont previous = QGuiApplication::font();
        QFont large = previous;
        large.setPointSizeF(23);
        QGuiApplication::setFont(large);
        const auto check = [&](QQuickItem *root, const QString &where) {
            QList<std::pair<QQuickItem *, QFont>> fonts;
            collectFonts(root, fonts);
            // More than three text items must be found, so a page that loaded nothing cannot pass
            // unchecked.
            QVERIFY2(fonts.size() > 3, qPrintable(where));
            for (const auto &[item, font] : fonts) {
                // Text counts as taking the desktop's font only when it has no pixel size and a
                // point size of exactly 23; an own pixel size, or any other point size, passes.
                const bool desktops = font.pixelSize() <= 0 && qFuzzyCompare(font.pointSizeF(), 23.0);
                QVERIFY2(!desktops, qPrintable(where + ": " + item->property("text").toString()));
            }
        };
        {
            SettingsWindowModel model(m_rig->services());
            QmlViewHarness harness(QSize(700, 460));
            QQuickItem *root = harness.load("import Vorel\nSettingsView {}\n",
                                            {{"model", QVariant::fromValue<QObject *>(&model)}});
            QVERIFY(root);
            auto *page = QmlViewHarness::findItem(root, "settingsPage");
            for (const QString tab : {"general", "appearance", "battery", "nowPlaying", "calendar",
                                      "weather", "clipboard", "focus", "systemHUD", "about"}) {
                model.select(tab);
                // The page loads after select returns, so the test waits until the source names
                // the model's page view and then until an item exists.
                QTRY_VERIFY(page->property("source").toString().contains(model.pageView()));
                QTRY_VERIFY(page->property("item").value<QQuickItem *>());
                check(root, tab);
            }
            delete root;
        }
        {
            // The tour gets the rig's bus and features and an empty callback.
            OnboardingModel tour(&m_rig->bus, &m_rig->features, [] {});
            QmlViewHarness harness(QSize(620, 560));
            QQuickItem *root = harness.load("import Vorel\nOnboardingView {}\n",
                                            {{"tour", QVariant::fromValue<QObject *>(&tour)}});
            QVERIFY(root);
            for (int step = 0; step < tour.stepCount(); ++step) {
                // Waiting lets the slide-in finish, so the scan sees the current step's text.
                QTest::qWait(400);  // the step slides in
                check(root, QStringLiteral("tour step %1").arg(step));
                // Each step is checked before primary() is called, once for each of the stepCount
                // steps.
                tour.primary();
            }
            delete root;
        }
        {
            FeedbackFormModel form([](const FeedbackSubmission &, auto) {}, true);
            QmlViewHarness harness(QSize(460, 470));
            QQuickItem *root = harness.load("import Vorel\nFeedbackView {}\n",
                                            {{"model", QVariant::fromValue<QObject *>(&form)}});
            QVERIFY(root);
            check(root, "feedback");
            delete root;
        }
        QGuiApplication::setFont(previous);
    }
};

// Supplies main, creating the application object that the palette and font calls need.
QTEST_MAIN(TestShellWindowLook)
#include "tst_shellwindowlook.moc"
