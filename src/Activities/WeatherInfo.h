#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QVariantList>
#include <QString>
#include <QTimeZone>
#include <optional>

// One hour of a forecast.
struct WeatherHour {
    Q_GADGET
    Q_PROPERTY(QDateTime date MEMBER date)
    Q_PROPERTY(double temperature MEMBER temperature)
    Q_PROPERTY(qint64 code MEMBER code)
    Q_PROPERTY(qint64 precipitation MEMBER precipitation)
    Q_PROPERTY(bool isDay MEMBER isDay)

public:
    QDateTime date;
    double temperature = 0;
    qint64 code = 0;
    qint64 precipitation = 0;
    bool isDay = true;
    bool operator==(const WeatherHour &) const = default;
};

// One day of a forecast.
struct WeatherDay {
    Q_GADGET
    Q_PROPERTY(QDateTime date MEMBER date)
    Q_PROPERTY(qint64 code MEMBER code)
    Q_PROPERTY(double high MEMBER high)
    Q_PROPERTY(double low MEMBER low)

public:
    QDateTime date;
    qint64 code = 0;
    double high = 0;
    double low = 0;
    bool operator==(const WeatherDay &) const = default;
};

// Current conditions and forecast of one place; the weather activity's payload.
struct WeatherInfo {
    Q_GADGET
    Q_PROPERTY(QString place MEMBER place)
    Q_PROPERTY(double temperature MEMBER temperature)
    Q_PROPERTY(double apparent MEMBER apparent)
    Q_PROPERTY(qint64 code MEMBER code)
    Q_PROPERTY(bool isDay MEMBER isDay)
    Q_PROPERTY(qint64 humidity MEMBER humidity)
    Q_PROPERTY(double wind MEMBER wind)
    Q_PROPERTY(double high MEMBER high)
    Q_PROPERTY(double low MEMBER low)
    Q_PROPERTY(qint64 precipitationChance MEMBER precipitationChance)
    Q_PROPERTY(QString unit MEMBER unit)
    Q_PROPERTY(QString windUnit MEMBER windUnit)
    Q_PROPERTY(QString timeZone READ timeZoneId)
    // The next hours as Hour values; the views show only the first few.
    Q_PROPERTY(QVariantList hourly READ hourlyValues)

public:
    using Hour = WeatherHour;
    using Day = WeatherDay;

    QString place;
    double temperature = 0;
    double apparent = 0;
    qint64 code = 0;
    bool isDay = true;
    qint64 humidity = 0;
    double wind = 0;
    double high = 0;
    double low = 0;
    qint64 precipitationChance = 0;
    std::optional<QDateTime> sunrise;
    std::optional<QDateTime> sunset;
    QList<Hour> hourly;
    QList<Day> daily;
    QTimeZone timeZone = QTimeZone::utc();
    QString unit = QStringLiteral("°C");
    QString windUnit = QStringLiteral("km/h");
    QDateTime updatedAt;

    bool operator==(const WeatherInfo &) const = default;

    // How many hours QML gets: the views show the next few, and a long forecast is not
    // copied whole on every read.
    static constexpr qsizetype kShownHours = 24;

    QString timeZoneId() const { return QString::fromUtf8(timeZone.id()); }
    QVariantList hourlyValues() const
    {
        QVariantList out;
        for (const Hour &h : hourly.mid(0, kShownHours))
            out.append(QVariant::fromValue(h));
        return out;
    }
};

Q_DECLARE_METATYPE(WeatherInfo)
Q_DECLARE_METATYPE(WeatherHour)
Q_DECLARE_METATYPE(WeatherDay)
