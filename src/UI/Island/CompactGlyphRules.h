#pragma once

#include "Activities/Activity.h"
#include "Core/NotchGeometry.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What the compact island shows on either side of the notch: the width of its two wings and
// of the clear gap between them, the glyph on the left (what the activity is) and the glyph
// on the right (its one figure, or a sign of life). Everything is worked out from the focused
// Activity and the notch; no activity (null, or a value that is not an Activity) gives the
// empty wings of "no activity", never an error.
class CompactGlyphRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double fontSize READ fontSize CONSTANT)
    Q_PROPERTY(int fontWeight READ fontWeight CONSTANT)
    Q_PROPERTY(double symbolSize READ symbolSize CONSTANT)
    Q_PROPERTY(double artworkSize READ artworkSize CONSTANT)
    Q_PROPERTY(double focusRing READ focusRing CONSTANT)
    Q_PROPERTY(double focusStroke READ focusStroke CONSTANT)
    Q_PROPERTY(QVariantMap defaultNotch READ defaultNotch CONSTANT)

public:
    enum class Transition { none, countsUp, countsDown };

    struct Wings {
        double gap = 0;
        double wing = 0;  // each of the two; never negative
        bool operator==(const Wings &) const = default;
    };

    struct Leading {
        enum class Kind { symbol, artwork, focus };
        Kind kind = Kind::symbol;
        QString symbol;  // for Kind::symbol
        QColor color = Qt::white;
        double opacity = 1;
        bool operator==(const Leading &) const = default;
    };

    struct Trailing {
        enum class Kind { none, equalizer, text, focusClock };
        Kind kind = Kind::none;
        QString text;
        QColor color = Qt::white;  // the text's colour, or the equaliser's tint
        double fontSize = 13;
        int fontWeight = QFont::DemiBold;
        bool rounded = false;          // the rounded design of the system font
        bool shrinksToFit = false;     // one line, down to minimumScale before it is cut
        double minimumScale = 1;
        Transition transition = Transition::none;
        bool operator==(const Trailing &) const = default;
    };

    explicit CompactGlyphRules(QObject *parent = nullptr) : QObject(parent) {}

    // The row's font: 13 points, semibold. Symbols are drawn a little larger than the text
    // because the icon font leaves a margin round each glyph.
    static double fontSize() { return 13; }
    static int fontWeight() { return QFont::DemiBold; }
    static double symbolSize() { return 15; }
    static double artworkSize() { return 18; }
    static double focusRing() { return 19; }
    static double focusStroke() { return 1.7; }
    static double placeholderOpacity() { return 0.001; }

    // The clear gap over the notch: the notch's width on a physical notch, 0.55 of it on a
    // virtual one. The wings share the rest of the island's width equally; an island narrower
    // than the gap leaves them no width at all.
    static double gapWidth(const NotchGeometry &notch);
    static Wings wings(const NotchGeometry &notch, double islandWidth);

    // activity may be null (nothing focused).
    static Leading leading(const Activity *activity);
    // now is the clock a meeting's countdown is measured against.
    static Trailing trailing(const Activity *activity, const QDateTime &now);

    // The temperature as the compact wing shows it: rounded to a whole number, halves away
    // from zero, followed by the unit. None for a value that is not a finite number within
    // the range of a 64-bit integer.
    static std::optional<QString> temperatureText(double temperature, const QString &unit);

    // True when the battery symbol should bounce: the same battery activity is still shown
    // and its charging state flipped. A first showing, a new activity or one that is not a
    // battery never bounces.
    static bool chargingFlipped(const Activity *previous, const Activity *current);
    // The Activity a QML value holds; null for anything else.
    static const Activity *activityOf(const QVariant &value);

    // { width, height, hasPhysicalNotch } read from a map; malformed fields give the virtual
    // notch's values.
    static NotchGeometry notchFrom(const QVariant &notch);

    static QString toString(Leading::Kind kind);
    static QString toString(Trailing::Kind kind);
    static QString toString(Transition transition);
    // { kind, symbol, color, opacity }
    static QVariantMap toMap(const Leading &leading);
    // { kind, text, color, fontSize, fontWeight, rounded, shrinksToFit, minimumScale, transition }
    static QVariantMap toMap(const Trailing &trailing);

    Q_INVOKABLE QVariantMap wingsOf(const QVariant &notch, double islandWidth) const;
    Q_INVOKABLE QVariantMap leadingOf(const QVariant &activity) const;
    Q_INVOKABLE QVariantMap trailingOf(const QVariant &activity) const;
    Q_INVOKABLE bool chargingFlippedOf(const QVariant &previous, const QVariant &current) const;

private:
    QVariantMap defaultNotch() const;
};
