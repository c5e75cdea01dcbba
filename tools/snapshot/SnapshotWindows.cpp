/*
 * Renders the app's feedback, onboarding and settings windows to PNG files. Each WindowShot names
 * a picture, whether it uses a dark palette, a setup that prepares a fresh SettingsPagesRig and
 * returns QML inputs, the view to load, and a size. render() runs one shot: it builds the rig,
 * runs the setup, loads the view into a shown QQuickWindow, waits, grabs the frame and saves it.
 * windowSnapshotNames and renderWindowSnapshots both walk shots(), so the names one lists are the
 * names the other filters by.
 */
#include "SnapshotWindows.h"

#include "Core/QmlContentLoader.h"
#include "Feedback/FeedbackFormModel.h"
#include "Onboarding/OnboardingModel.h"
#include "Settings/SettingsWindowModel.h"
#include "fakes/SettingsPagesRig.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPalette>
#include <QQuickItem>
#include <QQuickWindow>
#include <functional>
#include <memory>

namespace {

// Pumps the event loop until ms milliseconds have passed, with each processEvents call capped at
// 10 ms. Timers, queued calls and animations therefore run during the wait. A value of 0 or less
// returns at once.
void wait(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A dark desktop palette, for the pictures that show the windows in dark mode.
QPalette darkPalette()
{
    // The two-argument setColor sets a role for every colour group. The last three calls then
    // override only the disabled text roles with a grey.
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2E));
    p.setColor(QPalette::WindowText, QColor(0xEC, 0xEC, 0xEE));
    p.setColor(QPalette::Base, QColor(0x36, 0x36, 0x3A));
    p.setColor(QPalette::AlternateBase, QColor(0x3A, 0x3A, 0x3E));
    p.setColor(QPalette::Text, QColor(0xEC, 0xEC, 0xEE));
    p.setColor(QPalette::Button, QColor(0x3C, 0x3C, 0x40));
    p.setColor(QPalette::ButtonText, QColor(0xEC, 0xEC, 0xEE));
    p.setColor(QPalette::Highlight, QColor(0x2F, 0x7C, 0xF6));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x55));
    p.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x4A));
    p.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x33));
    p.setColor(QPalette::Dark, QColor(0x1E, 0x1E, 0x20));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x85));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x85));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x85));
    return p;
}

// One window picture. setup runs against a rig that render() creates fresh for each shot, so no
// state carries between shots.
struct WindowShot {
    // Becomes the file name with a "window-" prefix.
    QString name;
    // When true, render() swaps in darkPalette() for this shot only.
    bool dark = false;
    // Makes the view's inputs over the rig; the returned objects live until the picture is taken.
    std::function<QVariantMap(SettingsPagesRig &, std::vector<std::unique_ptr<QObject>> &)> setup;
    // The QML type loaded through QmlContentLoader.
    QString view;
    // Used for both the window and the loaded item.
    QSize size;
};

// Builds an onboarding model, calls primary() step times to advance it, then enables each listed
// feature through its permissions. Step 0 is the first screen.
QVariantMap tourAt(SettingsPagesRig &rig, std::vector<std::unique_ptr<QObject>> &keep, int step,
                   const QStringList &enable = {})
{
    auto tour = std::make_unique<OnboardingModel>(&rig.bus, &rig.features, [] {});
    for (int i = 0; i < step; ++i)
        tour->primary();
    for (const QString &feature : enable)
        tour->permissions()->enable(feature);
    // The raw pointer goes into the inputs before ownership moves into keep. keep outlives the
    // view in render(), so the pointer stays valid for the picture.
    QVariantMap inputs{{QStringLiteral("tour"), QVariant::fromValue<QObject *>(tour.get())}};
    keep.push_back(std::move(tour));
    return inputs;
}

QVariantMap settingsAt(SettingsPagesRig &rig, std::vector<std::unique_ptr<QObject>> &keep,
                       const QString &tab)
{
    // Weather and launch-at-login are switched on before any settings model exists, so every
    // settings shot starts with them on.
    rig.settings.setWeatherEnabled(true);
    rig.settings.setLaunchAtLogin(true);
    // The model is built from the rig's services and then moved to the requested tab.
    auto model = std::make_unique<SettingsWindowModel>(rig.services());
    model->select(tab);
    QVariantMap inputs{{QStringLiteral("model"), QVariant::fromValue<QObject *>(model.get())}};
    keep.push_back(std::move(model));
    return inputs;
}

