#pragma once

#include "Services/SystemStats/HUDStat.h"
#include "Services/SystemStats/SystemStatsSnapshot.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the system HUD shows: which tiles, in which grid, and each tile's symbol, caption,
// value and second line for a sample. A reading that is unavailable shows "—".
class SystemHUDRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double spacing READ spacing CONSTANT)

public:
    // How the second line of a tile is drawn.
    enum class Detail { bar, caption, sparkline, thermal };

    struct Tile {
        QString symbol;
        QString title;  // upper case
        QColor tint;
        QString value;
        QString valueSymbol;  // beside the value (the charging bolt); empty for none
        Detail detail = Detail::caption;
        double fraction = 0;  // bar fill, 0...1
        QColor detailTint;    // the bar's, the sparkline's or the thermal row's colour
        QString caption;
        QString captionSymbol;
        QString captionNote;  // after the caption in its own colour ("· Low Power"); empty for none
        QVariantMap toMap() const;
    };

    static constexpr double kSpacing = 6;
    static constexpr double kTileHeight = 66;
    static constexpr double kMinimumTileHeight = 44;
    static constexpr double kBarMinimumWidth = 2;

    explicit SystemHUDRules(QObject *parent = nullptr) : QObject(parent) {}

    static QString unavailable() { return QStringLiteral("\u2014"); }
    static double spacing() { return kSpacing; }

    // 0.374 gives "37%", 0.375 "38%" (halves away from zero); none or NaN gives "—". Also the
    // percentage text of other views (the focus chime's volume).
    static QString percent(std::optional<double> fraction);
    Q_INVOKABLE static QString percent(double fraction) { return percent(std::optional<double>(fraction)); }
    // Below 1024 bytes per second "0 KB/s", below 1 MiB/s whole KB/s, above that MB/s with
    // one decimal, rounded as printf rounds: 1536 gives "2 KB/s", 2560 "2 KB/s", 5,000,000
    // "4.8 MB/s". None gives "—".
    static QString speed(std::optional<double> bytesPerSecond);
    // Bytes as gigabytes (2^30) with one decimal as printf rounds it: "7.5 GB". None gives "—".
    static QString gigabytes(std::optional<double> bytes);
    // Red above 0.85, orange above 0.7, else purple.
    static QColor memoryTint(double pressure);
    // The share of the volume in use; 0 without a total.
    static double storageUsedFraction(const SystemStatsSnapshot &s);
    // The thermal row: symbol, word and colour of a state.
    struct Thermal {
        QString symbol;
        QString word;
        QColor color;
    };
    static Thermal thermal(ThermalState state);

    // Which statistics the settings switch on, in case order. Takes the settings store or any
    // object with the hud... properties; a switch that cannot be read counts as on, its
    // default, and no object at all gives every statistic.
    static QList<HUDStat> enabled(const QObject *settings);
    static int columns(qsizetype count);
    static int rows(qsizetype count);
    // Tiles are 66 high, less when the box is shorter (down to 44), with 6 between rows.
    static double tileHeight(double availableHeight, int rows);
    static Tile tile(HUDStat stat, const SystemStatsSnapshot &s);
    // The polyline of values (0...1, clamped) across a box; empty for fewer than two values.
    static QList<QPointF> sparkline(const QList<double> &values, double width, double height);

    Q_INVOKABLE QStringList enabledStats(QObject *settings) const;
    // A statistic's switch, read and written through its setting (the settings page's toggles).
    Q_INVOKABLE bool isStatOn(const QString &stat, QObject *settings) const;
    Q_INVOKABLE void setStatOn(const QString &stat, QObject *settings, bool on) const;
    Q_INVOKABLE int columnsFor(int count) const { return columns(count); }
    Q_INVOKABLE int rowsFor(int count) const { return rows(count); }
    Q_INVOKABLE double tileHeightFor(double availableHeight, int rows) const { return tileHeight(availableHeight, rows); }
    // The tile map: symbol, title, tint, value, valueSymbol, valueSymbolColor, detail ("bar", "caption",
    // "sparkline", "thermal"), fraction, detailTint, caption, captionSymbol, captionNote. An
    // unknown stat gives an empty map.
    Q_INVOKABLE QVariantMap tileOf(const QString &stat, const QVariant &snapshot) const;
    // Points of the sparkline and of its filled area (closed along the bottom) for a box.
    Q_INVOKABLE QVariantList sparklineOf(const QVariant &values, double width, double height) const;
    Q_INVOKABLE QVariantList sparklineAreaOf(const QVariant &values, double width, double height) const;
};
