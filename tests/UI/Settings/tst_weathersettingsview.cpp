#include "Settings/SettingsWindowModel.h"
#include "fakes/QmlViewHarness.h"
#include "fakes/SettingsPagesRig.h"

#include <QQuickItem>
#include <QTest>

namespace {

constexpr auto findItem = &QmlViewHarness::findItem;

void click(QQuickWindow *window, QQuickItem *item)
{
    QVERIFY(item);
    QVERIFY(item->isVisible());
    // Let a layout changed by the previous step settle before reading where the item is.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->requestUpdate();
    QTest::qWait(30);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    QCoreApplication::processEvents();
}

// Types text into the focused item, one key at a time (keyClicks takes widgets only).
void type(QQuickWindow *window, const char *text)
{
    for (const char *c = text; *c; ++c)
        QTest::keyClick(window, *c);
}

} // namespace

// The Weather page as the user works it: dimmed controls while the card is off, the source, the
// city field with Return and "Set", and the status line.
class TestWeatherSettingsView : public QObject {
    Q_OBJECT

    std::unique_ptr<SettingsPagesRig> m_rig;

private Q_SLOTS:
    void init() { m_rig = std::make_unique<SettingsPagesRig>(); }

    void cleanup()
    {
        QCoreApplication::processEvents();
        m_rig.reset();
    }

    void controls()
    {
        m_rig->settings.setWeatherCity("Oslo");
        // Declared first: the views go before the model they read.
        SettingsWindowModel model(m_rig->services());
        model.select("weather");
        QmlViewHarness harness(QSize(700, 460));
        QQuickItem *root = harness.load("import Vorel\nSettingsView {}\n",
                                        {{"model", QVariant::fromValue<QObject *>(&model)}});
        QVERIFY(root);
        harness.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(harness.window()));
        QTRY_VERIFY(findItem(root, "weatherUnit"));

        // Off: the unit and the source are dimmed, the city row is not there, the status shows.
        QVERIFY(!findItem(root, "segment_Fahrenheit")->isEnabled());
        QVERIFY(!findItem(root, "source_manual")->isEnabled());
        QVERIFY(!findItem(root, "cityRow")->isVisible());
        auto *status = findItem(root, "weatherStatus");
        QCOMPARE(status->property("text").toString(), QString("Off"));
        QCOMPARE(status->property("textFormat").toInt(), int(Qt::PlainText));

        click(harness.window(), findItem(findItem(root, "weatherEnabled"), "settingsSwitch"));
        QVERIFY(m_rig->settings.weatherEnabled());
        QTRY_COMPARE(status->property("text").toString(), QString("Finding your location…"));

        click(harness.window(), findItem(root, "segment_Fahrenheit"));
        QCOMPARE(m_rig->settings.weatherUnit(), QString("fahrenheit"));

        click(harness.window(), findItem(root, "source_manual"));
        QCOMPARE(m_rig->settings.weatherLocationMode(), QString("manual"));
        QVERIFY(findItem(root, "source_manual")->property("checked").toBool());
        QVERIFY(!findItem(root, "source_auto")->property("checked").toBool());
        auto *field = findItem(root, "cityField");
        auto *set = findItem(root, "setCity");
        QTRY_VERIFY(field->isVisible());
        QCOMPARE(field->property("text").toString(), QString("Oslo"));

        // Only blanks: "Set" is disabled; Return stores no city and keeps "Specific city".
        field->forceActiveFocus();
        QMetaObject::invokeMethod(field, "selectAll");
        type(harness.window(), "   ");
        QCOMPARE(field->property("text").toString(), QString("   "));
        QVERIFY(!set->isEnabled());
        QTest::keyClick(harness.window(), Qt::Key_Return);
        QCOMPARE(m_rig->settings.weatherCity(), QString());
        QCOMPARE(m_rig->settings.weatherLocationMode(), QString("manual"));
        QCOMPARE(field->property("text").toString(), QString());
        QVERIFY(findItem(root, "source_manual")->property("checked").toBool());

        // Return applies the typed city; the field keeps it without the blanks.
        type(harness.window(), "Bergen ");
        QVERIFY(set->isEnabled());
        QTest::keyClick(harness.window(), Qt::Key_Return);
        QCOMPARE(m_rig->settings.weatherCity(), QString("Bergen"));
        QCOMPARE(field->property("text").toString(), QString("Bergen"));
        QCOMPARE(m_rig->weatherFetcher.last()->city, QString("Bergen"));

