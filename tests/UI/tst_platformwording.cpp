#include "Activities/ConnectedDeviceInfo.h"
#include "Feedback/FeedbackFormModel.h"
#include "Onboarding/FeatureTexts.h"
#include "Onboarding/OnboardingModel.h"
#include "Settings/SettingsWindowModel.h"
#include "UI/Devices/DeviceViewRules.h"
#include "Platform/PlatformWording.h"
#include "fakes/QmlViewHarness.h"
#include "fakes/SettingsPagesRig.h"

#include <QMetaProperty>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

namespace {

// Names a Linux user has no use for: the other platform, its machines, its permissions, its
// own music player and browser, its sensor controller and its file manager and settings.
const QRegularExpression &otherPlatformNames()
{
    static const QRegularExpression names(QStringLiteral(
        R"(\bmacOS\b|\bMacs?\b|\bOS X\b|Apple Music|Apple Events|Apple's|\bSafari\b|\bSMC\b|)"
        R"(\bFinder\b|System Settings|System Preferences|\bAutomation\b|\bDock\b|AppleScript)"));
    return names;
}

// Advice that holds only where the other platform's permissions exist, each listed once: the
// prompt players are asked through there, the permission players need there (by its own name and
// by the one that stood for it here), and the browsers' switch for scripting their tabs.
const QStringList &otherPlatformAdvice()
{
    static const QStringList advice{
        QStringLiteral("Asked the first time a music app is actually playing"),
        QStringLiteral("Needs Automation"),
        QStringLiteral("Needs Media player"),
        QStringLiteral("Allow JavaScript from Apple Events"),
    };
    return advice;
}

// Every text an object of the tree under item holds in a string property, shown or not
// (hidden rows, a failure line, a tooltip), with the object that holds it.
void collectTexts(QObject *object, QStringList &texts, QSet<QObject *> &seen)
{
    if (!object || seen.contains(object))
        return;
    seen.insert(object);
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.metaType() != QMetaType::fromType<QString>() || !property.isReadable())
            continue;
        const QString value = property.read(object).toString();
        if (!value.isEmpty())
            texts << QStringLiteral("%1.%2: %3").arg(QString::fromLatin1(meta->className()),
                                                     QString::fromLatin1(property.name()), value);
    }
    for (QObject *child : object->children())
        collectTexts(child, texts, seen);
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        for (QQuickItem *child : item->childItems())
            collectTexts(child, texts, seen);
    }
}

QStringList textsUnder(QObject *root)
{
    QStringList texts;
    QSet<QObject *> seen;
    collectTexts(root, texts, seen);
    return texts;
}

// The texts that name the other platform's things or give advice that holds only there.
QStringList otherPlatformTexts(const QStringList &texts)
{
    QStringList found;
    for (const QString &text : texts) {
        const bool advice = std::any_of(otherPlatformAdvice().cbegin(), otherPlatformAdvice().cend(),
                                        [&](const QString &a) { return text.contains(a, Qt::CaseInsensitive); });
        if (advice || text.contains(otherPlatformNames()))
            found << text;
    }
    return found;
}

} // namespace

// What the windows and the island say, as a Linux user reads it: nothing names the other
// platform's things, and no advice is given that holds only there.
class TestPlatformWording : public QObject {
    Q_OBJECT

    std::unique_ptr<SettingsPagesRig> m_rig;

private Q_SLOTS:
    void init() { m_rig = std::make_unique<SettingsPagesRig>(); }

    void cleanup()
    {
        QCoreApplication::processEvents();
        m_rig.reset();
    }

    // The check itself catches what the windows used to say.
    void theCheckCatchesTheOtherPlatformsNames()
    {
        for (const char *text : {"Each one asks macOS for a permission", "Needs Automation",
                                 "Spotify · Apple Music", "Chrome, Brave, Edge and Safari",
                                 "Allow JavaScript from Apple Events", "require private SMC access",
                                 "so most Macs never need it", "leaves your Mac;"})
            QVERIFY2(QString::fromUtf8(text).contains(otherPlatformNames()), text);
        for (const char *text : {"AirPods, iPhone and Apple Watch battery levels", "Machine",
                                 "Remaining", "Smcx"})
            QVERIFY2(!QString::fromUtf8(text).contains(otherPlatformNames()), text);
        // Advice that holds here too stays.
        for (const char *text : {"Or skip it and name a city in Settings — that needs no permission.",
                                 "Needs Location", "Bluetooth access."})
            QVERIFY2(otherPlatformTexts({QString::fromUtf8(text)}).isEmpty(), text);
    }

