#pragma once

#include "Activities/ActivityPayload.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What the medium island's one-row card shows for the focused activity: which row a payload
// case gets, the now-playing row's texts and button, and the thin progress line under it.
// QML hands an Activity of IslandEngineModel to rowOf() and lays out what comes back;
// anything else gives the empty row.
class MediumRowRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString systemSymbol READ systemSymbol CONSTANT)
    Q_PROPERTY(QColor systemSymbolColor READ systemSymbolColor CONSTANT)
    Q_PROPERTY(QString systemTitle READ systemTitle CONSTANT)
    Q_PROPERTY(QString systemSubtitle READ systemSubtitle CONSTANT)
    Q_PROPERTY(QColor equalizerTint READ equalizerTint CONSTANT)
    Q_PROPERTY(QColor progressTrack READ progressTrack CONSTANT)
    Q_PROPERTY(QColor progressFill READ progressFill CONSTANT)

public:
    // The row a payload gets. genericRow covers battery, bluetooth and generic; the focus
    // timer has a row of its own (laid out as the generic row), so no kind of activity leaves
    // the medium island an empty bar.
    enum class RowKind { empty, nowPlaying, genericRow, calendar, clipboard, weather, devices, systemStats, focus };

    explicit MediumRowRules(QObject *parent = nullptr) : QObject(parent) {}

    static RowKind rowKind(PayloadCase payloadCase);
    // A case name as toString(PayloadCase) writes it; anything else (or no activity) is empty.
    static RowKind rowKind(const QString &payloadCase);
    static QString toString(RowKind kind);

    // The now-playing row's second line: a browser tab shows its label after the artist (or
    // alone when there is no artist); every other source shows the artist only.
    static QString subtitle(const NowPlayingInfo &info);

    // The line is drawn only for a track of known, finite, positive length.
    static bool showsProgress(double duration);
    // The filled share of the line, always in 0...1: a position past the end fills it, and a
    // position that is negative or not a number fills nothing. None when there is no line.
    static std::optional<double> progressFraction(double elapsed, double duration);

    static QString playPauseSymbol(bool isPlaying);

    static QString systemSymbol() { return QStringLiteral("gauge.with.dots.needle.67percent"); }
    static QColor systemSymbolColor();
    static QString systemTitle() { return QStringLiteral("System"); }
    static QString systemSubtitle() { return QStringLiteral("CPU \u00B7 GPU \u00B7 Memory \u00B7 Network"); }
    static QColor equalizerTint();
    static QColor progressTrack() { return QColor::fromRgbF(1, 1, 1, 0.12f); }
    static QColor progressFill() { return QColor::fromRgbF(1, 1, 1, 0.75f); }

    // Everything the card lays out for an Activity value (anything else gives the empty row):
    // { kind, payload (the case's record; an empty map for the empty row), hasProgress,
    //   progress, and for nowPlaying: title, subtitle, isPlaying, playPauseSymbol; for
    //   devices: devices (ConnectedDeviceInfo values); for weather with a forecast: weather }.
    static QVariantMap row(const QVariant &activity);
    Q_INVOKABLE QVariantMap rowOf(const QVariant &activity) const { return row(activity); }
    // The generic row's content for a payload record (GenericRowContent::toMap()), or null
    // for a payload without one.
    Q_INVOKABLE QVariant genericRowOf(const QVariant &payload) const;
};
