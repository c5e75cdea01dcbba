#pragma once

#include "Settings/SettingsPageModel.h"

#include <QtQml/qqmlregistration.h>

// The Calendar page: the meetings feature's switch and how long before an event it rises to a
// countdown. The switch is written through the store, whose reaction brings the calendar
// provider up or down; the lead-time slider is only live while the feature is on.
class CalendarSettingsModel : public SettingsPageModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    Q_PROPERTY(bool calendarEnabled READ calendarEnabled WRITE setCalendarEnabled NOTIFY changed)
    Q_PROPERTY(double leadMinutes READ leadMinutes WRITE setLeadMinutes NOTIFY changed)
    Q_PROPERTY(QString leadMinutesText READ leadMinutesText NOTIFY changed)
    Q_PROPERTY(bool leadEnabled READ leadEnabled NOTIFY changed)
    Q_PROPERTY(double leadMinimum READ leadMinimum CONSTANT)
    Q_PROPERTY(double leadMaximum READ leadMaximum CONSTANT)
    Q_PROPERTY(double leadStep READ leadStep CONSTANT)

public:
    explicit CalendarSettingsModel(const SettingsPageServices &services, QObject *parent = nullptr);

    bool calendarEnabled() const;
    void setCalendarEnabled(bool on);
    double leadMinutes() const;
    void setLeadMinutes(double minutes);
    QString leadMinutesText() const;
    bool leadEnabled() const { return calendarEnabled(); }
    static double leadMinimum() { return 5.0; }
    static double leadMaximum() { return 120.0; }
    static double leadStep() { return 5.0; }
};