        // "Set" does the same; a failed lookup shows the city as plain text.
        QMetaObject::invokeMethod(field, "selectAll");
        type(harness.window(), "<b>Rome</b>");
        click(harness.window(), set);
        QCOMPARE(m_rig->settings.weatherCity(), QString("<b>Rome</b>"));
        QCoreApplication::processEvents();
        FakeWeatherFetcher::fail(m_rig->weatherFetcher.last(), WeatherFetchError::badServerResponse);
        QCOMPARE(status->property("text").toString(), QString("Couldn't find “<b>Rome</b>”"));

        // Back to the device's location: the row goes, the stored city stays.
        click(harness.window(), findItem(root, "source_auto"));
        QCOMPARE(m_rig->settings.weatherLocationMode(), QString("auto"));
        QTRY_VERIFY(!field->isVisible());
        QCOMPARE(m_rig->settings.weatherCity(), QString("<b>Rome</b>"));
        QVERIFY2(harness.warnings().isEmpty(), qPrintable(harness.warnings().join('\n')));
        // As the application's windows do: the view goes while its window still stands.
        delete root;
    }

    // A long status is shown whole, on as many lines as it needs, inside its row.
    void theStatusLineIsShownWhole_data()
    {
        QTest::addColumn<bool>("locationService");
        QTest::addColumn<QString>("city");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("no location service, no server")
            << false << "Oslo" << int(WeatherFetchError::transport)
            << "No location service available · Can't reach the weather service";
        const QString longCity = QStringLiteral("Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch");
        QTest::newRow("a long city not found")
            << true << longCity << int(WeatherFetchError::badServerResponse)
            << QStringLiteral("Couldn't find “%1”").arg(longCity);
    }

    void theStatusLineIsShownWhole()
    {
        QFETCH(bool, locationService);
        QFETCH(QString, city);
        QFETCH(int, error);
        QFETCH(QString, text);
        if (!locationService)
            m_rig->location.setAuthorization(LocationSource::Authorization::restricted);
        else
            m_rig->settings.setWeatherLocationMode("manual");
        m_rig->settings.setWeatherCity(city);
        m_rig->settings.setWeatherEnabled(true);
        // The store's reactions and the service's own queued steps run before the answer.
        QTRY_VERIFY(m_rig->weatherFetcher.last());
        SettingsWindowModel model(m_rig->services());
        model.select("weather");
        QmlViewHarness harness(QSize(700, 460));
        QQuickItem *root = harness.load("import Vorel\nSettingsView {}\n",
                                        {{"model", QVariant::fromValue<QObject *>(&model)}});
        QVERIFY(root);
        QTRY_VERIFY(findItem(root, "weatherStatus"));
        FakeWeatherFetcher::fail(m_rig->weatherFetcher.last(), WeatherFetchError(error));
        auto *status = findItem(root, "weatherStatus");
        auto *row = findItem(root, "statusRow");
        QVERIFY(row);
        QTRY_COMPARE(status->property("text").toString(), text);
        QVERIFY(QTest::qWaitForWindowExposed(harness.window()));
        QCoreApplication::processEvents();

        QVERIFY(!status->property("truncated").toBool());
        QVERIFY(status->property("lineCount").toInt() >= 2);
        // Every line lies inside the row, and the row inside the page.
        const QRectF shown = status->mapRectToItem(row, QRectF(0, 0, status->width(),
                                                                status->property("contentHeight").toReal()));
        QVERIFY2(QRectF(0, 0, row->width(), row->height()).contains(shown),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6").arg(shown.x()).arg(shown.y())
                                .arg(shown.width()).arg(shown.height()).arg(row->width()).arg(row->height())));
        QVERIFY(row->mapToScene(QPointF(row->width(), 0)).x() <= harness.window()->width());
        QVERIFY(status->property("contentWidth").toReal() <= status->width() + 0.5);
        QVERIFY2(harness.warnings().isEmpty(), qPrintable(harness.warnings().join('\n')));
        delete root;
    }
};

QTEST_MAIN(TestWeatherSettingsView)
#include "tst_weathersettingsview.moc"