    void everySettingsPage()
    {
        // Declared first: the views go before the model they read.
        SettingsWindowModel model(m_rig->services());
        QmlViewHarness harness(QSize(700, 460));
        QQuickItem *root = harness.load("import Vorel\nSettingsView {}\n",
                                        {{"model", QVariant::fromValue<QObject *>(&model)}});
        QVERIFY(root);
        auto *page = QmlViewHarness::findItem(root, "settingsPage");
        QVERIFY(page);
        for (const QString tab : {"general", "appearance", "battery", "nowPlaying", "calendar",
                                  "weather", "clipboard", "focus", "systemHUD", "about"}) {
            model.select(tab);
            QTRY_VERIFY(page->property("item").value<QQuickItem *>());
            QTRY_VERIFY(page->property("source").toString().contains(model.pageView()));
            const QStringList texts = textsUnder(root);
            QVERIFY2(texts.size() > 5, qPrintable(tab));
            const QStringList found = otherPlatformTexts(texts);
            QVERIFY2(found.isEmpty(), qPrintable(tab + QStringLiteral(": ") + found.join('\n')));
        }
        QVERIFY2(harness.warnings().isEmpty(), qPrintable(harness.warnings().join('\n')));
        delete root;
    }

    void everyTourStep()
    {
        OnboardingModel tour(&m_rig->bus, &m_rig->features, [] {});
        QmlViewHarness harness(QSize(620, 560));
        QQuickItem *root = harness.load("import Vorel\nOnboardingView {}\n",
                                        {{"tour", QVariant::fromValue<QObject *>(&tour)}});
        QVERIFY(root);
        for (int step = 0; step < tour.stepCount(); ++step) {
            QTRY_COMPARE(tour.stepIndex(), step);
            QTest::qWait(50);  // the step slides in
            const QStringList found = otherPlatformTexts(textsUnder(root));
            QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
            if (step + 1 < tour.stepCount())
                tour.primary();
        }
        QVERIFY2(harness.warnings().isEmpty(), qPrintable(harness.warnings().join('\n')));
        delete root;
    }

    void theFeedbackWindow()
    {
        // A build with nowhere to send to: its note is shown too.
        FeedbackFormModel form([](const FeedbackSubmission &, auto) {}, false);
        QmlViewHarness harness(QSize(460, 470));
        QQuickItem *root = harness.load("import Vorel\nFeedbackView {}\n",
                                        {{"model", QVariant::fromValue<QObject *>(&form)}});
        QVERIFY(root);
        const QStringList found = otherPlatformTexts(textsUnder(root));
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
        delete root;
    }

    // Texts the island and the models give that no window above may happen to show.
    void theIslandAndTheModels()
    {
        QStringList texts;
        for (FeatureGate::Feature feature : FeatureGate::allFeatures()) {
            const FeatureTexts &t = FeatureTexts::of(feature);
            texts << t.title << t.description << t.permission << t.hint
                  << FeatureTexts::settingsDescription(feature);
        }
        using K = ConnectedDeviceInfo::Kind;
        for (K kind : {K::iphone, K::ipad, K::watch, K::airpods, K::headphones, K::keyboard}) {
            for (bool linked : {false, true}) {
                ConnectedDeviceInfo device;
                device.name = QStringLiteral("Al's device");
                device.kind = kind;
                device.isLinkActive = linked;
                texts << DeviceViewRules::noBatteryReason(device);
            }
        }
        texts << PlatformWording::yieldDescription();
        const QStringList found = otherPlatformTexts(texts);
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
        // The music feature's line on the General page, whole: players ask for no permission.
        QCOMPARE(FeatureTexts::settingsDescription(FeatureGate::Feature::music),
                 QStringLiteral("Track, artwork and controls for Spotify, other players and any "
                                "browser tab."));
    }
};

QTEST_MAIN(TestPlatformWording)
#include "tst_platformwording.moc"
