#pragma once

#include "Activities/ActivityPayload.h"
#include "Services/Weather/WeatherService.h"

#include <QColor>
#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the weather views show for the weather payload (a WeatherPayload record): every text,
// symbol and tint, worked out here so the QML only lays them out. A payload without a forecast
// (or anything that is not a WeatherPayload) gives the placeholder; a figure that is not a
// finite number shows as "—" rather than as "nan" or a made-up figure.
class WeatherViewRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Hours the expanded card shows at most.
    static constexpr int kHourCells = 6;
    // Days after today the expanded card shows at most.
    static constexpr int kDayTiles = 4;

    explicit WeatherViewRules(QObject *parent = nullptr) : QObject(parent) {}

    // The text of a figure that cannot be shown.
    static QString unavailable() { return QStringLiteral("\u2014"); }

    // A temperature as a whole number, halves away from zero ("22", "-1"); "—" when it is not
    // a finite number that fits.
    static QString wholeNumber(double value);
    // "22°"
    static QString degrees(double value);
    // The symbol's own colour: the icon font draws each glyph in one colour, so a sun is
    // yellow, rain cyan, and clouds, moon and snow white.
    static QColor symbolColor(const QString &symbol);
    // "3 PM" for a United States English locale, "15" otherwise, at the hour of the forecast's
    // place (UTC when the zone is not valid).
    static QString hourLabel(const QDateTime &date, const QTimeZone &zone, const QLocale &locale);
    // The week day of a date in the forecast's zone, abbreviated and upper case: "TUE".
    static QString dayLabel(const QDateTime &date, const QTimeZone &zone, const QLocale &locale);

    // What the placeholder row shows for the weather service's status while no forecast is
    // held. Also the Weather settings page's reading of the status.
    struct Placeholder {
        QString symbol;
        QString title;
        QString subtitle;
    };
    static Placeholder placeholder(const WeatherService::Status &status);
    // The placeholder of a status as the service publishes it (statusName and statusMessage):
    // placeholderSymbol, placeholderColor, placeholderTitle, placeholderSubtitle. An unknown
    // name reads as idle.
    Q_INVOKABLE QVariantMap placeholderOf(const QString &statusName, const QString &message) const;

    // The view's whole presentation of a payload:
    //   hasForecast; placeholderSymbol, placeholderColor, placeholderTitle, placeholderSubtitle;
    //   and with a forecast: symbol, symbolColor, temperature ("22"), unit ("°C"),
    //   temperatureWithUnit ("22°C"), condition, place, subtitle ("Partly cloudy · Oslo"),
    //   feels ("Partly cloudy · Feels 20°"), high, low ("24°"), humidity ("64%"), wind
    //   ("12 km/h"), showsPrecipitation, precipitation ("30%"), hours (up to six maps of
    //   label, symbol, symbolColor, temperature), days (the days after the first, at most four
    //   maps of label, symbol, symbolColor, high; none when the forecast has fewer than two).
    static QVariantMap present(const WeatherPayload &payload, const QLocale &locale);

    Q_INVOKABLE QVariantMap presentation(const QVariant &info) const
    {
        return present(PayloadValue::recordOf<WeatherPayload>(info), QLocale());
    }
    // The symbol of a WMO weather code (see WeatherCode::symbol); a code that is not a whole
    // number gives "cloud.fill".
    Q_INVOKABLE QString symbol(double code, bool isDay) const;
};