// The Weather page over the rig's weather service: a typed city whose forecast arrived, one
// that was not found, the card off, or a machine without a location service whose stored city
// the server does not answer for.
enum class WeatherShot { ready, notFound, off, noLocationService };
// Builds the Settings window on its weather tab and then drives the rig's weather service to one
// of four states. The order matters: some settings go in before the model exists, and others
// after, once its reactions can run.
QVariantMap weatherAt(SettingsPagesRig &rig, std::vector<std::unique_ptr<QObject>> &keep, WeatherShot shot)
{
    // Restricted location and a stored city are set before the model is made, so the service
    // starts out unable to locate and falls back to the city.
    if (shot == WeatherShot::noLocationService) {
        rig.location.setAuthorization(LocationSource::Authorization::restricted);
        rig.settings.setWeatherCity(QStringLiteral("Oslo"));
    }
    QVariantMap inputs = settingsAt(rig, keep, QStringLiteral("weather"));
    if (shot == WeatherShot::noLocationService) {
        // The service turns to the city over a few queued steps; then its lookup fails.
        wait(50);
        // Fails the last recorded request with the fetcher's default error.
        FakeWeatherFetcher::fail(rig.weatherFetcher.last());
        return inputs;
    }
    if (shot == WeatherShot::off) {
        // Switched off after the model exists; processEvents lets the model and service react
        // before the picture is taken.
        rig.settings.setWeatherEnabled(false);
        QCoreApplication::processEvents();
        return inputs;
    }
    // The ready case uses a city the fake then answers for; notFound uses one it fails.
    const QString city = shot == WeatherShot::ready ? QStringLiteral("Mumbai") : QStringLiteral("Atlantis");
    rig.settings.setWeatherCity(city);
    rig.settings.setWeatherLocationMode(QStringLiteral("manual"));
    // The store's reactions run first, so the answers below are to the last lookup.
    QCoreApplication::processEvents();
    // Only the not-found case stops here; the ready case goes on to answer both the lookup and the
    // forecast.
    if (shot == WeatherShot::notFound) {
        // An answer without a place: no such city.
        FakeWeatherFetcher::fail(rig.weatherFetcher.last(), WeatherFetchError::badServerResponse);
        return inputs;
    }
    // The lookup answers with a place and coordinates first. last() is read again for the
    // forecast, so that answer goes to whatever request is last after the lookup has been
    // answered.
    FakeWeatherFetcher::found(rig.weatherFetcher.last(), {city, 19.07, 72.88});
    WeatherInfo info;
    info.place = city;
    // A fixed update time, so the status line shows the same time on every run.
    info.updatedAt = QDateTime(QDate(2026, 3, 1), QTime(10, 42));
    FakeWeatherFetcher::succeed(rig.weatherFetcher.last(), info);
    return inputs;
}

// The feedback form in one state: the sender answers at once with the given outcome, or never
// (a request under way).
enum class FeedbackAnswer { none, sent, refused };
// Builds a feedback form whose sender answers synchronously with success or a server failure of
// 500. For FeedbackAnswer::none it never calls done, which leaves a submitted form waiting.
QVariantMap feedbackAt(std::vector<std::unique_ptr<QObject>> &keep, int rating, int hovered,
                       const QString &review, FeedbackAnswer answer, bool send)
{
    auto form = std::make_unique<FeedbackFormModel>(
        [answer](const FeedbackSubmission &, auto done) {
            if (answer == FeedbackAnswer::sent)
                done(std::nullopt);
            else if (answer == FeedbackAnswer::refused)
                done(FeedbackFailure::server(500));
        },
        true);
    // A rating of 0 skips setRating, so the form stays unrated.
    if (rating)
        form->setRating(rating);
    // Hover and review are always set; 0 and an empty review leave them blank.
    form->setHoveredStar(hovered);
    form->setReview(review);
    // Submission comes after the rating and review are in place, so the sender sees the completed
    // form.
    if (send)
        form->submit();
    QVariantMap inputs{{QStringLiteral("model"), QVariant::fromValue<QObject *>(form.get())}};
    keep.push_back(std::move(form));
    return inputs;
}

