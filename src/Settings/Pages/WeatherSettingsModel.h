#pragma once

#include "Services/Weather/WeatherService.h"
#include "Settings/SettingsPageModel.h"

#include <QLocale>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The Weather page: the weather card's switch, the temperature unit, where the forecast is
// for (the device's location or a typed city) and what the weather service is doing. The
// switch, the unit and the source are written through the store, whose reaction applies the
// feature switches and tells the weather service; applying a city also tells the service at
// once. The unit, the source and the city are live only while the card is on.
class WeatherSettingsModel : public SettingsPageModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    Q_PROPERTY(bool weatherEnabled READ weatherEnabled WRITE setWeatherEnabled NOTIFY changed)
    Q_PROPERTY(bool controlsEnabled READ controlsEnabled NOTIFY changed)
    Q_PROPERTY(QString weatherUnit READ weatherUnit WRITE setWeatherUnit NOTIFY changed)
    // [{ title, value }]
    Q_PROPERTY(QVariantList units READ units CONSTANT)
    Q_PROPERTY(QString locationMode READ locationMode WRITE setLocationMode NOTIFY changed)
    // [{ title, value }]
    Q_PROPERTY(QVariantList sources READ sources CONSTANT)
    // The city row is there only while the source is exactly the typed city.
    Q_PROPERTY(bool showsCityRow READ showsCityRow NOTIFY changed)
    // The city field's text: the stored city when the page comes on screen and whenever the
    // stored city changes; the user's typing in between.
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY cityChanged)
    Q_PROPERTY(bool canSetCity READ canSetCity NOTIFY cityChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)

public:
    explicit WeatherSettingsModel(const SettingsPageServices &services, QObject *parent = nullptr);

    bool weatherEnabled() const;
    void setWeatherEnabled(bool on);
    bool controlsEnabled() const { return weatherEnabled(); }

    QString weatherUnit() const;
    // Ignored while the card is off (the picker is disabled).
    void setWeatherUnit(const QString &unit);
    static QVariantList units();

    QString locationMode() const;
    // Ignored while the card is off (the picker is disabled).
    void setLocationMode(const QString &mode);
    static QVariantList sources();
    bool showsCityRow() const;

    QString city() const { return m_city; }
    void setCity(const QString &text);
    // Whether the city field holds more than blanks.
    bool canSetCity() const;
    // The field starts from the stored city each time the page comes on screen.
    Q_INVOKABLE void resetCity();
    // Stores the typed city without the blanks around it, switches the source to it and tells
    // the weather service at once. A field of nothing but blanks, or a card switched off,
    // changes nothing. The text is only ever data: the service sends it as an encoded query
    // value.
    Q_INVOKABLE void applyCity();

    QString statusText() const;
    // The status line: what the service is doing, or the place and time of the forecast held.
    static QString statusText(const WeatherService::Status &status,
                              const std::optional<WeatherInfo> &info,
                              const QLocale &locale = QLocale());

    static QString manualMode() { return QStringLiteral("manual"); }

Q_SIGNALS:
    void cityChanged();

private:
    void settingsWritten();

    QString m_city;
    // The stored city as last seen, so only a change of it moves the field.
    QString m_storedCity;
};
