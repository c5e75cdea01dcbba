/*
 * Tests the mapping from a weather code and a day flag to a symbol name, and from a code to a
 * label, and checks that every symbol returned for codes -1 to 100 is known to Symbols. Codes
 * outside the listed set, including the qint64 extremes, fall back to the plain cloud symbol and
 * an em dash label. Some codes have separate day and night symbols, while others give one symbol
 * either way.
 */
#include "Services/Weather/WeatherCode.h"
#include "UI/Symbols.h"

#include <QTest>
#include <limits>

class TestWeatherCode : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void symbolAndLabel_data()
    {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<bool>("isDay");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("label");
        // The fallback label is U+2014, the em dash.
        const QString dash = QStringLiteral("\u2014");
        QTest::newRow("clear by day") << qint64(0) << true << "sun.max.fill" << "Clear";
        QTest::newRow("clear at night") << qint64(0) << false << "moon.stars.fill" << "Clear";
        QTest::newRow("mainly clear at night") << qint64(1) << false << "moon.fill" << "Mainly clear";
        QTest::newRow("partly cloudy by day") << qint64(2) << true << "cloud.sun.fill" << "Partly cloudy";
        QTest::newRow("partly cloudy at night") << qint64(2) << false << "cloud.moon.fill" << "Partly cloudy";
        // Code 3 keeps the plain cloud by day as well, the same symbol the fallback uses.
        QTest::newRow("overcast keeps the plain cloud") << qint64(3) << true << "cloud.fill" << "Overcast";
        QTest::newRow("fog") << qint64(48) << false << "cloud.fog.fill" << "Fog";
        QTest::newRow("freezing drizzle") << qint64(57) << true << "cloud.drizzle.fill" << "Freezing drizzle";
        QTest::newRow("freezing rain") << qint64(67) << true << "cloud.rain.fill" << "Freezing rain";
        QTest::newRow("heavy rain") << qint64(65) << true << "cloud.heavyrain.fill" << "Heavy rain";
        QTest::newRow("snow grains") << qint64(77) << true << "cloud.snow.fill" << "Snow grains";
        QTest::newRow("showers at night") << qint64(81) << false << "cloud.moon.rain.fill" << "Rain showers";
        // Code 82 gives the heavy-rain symbol even at night, while 81 gets a night variant.
        QTest::newRow("heavy showers ignore the night") << qint64(82) << false << "cloud.heavyrain.fill" << "Heavy showers";
        QTest::newRow("snow showers") << qint64(86) << true << "cloud.snow.fill" << "Snow showers";
        QTest::newRow("thunderstorm") << qint64(95) << true << "cloud.bolt.fill" << "Thunderstorm";
        QTest::newRow("hail") << qint64(99) << false << "cloud.bolt.rain.fill" << "Thunder & hail";
        // Unlisted codes inside 0 to 99 fall back just like those outside it.
        QTest::newRow("unlisted 4") << qint64(4) << true << "cloud.fill" << dash;
        QTest::newRow("unlisted 44") << qint64(44) << true << "cloud.fill" << dash;
        QTest::newRow("unlisted 98") << qint64(98) << true << "cloud.fill" << dash;
        QTest::newRow("above 99") << qint64(100) << true << "cloud.fill" << dash;
        QTest::newRow("negative") << qint64(-1) << false << "cloud.fill" << dash;
        // The qint64 limits must fall back as well, so no input value is outside the mapping's
        // handled range.
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << true << "cloud.fill" << dash;
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << true << "cloud.fill" << dash;
    }

    void symbolAndLabel()
    {
        QFETCH(qint64, code);
        QFETCH(bool, isDay);
        QFETCH(QString, symbol);
        QFETCH(QString, label);
        QCOMPARE(WeatherCode::symbol(code, isDay), symbol);
        QCOMPARE(WeatherCode::label(code), label);
    }

    // Every symbol a code can give must be drawable, or the weather glyph vanishes.
    void everySymbolHasAGlyph()
    {
        // -1 and 100 lie just outside the listed codes, so the loop covers the fallback symbol as
        // well as each listed code, by day and at night.
        for (qint64 code = -1; code <= 100; ++code) {
            for (bool isDay : {true, false}) {
                const QString name = WeatherCode::symbol(code, isDay);
                // The symbol name is printed on failure, showing which code gave an unknown
                // symbol.
                QVERIFY2(Symbols::contains(name), qPrintable(name));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestWeatherCode)
#include "tst_weathercode.moc"