QList<WindowShot> shots()
{
    // Default window sizes for the three views; some shots below pass their own taller or wider
    // sizes instead.
    const QSize tour(620, 560);
    const QSize settings(700, 460);
    const QSize feedback(460, 470);
    // Two lines, so the review field is shown holding more than one line.
    const QString review = QStringLiteral("The clipboard card is lovely.\nThe weather card can't find Ljubljana.");
    return {
        {QStringLiteral("feedback-rest"), false,
         [](auto &, auto &keep) { return feedbackAt(keep, 0, 0, {}, FeedbackAnswer::none, false); },
         QStringLiteral("FeedbackView"), feedback},
        {QStringLiteral("feedback-hover"), false,
         [](auto &, auto &keep) { return feedbackAt(keep, 2, 4, {}, FeedbackAnswer::none, false); },
         QStringLiteral("FeedbackView"), feedback},
        {QStringLiteral("feedback-sending"), false,
         [review](auto &, auto &keep) { return feedbackAt(keep, 4, 0, review, FeedbackAnswer::none, true); },
         QStringLiteral("FeedbackView"), feedback},
        {QStringLiteral("feedback-failed"), false,
         [review](auto &, auto &keep) { return feedbackAt(keep, 4, 0, review, FeedbackAnswer::refused, true); },
         QStringLiteral("FeedbackView"), feedback},
        {QStringLiteral("feedback-failed-dark"), true,
         [review](auto &, auto &keep) { return feedbackAt(keep, 4, 0, review, FeedbackAnswer::refused, true); },
         QStringLiteral("FeedbackView"), feedback},
        {QStringLiteral("feedback-sent"), false,
         [](auto &, auto &keep) { return feedbackAt(keep, 5, 0, {}, FeedbackAnswer::sent, true); },
         QStringLiteral("FeedbackView"), feedback},
        {QStringLiteral("feedback-sent-dark"), true,
         [](auto &, auto &keep) { return feedbackAt(keep, 5, 0, {}, FeedbackAnswer::sent, true); },
         QStringLiteral("FeedbackView"), feedback},
        {QStringLiteral("tour-awake"), false, [](auto &rig, auto &keep) { return tourAt(rig, keep, 0); },
         QStringLiteral("OnboardingView"), tour},
        {QStringLiteral("tour-gestures"), false, [](auto &rig, auto &keep) { return tourAt(rig, keep, 1); },
         QStringLiteral("OnboardingView"), tour},
        {QStringLiteral("tour-permissions"), false,
         [](auto &rig, auto &keep) { return tourAt(rig, keep, 2, {QStringLiteral("weather")}); },
         QStringLiteral("OnboardingView"), tour},
        {QStringLiteral("tour-permissions-dark"), true,
         [](auto &rig, auto &keep) { return tourAt(rig, keep, 2, {QStringLiteral("music")}); },
         QStringLiteral("OnboardingView"), tour},
        {QStringLiteral("settings-general"), false,
         [](auto &rig, auto &keep) { return settingsAt(rig, keep, QStringLiteral("general")); },
         QStringLiteral("SettingsView"), settings},
        {QStringLiteral("settings-general-dark"), true,
         [](auto &rig, auto &keep) { return settingsAt(rig, keep, QStringLiteral("general")); },
         QStringLiteral("SettingsView"), settings},
        // The whole General page at once, as if the window were tall enough not to scroll.
        {QStringLiteral("settings-general-whole"), false,
         [](auto &rig, auto &keep) { return settingsAt(rig, keep, QStringLiteral("general")); },
         QStringLiteral("SettingsView"), QSize(700, 1040)},
        {QStringLiteral("settings-battery"), false,
         [](auto &rig, auto &keep) { return settingsAt(rig, keep, QStringLiteral("battery")); },
         QStringLiteral("SettingsView"), settings},
        {QStringLiteral("settings-nowplaying"), false,
         [](auto &rig, auto &keep) { return settingsAt(rig, keep, QStringLiteral("nowPlaying")); },
         QStringLiteral("SettingsView"), settings},
        // The calendar off: the lead-time slider is dimmed.
        {QStringLiteral("settings-calendar"), false,
         [](auto &rig, auto &keep) { return settingsAt(rig, keep, QStringLiteral("calendar")); },
         QStringLiteral("SettingsView"), settings},
        {QStringLiteral("settings-systemhud-whole"), false,
         [](auto &rig, auto &keep) { return settingsAt(rig, keep, QStringLiteral("systemHUD")); },
         QStringLiteral("SettingsView"), QSize(700, 620)},
        {QStringLiteral("settings-systemhud-off-dark"), true,
         [](auto &rig, auto &keep) {
             // Both settings are written before settingsAt builds the model, so the page opens
             // with them already off.
             rig.settings.setSystemCardEnabled(false);
             rig.settings.setHudSwap(false);
             return settingsAt(rig, keep, QStringLiteral("systemHUD"));
         },
         QStringLiteral("SettingsView"), QSize(700, 620)},
        // Graphite chosen, green accent: the ring on the second card and the green swatch.
        {QStringLiteral("settings-appearance"), false,
         [](auto &rig, auto &keep) {
             // Style and accent are set before the model, so the appearance page opens on these
             // choices.
             rig.settings.setIslandStyle(QStringLiteral("graphite"));
             rig.settings.setAccentMode(QStringLiteral("green"));
             return settingsAt(rig, keep, QStringLiteral("appearance"));
         },
         QStringLiteral("SettingsView"), QSize(700, 560)},
        {QStringLiteral("settings-appearance-dark"), true,
         [](auto &rig, auto &keep) {
             rig.settings.setIslandStyle(QStringLiteral("gradient"));
             return settingsAt(rig, keep, QStringLiteral("appearance"));
         },
         QStringLiteral("SettingsView"), QSize(700, 560)},
        // A typed city with its forecast held: the city row and the status line with the time.
        {QStringLiteral("settings-weather"), false,
         [](auto &rig, auto &keep) { return weatherAt(rig, keep, WeatherShot::ready); },
         QStringLiteral("SettingsView"), QSize(700, 560)},
        {QStringLiteral("settings-weather-notfound-dark"), true,
         [](auto &rig, auto &keep) { return weatherAt(rig, keep, WeatherShot::notFound); },
         QStringLiteral("SettingsView"), QSize(700, 560)},
        // Why the city is used and what failed: a status on two lines.
        {QStringLiteral("settings-weather-nolocation"), false,
         [](auto &rig, auto &keep) { return weatherAt(rig, keep, WeatherShot::noLocationService); },
         QStringLiteral("SettingsView"), QSize(700, 560)},
        // The card off: unit and source dimmed, no city row, the status "Off".
        {QStringLiteral("settings-weather-off"), false,
         [](auto &rig, auto &keep) { return weatherAt(rig, keep, WeatherShot::off); },
         QStringLiteral("SettingsView"), settings},
        // A history of three copies; then empty, with "Clear now" disabled.
        {QStringLiteral("settings-clipboard-whole"), false,
         [](auto &rig, auto &keep) {
             // Each text is polled right after it is set, so the clipboard service sees three
             // separate changes instead of only the last one.
             for (const char *text : {"https://example.org/notes", "#3478F6", "Meet at the lake at 6"}) {
                 rig.pasteboard.setText(QString::fromUtf8(text));
                 rig.clipboard.poll();
             }
             return settingsAt(rig, keep, QStringLiteral("clipboard"));
         },
         QStringLiteral("SettingsView"), QSize(700, 720)},
        {QStringLiteral("settings-clipboard-empty-dark"), true,
         [](auto &rig, auto &keep) { return settingsAt(rig, keep, QStringLiteral("clipboard")); },
         QStringLiteral("SettingsView"), QSize(700, 720)},
        {QStringLiteral("settings-focus-whole"), false,
         [](auto &rig, auto &keep) {
             // A non-default chime volume set before the model, so the page opens showing 0.3.
             rig.settings.setFocusChimeVolume(0.3);
             return settingsAt(rig, keep, QStringLiteral("focus"));
         },
         QStringLiteral("SettingsView"), QSize(700, 700)},
        // The card off: everything below its switch is dimmed; the chime off hides its volume.
        {QStringLiteral("settings-focus-off-dark"), true,
         [](auto &rig, auto &keep) {
             // The card, the chime and the break length all change before the model is built. A
             // break of 120 is far above the 5 used elsewhere.
             rig.settings.setFocusCardEnabled(false);
             rig.settings.setFocusChime(false);
             rig.settings.setFocusBreakMinutes(120);
             return settingsAt(rig, keep, QStringLiteral("focus"));
         },
         QStringLiteral("SettingsView"), QSize(700, 700)},
        {QStringLiteral("settings-about"), false,
         [](auto &rig, auto &keep) { return settingsAt(rig, keep, QStringLiteral("about")); },
         QStringLiteral("SettingsView"), settings},
        {QStringLiteral("settings-about-dark"), true,
         [](auto &rig, auto &keep) { return settingsAt(rig, keep, QStringLiteral("about")); },
         QStringLiteral("SettingsView"), settings},
    };
}

