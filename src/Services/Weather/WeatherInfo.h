/*
 * Holds one place's conditions and forecast as plain values. The defaulted == compares them member
 * by member, which lets the weather service skip an update identical to the one it holds.
 */
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

// Current conditions and forecast of one place; the weather activity's payload.
struct WeatherInfo {
    struct Hour {
        QDateTime date;
        double temperature = 0;
        qint64 code = 0;
        qint64 precipitation = 0;
        bool isDay = true;
        bool operator==(const Hour &) const = default;
    };

    struct Day {
        QDateTime date;
        qint64 code = 0;
        double high = 0;
        double low = 0;
        bool operator==(const Day &) const = default;
    };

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
    // Sunrise and sunset may be absent. The numeric fields are always present and read 0 until
    // they are filled in.
    std::optional<QDateTime> sunrise;
    std::optional<QDateTime> sunset;
    QList<Hour> hourly;
    QList<Day> daily;
    // Until filled in, the record reads as UTC, with Celsius and km/h units.
    QTimeZone timeZone = QTimeZone::utc();
    QString unit = QStringLiteral("°C");
    QString windUnit = QStringLiteral("km/h");
    QDateTime updatedAt;

    bool operator==(const WeatherInfo &) const = default;
};
