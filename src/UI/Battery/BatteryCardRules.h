#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class LowPowerMode;

// What the battery card shows for a reading: level colour and symbol, plug symbol, the power
// source line and the level bar's fill. QML reads the rules through the singleton; the
// time remaining there is a number of seconds or undefined.
class BatteryCardRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool lowPowerMode READ lowPowerMode NOTIFY lowPowerModeChanged)
    Q_PROPERTY(QString lowPowerBadge READ lowPowerBadge CONSTANT)
    Q_PROPERTY(QString percentSuffix READ percentSuffix CONSTANT)
    Q_PROPERTY(QColor badgeColor READ badgeColor CONSTANT)
    Q_PROPERTY(QColor badgeFill READ badgeFill CONSTANT)
    Q_PROPERTY(QColor barTrack READ barTrack CONSTANT)

public:
    explicit BatteryCardRules(QObject *parent = nullptr);
    // Tests hand in their own low-power source.
    BatteryCardRules(LowPowerMode *mode, QObject *parent);

    static QColor levelColor(int percentage, bool isCharging);
    static QString levelSymbol(int percentage, bool isCharging);
    static QString plugSymbol(bool isCharging);
    static QString statusLine(int percentage, bool isCharging, std::optional<double> timeRemaining);
    // "45 min", "1 h 30 min", "2 h 0 min"; none for a time that is not a finite number.
    static std::optional<QString> minutes(double seconds);
    // The fill of a bar barWidth wide: its share of the width, at least 4, at most the bar.
    static double barFillWidth(double barWidth, int percentage);

    static QString lowPowerBadge() { return QStringLiteral("LOW POWER"); }
    static QString percentSuffix() { return QStringLiteral(" %"); }
    static QColor badgeColor();
    static QColor badgeFill();
    static QColor barTrack() { return QColor::fromRgbF(1, 1, 1, 0.12f); }

    bool lowPowerMode() const;

    Q_INVOKABLE QColor levelColorOf(int percentage, bool isCharging) const { return levelColor(percentage, isCharging); }
    Q_INVOKABLE QString levelSymbolOf(int percentage, bool isCharging) const { return levelSymbol(percentage, isCharging); }
    Q_INVOKABLE QString plugSymbolOf(bool isCharging) const { return plugSymbol(isCharging); }
    Q_INVOKABLE QString statusLineOf(int percentage, bool isCharging, const QVariant &timeRemaining) const;
    Q_INVOKABLE double barFillWidthOf(double barWidth, int percentage) const { return barFillWidth(barWidth, percentage); }
    Q_INVOKABLE QString percentText(int percentage) const { return QString::number(percentage); }

Q_SIGNALS:
    void lowPowerModeChanged();

private:
    LowPowerMode *m_mode;
};