// Both the file name and the filter key, so a name from windowSnapshotNames selects exactly one
// shot.
QString fileName(const WindowShot &shot) { return QStringLiteral("window-") + shot.name; }

// Returns true only when the view loaded, the grabbed image is not null, and saving it succeeded.
// A load failure logs the loader's error and returns false.
bool render(QQmlEngine &engine, const WindowShot &shot, const QDir &out, QTextStream &log)
{
    // The current palette is kept so a dark shot can restore it afterwards.
    const QPalette light = QGuiApplication::palette();
    if (shot.dark)
        QGuiApplication::setPalette(darkPalette());
    bool ok = false;
    {
        // The inner block ends the rig, the kept objects, the window and the item before the
        // palette is restored. Locals die in reverse order, so the window goes before keep, and
        // keep before the rig its models were built over.
        SettingsPagesRig rig;
        std::vector<std::unique_ptr<QObject>> keep;
        const QVariantMap inputs = shot.setup(rig, keep);
        QQuickWindow window;
        // Read after any palette swap, so a dark shot gets the dark window colour.
        window.setColor(QGuiApplication::palette().color(QPalette::Window));
        window.resize(shot.size);
        QString error;
        std::unique_ptr<QQuickItem> item(
            QmlContentLoader::load(engine, QStringLiteral("Vorel"), shot.view, inputs, &error));
        if (!item) {
            log << shot.name << ": " << error << Qt::endl;
        } else {
            // Parented to the content item and sized to the window, so the view fills the picture.
            item->setParentItem(window.contentItem());
            item->setSize(shot.size);
            window.show();
            // The step transitions and the sidebar settle; the tour's demos keep moving, so
            // this is a moment of them.
            wait(1200);
            // The frame is grabbed while the item is still shown; the item is released right
            // after, before the save.
            const QImage frame = window.grabWindow();
            item.reset();
            const QString file = out.filePath(fileName(shot) + QStringLiteral(".png"));
            // Both checks are needed: a null grab or a failed save each leave ok false, and the
            // log then names the file that was not written.
            ok = !frame.isNull() && frame.save(file);
            log << (ok ? file : shot.name + QStringLiteral(": could not write ") + file) << Qt::endl;
        }
        // Lets events posted during teardown run while the block's objects are still alive.
        QCoreApplication::processEvents();
    }
    // Restores the palette only when this shot changed it.
    if (shot.dark)
        QGuiApplication::setPalette(light);
    return ok;
}

} // namespace

// Lists every shot's file name in shots() order, without rendering anything.
QStringList windowSnapshotNames()
{
    QStringList names;
    for (const WindowShot &shot : shots())
        names << fileName(shot);
    return names;
}

// An empty names list renders every shot. Otherwise only the shots whose file names appear in it
// are rendered. A failed shot is counted and the loop goes on, so the return value is the number
// of failures.
int renderWindowSnapshots(QQmlEngine &engine, const QDir &out, const QStringList &names,
                          QTextStream &log)
{
    int failures = 0;
    for (const WindowShot &shot : shots()) {
        if (!names.isEmpty() && !names.contains(fileName(shot)))
            continue;
        if (!render(engine, shot, out, log))
            ++failures;
    }
    return failures;
}
