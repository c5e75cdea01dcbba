/*
 * Drives the onboarding tour and its permission step against a SettingsPagesRig, checking step
 * navigation, the greeting toast and the per-feature permission rows. Each test gets a fresh rig
 * from init, and the rig's event bus is tapped so notification toasts collect in m_toasts.
 * OnboardingModel walks awake, gestures and permissions. PermissionStepModel exposes rows() and a
 * states() map keyed by feature, and rowStates flattens the two into short strings so whole rows
 * compare in one line.
 */
#include "Onboarding/OnboardingModel.h"
#include "Onboarding/PermissionStepModel.h"
#include "fakes/SettingsPagesRig.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Renders each row in rows() order as feature:on or feature:off, adding +hint when that feature's
// state has a non-empty hint; for example, enabled meetings with no hint reads meetings:on.
QStringList rowStates(const PermissionStepModel &step)
{
    QStringList states;
    for (const QVariant &v : step.rows()) {
        const QString feature = v.toMap().value("feature").toString();
        const QVariantMap state = step.states().value(feature).toMap();
        states << feature + (state.value("isEnabled").toBool() ? ":on" : ":off")
                + (state.value("hint").toString().isEmpty() ? "" : "+hint");
    }
    return states;
}

} // namespace

class TestWelcomeTour : public QObject {
    Q_OBJECT

    std::unique_ptr<SettingsPagesRig> m_rig;
    // Toasts seen on the bus since the last init, in arrival order.
    QList<TransientNotification> m_toasts;

private Q_SLOTS:
    void init()
    {
        m_rig = std::make_unique<SettingsPagesRig>();
        m_toasts.clear();
        // Only Notification events are kept, and every other kind of bus event is ignored.
        connect(&m_rig->bus, &EventBus::events, this, [this](const IslandEvent &event) {
            if (const auto *n = std::get_if<IslandEvent::Notification>(&event.value))
                m_toasts << n->toast;
        });
    }

    void cleanup()
    {
        // Pending queued events run while the rig still exists, before reset destroys the bus and
        // features that the models were given pointers to.
        QCoreApplication::processEvents();
        m_rig.reset();
    }

    // Continue moves on, Back moves back, and the last step's button finishes instead.
    void stepsAndFooter()
    {
        int finished = 0;
        OnboardingModel tour(&m_rig->bus, &m_rig->features, [&] { ++finished; });
        QCOMPARE(tour.step(), OnboardingModel::Step::awake);
        QVERIFY(!tour.hasBack());
        QCOMPARE(tour.primaryTitle(), QString("Continue"));
        QCOMPARE(tour.stepCount(), 3);

        // Back on the first step does nothing, and the index stays 0.
        tour.back();
        QCOMPARE(tour.stepIndex(), 0);
        tour.primary();
        QCOMPARE(tour.step(), OnboardingModel::Step::gestures);
        QVERIFY(tour.hasBack());
        QCOMPARE(tour.primaryTitle(), QString("Continue"));
        tour.primary();
        QCOMPARE(tour.step(), OnboardingModel::Step::permissions);
        QVERIFY(tour.isLastStep());
        QCOMPARE(tour.primaryTitle(), QString("Start using Vorel"));
        QCOMPARE(finished, 0);
        // On the last step, primary calls the finish callback once and leaves the tour on that
        // step.
        tour.primary();
        QCOMPARE(finished, 1);
        QCOMPARE(tour.step(), OnboardingModel::Step::permissions);
        tour.back();
        QCOMPARE(tour.step(), OnboardingModel::Step::gestures);
    }

    // Every showing of the awake step greets with the same toast, whatever the notification
    // duration setting says.
    void awakeToast()
    {
        m_rig->settings.setToastDuration(8);
        OnboardingModel tour(&m_rig->bus, &m_rig->features, {});
        tour.awakeShown();
        tour.awakeShown();
        QCOMPARE(m_toasts.size(), 2);
        const TransientNotification &toast = m_toasts.first();
        QCOMPARE(toast.icon, QString("hand.wave.fill"));
        QCOMPARE(toast.title, QString("Vorel is running"));
        QCOMPARE(toast.subtitle, std::optional<QString>("Hover the notch to open it"));
        // The duration is 6 even though the setting was changed to 8 above.
        QCOMPARE(toast.duration, 6.0);
        QCOMPARE(toast.priority, ActivityPriority::critical);
        QVERIFY(toast.tint.has_value());
        QVERIFY(!toast.swatch && !toast.thumbnail && !toast.action);
        // Each showing posts a new toast with its own id rather than reusing the first.
        QVERIFY(m_toasts.at(0).id != m_toasts.at(1).id);
    }

    void permissionRows()
    {
        m_rig->settings.setCalendarEnabled(true);
        PermissionStepModel step(&m_rig->features);
        // Only meetings follows the calendar switch set above, and weather is the only row that
        // carries a hint.
        QCOMPARE(rowStates(step), (QStringList{"music:off", "devices:off", "meetings:on",
                                               "weather:off+hint"}));
        const QVariantMap music = step.rows().first().toMap();
        QCOMPARE(music.value("title").toString(), QString("Now Playing"));
        // Players need no permission: the row names none and announces no prompt.
        QCOMPARE(music.value("permissionNote").toString(), QString());
        QCOMPARE(step.rows().last().toMap().value("permissionNote").toString(), QString("Needs Location"));
        QCOMPARE(step.states().value("weather").toMap().value("hint").toString(),
                 QString("Or skip it and name a city in Settings — that needs no permission."));
        QCOMPARE(music.value("symbol").toString(), QString("play.circle.fill"));
    }

    // "Enable" switches the feature on, starts its provider at once and redraws the rows; the
    // rows do not follow later writes elsewhere until the step is shown again.
    void enableSwitchesOnAtOnce()
    {
        PermissionStepModel step(&m_rig->features);
        QSignalSpy rows(&step, &PermissionStepModel::rowsChanged);
        step.enable("weather");
        QVERIFY(m_rig->settings.weatherEnabled());
        QCOMPARE(m_rig->providers->lines, QStringList{"Weather:start"});
        QCOMPARE(step.revision(), 1);
        QCOMPARE(rows.count(), 1);
        QCOMPARE(rowStates(step), (QStringList{"music:off", "devices:off", "meetings:off",
                                               "weather:on"}));

        // An unknown feature changes nothing, so the revision stays at 1.
        step.enable("unknown");
        QCOMPARE(step.revision(), 1);

        // A write made elsewhere is not seen until shown() reads the switches again, which also
        // resets the revision to 0.
        m_rig->settings.setMediaEnabled(true);
        QCOMPARE(rowStates(step).first(), QString("music:off"));
        step.shown();
        QCOMPARE(step.revision(), 0);
        QCOMPARE(rowStates(step).first(), QString("music:on"));
    }

    // Returning to the permission step shows the switches as they stand then.
    void returningReadsTheSwitchesAgain()
    {
        OnboardingModel tour(&m_rig->bus, &m_rig->features, {});
        // Two primaries reach the permission step. Going back and then forward shows it again, so
        // the devices switch set in between is read.
        tour.primary();
        tour.primary();
        tour.back();
        m_rig->settings.setDevicesEnabled(true);
        tour.primary();
        QCOMPARE(rowStates(*tour.permissions()).at(1), QString("devices:on"));
    }
};

QTEST_GUILESS_MAIN(TestWelcomeTour)
#include "tst_welcometour.moc"
