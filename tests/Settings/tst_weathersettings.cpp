#include "Activities/Activity.h"
#include "Settings/Pages/WeatherSettingsModel.h"
#include "fakes/SettingsPagesRig.h"

#include <QSignalSpy>
#include <QTest>

using Kind = WeatherService::Status::Kind;

namespace {

const QGeoCoordinate kOslo(59.9127, 10.7461);

void flush() { QCoreApplication::processEvents(); }

} // namespace

class TestWeatherSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<SettingsPagesRig> m_rig;
    std::unique_ptr<WeatherSettingsModel> m_page;

    // The card switched on through the page, and the store's reaction run.
    void switchOn()
    {
        m_page->setWeatherEnabled(true);
        flush();
        QVERIFY(m_rig->weather.isRunning());
    }

    QList<std::shared_ptr<FakeWeatherFetcher::Request>> liveRequests() const
    {
        QList<std::shared_ptr<FakeWeatherFetcher::Request>> live;
        for (const auto &r : m_rig->weatherFetcher.requests) {
            if (!r->cancelled)
                live << r;
        }
        return live;
    }

private Q_SLOTS:
    void init()
    {
        m_rig = std::make_unique<SettingsPagesRig>();
        m_page = std::make_unique<WeatherSettingsModel>(m_rig->services());
    }

    void cleanup()
    {
        m_page.reset();
        flush();
        m_rig.reset();
    }

    // The switch, the unit and the source go through the store, whose reaction applies the
    // feature switches and tells the weather service, which resolves the place and fetches
    // again with the new settings.
    void settingsReachTheService()
    {
        QCOMPARE(m_page->statusText(), QString("Off"));
        switchOn();
        QCOMPARE(m_rig->weatherReactions, 1);
        QCOMPARE(m_rig->providers->lines, QStringList{"Weather:start"});
        QCOMPARE(m_page->statusText(), QString("Finding your location…"));
        QCOMPARE(m_rig->location.locationRequests, 1);
        m_rig->location.deliver({kOslo});
        flush();
        QVERIFY(!m_rig->weatherFetcher.last()->fahrenheit);
        QCOMPARE(m_page->statusText(), QString("Loading forecast…"));

        QSignalSpy changed(m_page.get(), &SettingsPageModel::changed);
        m_page->setWeatherUnit("fahrenheit");
        QCOMPARE(m_rig->settings.weatherUnit(), QString("fahrenheit"));
        QCOMPARE(m_page->weatherUnit(), QString("fahrenheit"));
        QVERIFY(changed.count() >= 1);
        flush();
        QCOMPARE(m_rig->weatherReactions, 2);
        QCOMPARE(m_rig->location.locationRequests, 2);
        m_rig->location.deliver({kOslo});
        flush();
        QVERIFY(m_rig->weatherFetcher.last()->isForecast);
        QVERIFY(m_rig->weatherFetcher.last()->fahrenheit);

        // "Specific city" without a stored city keeps to the device's location.
        m_page->setLocationMode("manual");
        QCOMPARE(m_rig->settings.weatherLocationMode(), QString("manual"));
        QVERIFY(m_page->showsCityRow());
        flush();
        QCOMPARE(m_rig->weatherReactions, 3);
        QCOMPARE(m_rig->location.locationRequests, 3);
        m_page->setLocationMode("auto");
        QVERIFY(!m_page->showsCityRow());
        flush();
        QCOMPARE(m_rig->weatherReactions, 4);

        // Off: the service stops and goes idle; the provider is deactivated.
        m_page->setWeatherEnabled(false);
        flush();
        QVERIFY(!m_rig->weather.isRunning());
        QCOMPARE(m_page->statusText(), QString("Off"));
        QCOMPARE(m_rig->providers->lines, (QStringList{"Weather:start", "Weather:stop"}));
    }

    // While the card is off the unit, the source and the city are dimmed: writes through them
    // change nothing.
    void controlsRestWhileTheCardIsOff()
    {
        QVERIFY(!m_page->controlsEnabled());
        QSignalSpy writes(&m_rig->settings, &SettingsStore::valueWritten);
        m_page->setWeatherUnit("fahrenheit");
        m_page->setLocationMode("manual");
        m_page->setCity("Oslo");
        m_page->applyCity();
        QCOMPARE(writes.count(), 0);
        QCOMPARE(m_rig->settings.weatherUnit(), QString("celsius"));
        QVERIFY(m_rig->weatherFetcher.requests.isEmpty());
        m_page->setWeatherEnabled(true);
        QVERIFY(m_page->controlsEnabled());
    }

    // Applying a city stores it without the blanks around it, switches the source to it and
    // tells the service at once; the store's reaction then looks it up once more, and only the
    // later lookup stays live. The field shows the applied text.
    void applyingACity()
    {
        switchOn();
        const int reactions = m_rig->weatherReactions;
        m_page->setCity("  Ljubljana \t");
        QVERIFY(m_page->canSetCity());
        m_page->applyCity();
        QCOMPARE(m_rig->settings.weatherCity(), QString("Ljubljana"));
        QCOMPARE(m_rig->settings.weatherLocationMode(), QString("manual"));
        QCOMPARE(m_page->city(), QString("Ljubljana"));
        QVERIFY(m_page->showsCityRow());
        // At once, before the store's reaction runs.
        QCOMPARE(m_rig->weatherReactions, reactions);
        QCOMPARE(m_rig->weatherFetcher.last()->city, QString("Ljubljana"));
        QCOMPARE(m_page->statusText(), QString("Finding your location…"));
        flush();
        QCOMPARE(m_rig->weatherReactions, reactions + 1);
        QCOMPARE(liveRequests().size(), 1);
        QCOMPARE(liveRequests().first()->city, QString("Ljubljana"));

        // Not found: the status line names the city.
        FakeWeatherFetcher::fail(m_rig->weatherFetcher.last(), WeatherFetchError::badServerResponse);
        QCOMPARE(m_page->statusText(), QString("Couldn't find “Ljubljana”"));

        // The same city again: the field still loses its blanks.
        m_page->setCity(" Ljubljana ");
        m_page->applyCity();
        QCOMPARE(m_page->city(), QString("Ljubljana"));
    }

    // A field of nothing but blanks: "Set" is disabled, and Return stores no city and
    // switches the source to "Specific city" all the same; the service, told at once, then
    // follows the device's location.
    void blankCityStoresNoCity_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "    ";
        QTest::newRow("tabs and line breaks") << " \t\r\n ";
        QTest::newRow("no-break and ideographic spaces") << QString::fromUtf8("\u00a0\u3000");
    }

    void blankCityStoresNoCity()
    {
        QFETCH(QString, text);
        m_rig->settings.setWeatherCity("Oslo");
        switchOn();
        const int reactions = m_rig->weatherReactions;
        const qsizetype requests = m_rig->weatherFetcher.requests.size();
        m_page->setCity(text);
        QVERIFY(!m_page->canSetCity());
        m_page->applyCity();
        QCOMPARE(m_rig->settings.weatherCity(), QString());
        QCOMPARE(m_rig->settings.weatherLocationMode(), QString("manual"));
        QCOMPARE(m_page->city(), QString());
        QVERIFY(m_page->showsCityRow());
        // No city to look up: the service turns to the device's location, not to "Oslo".
        QCOMPARE(m_rig->weatherReactions, reactions);
        for (qsizetype i = requests; i < m_rig->weatherFetcher.requests.size(); ++i)
            QVERIFY(m_rig->weatherFetcher.requests.at(i)->city != QString("Oslo"));
        flush();
        QCOMPARE(m_rig->weatherReactions, reactions + 1);
    }

    // Whatever is typed is only data: stored as typed (less the blanks around it), handed to
    // the lookup as the city, and shown back as plain text in the status line.
    void anyCityIsData_data()
    {
        QTest::addColumn<QString>("city");
        QTest::newRow("quotes") << QString("O'Hare \"Airport\" `x` $(id)");
        QTest::newRow("emoji") << QString::fromUtf8("🌧️ Bergen 🇳🇴");
        QTest::newRow("markup") << QString("<img src=\"http://x.test/a.png\"><b>Rome</b>");
        QTest::newRow("query syntax") << QString("a&count=99#x %41 +");
        QTest::newRow("10,000 characters") << QString(10000, QChar(u'é'));
    }

    void anyCityIsData()
    {
        QFETCH(QString, city);
        switchOn();
        m_page->setCity(" " + city + "\n");
        m_page->applyCity();
        QCOMPARE(m_rig->settings.weatherCity(), city);
        QCOMPARE(m_page->city(), city);
        QCOMPARE(m_rig->weatherFetcher.last()->city, city);
        FakeWeatherFetcher::fail(m_rig->weatherFetcher.last(), WeatherFetchError::badServerResponse);
        flush();
        FakeWeatherFetcher::fail(m_rig->weatherFetcher.last(), WeatherFetchError::badServerResponse);
        QCOMPARE(m_page->statusText(), WeatherService::notFoundMessage(city));
    }

    // The field follows the stored city when it changes, keeps the user's typing otherwise,
    // and starts again from the stored city when the page is shown anew.
    void fieldFollowsTheStoredCity()
    {
        m_rig->settings.setWeatherCity("Oslo");
        WeatherSettingsModel page(m_rig->services());
        QCOMPARE(page.city(), QString("Oslo"));
        QSignalSpy cityChanged(&page, &WeatherSettingsModel::cityChanged);
        page.setCity("Ber");
        QCOMPARE(cityChanged.count(), 1);
        m_rig->settings.setWeatherUnit("fahrenheit");
        QCOMPARE(page.city(), QString("Ber"));
        m_rig->settings.setWeatherCity("Bergen");
        QCOMPARE(page.city(), QString("Bergen"));
        page.setCity("Tro");
        page.resetCity();
        QCOMPARE(page.city(), QString("Bergen"));
    }

    // The weather service itself switches to the typed city when location is refused: the
    // source follows at once.
    void sourceFollowsTheService()
    {
        m_rig->settings.setWeatherCity("Oslo");
        m_rig->location.setAuthorization(LocationSource::Authorization::denied);
        switchOn();
        flush();
        QCOMPARE(m_page->locationMode(), QString("manual"));
        QVERIFY(m_page->showsCityRow());
        QCOMPARE(m_rig->weatherFetcher.last()->city, QString("Oslo"));
    }

    // The status line follows the service live: after a forecast it names its place and the
    // time of that forecast, which a failed refresh later does not change.
    void statusLineFollowsTheService()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        switchOn();
        m_rig->location.deliver({kOslo});
        flush();
        WeatherInfo info;
        info.place = "Mumbai";
        info.updatedAt = QDateTime(QDate(2026, 3, 1), QTime(10, 42)).toUTC();
        QSignalSpy changed(m_page.get(), &SettingsPageModel::changed);
        FakeWeatherFetcher::succeed(m_rig->weatherFetcher.last(), info);
        QVERIFY(changed.count() >= 1);
        QCOMPARE(m_page->statusText(), QString("Mumbai · updated 10:42 AM"));
        m_rig->scheduler.advance(WeatherService::kRefreshInterval);
        flush();
        FakeWeatherFetcher::fail(m_rig->weatherFetcher.last());
        QCOMPARE(m_page->statusText(), QString("Mumbai · updated 10:42 AM"));
        QLocale::setDefault(QLocale::c());
    }

    void statusTexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("withInfo");
        QTest::addColumn<QDateTime>("updatedAt");
        QTest::addColumn<QString>("text");
        const QDateTime at = QDateTime(QDate(2026, 3, 1), QTime(18, 5));
        QTest::newRow("idle") << int(Kind::idle) << "" << false << QDateTime() << "Off";
        QTest::newRow("locating") << int(Kind::locating) << "" << true << at << "Finding your location…";
        QTest::newRow("loading") << int(Kind::loading) << "" << false << QDateTime() << "Loading forecast…";
        QTest::newRow("ready") << int(Kind::ready) << "" << true << at << "Oslo · updated 18:05";
        QTest::newRow("ready without a forecast") << int(Kind::ready) << "" << false << QDateTime() << "Ready";
        QTest::newRow("forecast without a time") << int(Kind::ready) << "" << true << QDateTime() << "Oslo";
        QTest::newRow("needs location") << int(Kind::needsLocation) << "" << false << QDateTime()
                                        << "Location declined — pick a city above";
        QTest::newRow("no location service") << int(Kind::needsLocation) << "No location service available" << false
                                             << QDateTime() << "No location service available — pick a city above";
        QTest::newRow("failed") << int(Kind::failed) << "Weather unavailable" << false << QDateTime()
                                << "Weather unavailable";
    }

    void statusTexts()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(bool, withInfo);
        QFETCH(QDateTime, updatedAt);
        QFETCH(QString, text);
        std::optional<WeatherInfo> info;
        if (withInfo) {
            info = WeatherInfo{};
            info->place = "Oslo";
            info->updatedAt = updatedAt;
        }
        const WeatherService::Status status{Kind(kind), message};
        QCOMPARE(WeatherSettingsModel::statusText(status, info, QLocale(QLocale::English, QLocale::UnitedKingdom)), text);
    }

    // The time of the forecast in the short time style, which has no seconds, whatever the
    // locale's own short pattern holds.
    void updatedTimeHasNoSeconds_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("time");
        QTest::newRow("C") << QLocale::c() << "18:05";
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "6:05\u202fPM";
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "18:05";
    }

    void updatedTimeHasNoSeconds()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, time);
        WeatherInfo info;
        info.place = "Oslo";
        info.updatedAt = QDateTime(QDate(2026, 3, 1), QTime(18, 5, 42));
        QString text = WeatherSettingsModel::statusText(WeatherService::Status{Kind::ready, {}}, info, locale);
        text.replace(QChar(0x202f), QLatin1Char(' '));
        QCOMPARE(text, QStringLiteral("Oslo · updated ") + time.replace(QChar(0x202f), QLatin1Char(' ')));
    }

    // The pickers' choices, as the page lists them.
    void choices()
    {
        const auto pairs = [](const QVariantList &rows) {
            QStringList out;
            for (const QVariant &row : rows)
                out << row.toMap().value("title").toString() + "=" + row.toMap().value("value").toString();
            return out;
        };
        QCOMPARE(pairs(WeatherSettingsModel::units()), (QStringList{"Celsius=celsius", "Fahrenheit=fahrenheit"}));
        QCOMPARE(pairs(WeatherSettingsModel::sources()), (QStringList{"Use my location=auto", "Specific city=manual"}));
    }
};

QTEST_GUILESS_MAIN(TestWeatherSettings)
#include "tst_weathersettings.moc"
