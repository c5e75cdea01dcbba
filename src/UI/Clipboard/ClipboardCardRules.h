#pragma once

#include "Services/Clipboard/ClipboardEntry.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QRectF>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// How one history card of the clipboard browser looks and what its buttons do: the face that
// suits the entry's kind, the colour notations a colour card cycles through, the caption's age,
// the hover bar's actions. QML passes the entry as the ClipboardEntry value the service's
// history holds; anything else reads as an empty text entry.
class ClipboardCardRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The spring every hover change moves with, { response, dampingFraction }.
    Q_PROPERTY(QVariantMap hoverSpring READ hoverSpring CONSTANT)
    // How long the "Copied" badge stays after a click, in milliseconds.
    Q_PROPERTY(int copiedMs READ copiedMs CONSTANT)
    // How long the badge tells the outcome of an action, in milliseconds.
    Q_PROPERTY(int outcomeMs READ outcomeMs CONSTANT)
    // The sizes hoverLayout() lays the card out by (their constants below).
    Q_PROPERTY(double cardWidth READ cardWidth CONSTANT)
    Q_PROPERTY(double cardHeight READ cardHeight CONSTANT)
    Q_PROPERTY(double faceHeight READ faceHeight CONSTANT)
    Q_PROPERTY(double actionButtonSize READ actionButtonSize CONSTANT)
    Q_PROPERTY(double actionSpacing READ actionSpacing CONSTANT)
    Q_PROPERTY(double textFaceInset READ textFaceInset CONSTANT)
    Q_PROPERTY(double textFaceSymbolSize READ textFaceSymbolSize CONSTANT)

public:
    // What fills the card above its caption.
    enum class Face { picture, glyph, swatch, file, code, text };
    // The kind's own buttons of the hover bar (the delete button always follows them).
    enum class Action { save, cycleColor, open, copyWithoutTracking };
    // Colour notations, in the order a colour card cycles through them.
    enum class Notation { hex, rgb, hsl };

    static constexpr double kCopiedSeconds = 1.0;

    explicit ClipboardCardRules(QObject *parent = nullptr) : QObject(parent) {}

    static ClipboardEntry entryOf(const QVariant &value);

    static Face face(const ClipboardEntry &entry);
    static QString faceName(Face face);

    // The notation after `notation` (any number reads modulo 3, so a stray value still
    // cycles), and the name the copy toast gives it.
    static int nextNotation(int notation);
    static QString notationName(int notation);
    // "Copied HEX", "Copied RGB", "Copied HSL".
    static QString copiedTitle(int notation);
    // The colour in the notation: the copied title for hexadecimal, "rgb(255, 128, 0)",
    // "hsl(30, 100%, 50%)"; the title in every notation when the entry has no usable colour.
    static QString colorText(const ClipboardEntry &entry, int notation);
    // Black on light colours, white on dark ones and without a colour.
    static QColor readableInk(const ClipboardEntry &entry);
    // What a colour card fills its face with and tints its copy toasts with: the colour
    // itself, black without one.
    static QColor swatch(const ClipboardEntry &entry);

    // "now" under a minute (and for dates ahead), then whole minutes ("5m"), then whole hours
    // ("26h") with no larger unit.
    static QString age(const QDateTime &date, const QDateTime &now);
    // The clock the cards read; the system clock unless replaced (tests, snapshots). An empty
    // function restores the system clock.
    static void setClock(std::function<QDateTime()> clock);
    static QDateTime now();

    // The link without its tracking parameters, for link entries that carry any.
    static std::optional<QString> cleanedLink(const ClipboardEntry &entry);
    static QList<Action> actions(const ClipboardEntry &entry);
    // The card, and its face above the caption.
    static constexpr double kCardWidth = 104;
    static constexpr double kCardHeight = 96;
    static constexpr double kFaceHeight = 70;
    // The hover bar's round buttons (the kind's, then delete) and the space between them.
    static constexpr double kActionButtonSize = 20;
    static constexpr double kActionSpacing = 5;
    // The hover bar's inset from the card's edges, the "Click to copy" line's height and its
    // gap above the caption, and the gap the face's room keeps from the buttons and the hint.
    static constexpr double kBarInset = 6;
    static constexpr double kHintHeight = 10;
    static constexpr double kHintGap = 2;
    static constexpr double kRoomGap = 2;
    // The text face's inset, and the size of the kind's symbol in its top leading corner.
    static constexpr double kTextFaceInset = 7;
    static constexpr double kTextFaceSymbolSize = 11;
    // A file's icon while the bar shows, in the row's leading corner (over its name at rest).
    static constexpr double kFileIconHoveredSize = 20;

    // While the bar shows, nothing the face shows lies under it. The buttons sit in a row at the
    // top, centred but clear of the face's mark; "Click to copy" sits just above the caption; the
    // face puts its lines (a title, a file's name, code, a colour's notation) in the room left
    // between them, as many as fit there, and its mark in the row's leading corner (the text
    // face's symbol, a file's icon made smaller) or in that room (an image's symbol). A picture
    // or a colour keeps filling the face behind the bar's shade. In card coordinates; an empty
    // rectangle where the face has no such part.
    struct HoverLayout {
        QRectF row;
        QRectF hint;
        QRectF mark;
        QRectF lines;
    };
    static HoverLayout hoverLayout(Face face, int buttons, bool hasIcon);
    static HoverLayout hoverLayout(const ClipboardEntry &entry);
    static QString actionName(Action action);
    static QString actionSymbol(ClipboardKind kind, Action action);
    // The toast of a link copied without its tracking parameters.
    static QString withoutTrackingTitle() { return QStringLiteral("Copied without tracking"); }
    static QColor withoutTrackingTint();

    // What the card's badge says after one of its own actions, so the result is seen on the
    // card itself (the toast the service posts waits while the island is open): the text, its
    // symbol and whether it is a failure. None for an action whose result shows elsewhere
    // (opening a link or a file).
    struct Outcome {
        QString text;
        QString symbol;
        bool failed = false;
        bool operator==(const Outcome &) const = default;
    };
    static std::optional<Outcome> outcome(Action action, bool succeeded, int notation);
    static constexpr double kOutcomeSeconds = 1.6;

    // What the code face lays out: the snippet's first lines, at most kCodeLines of them and
    // kCodePreviewGraphemes graphemes in all, so a snippet of millions of characters (or one
    // grapheme of a million combining marks) costs the card no more than the lines it shows.
    static QString codePreview(const ClipboardEntry &entry);
    static constexpr int kCodeLines = 5;
    static constexpr int kCodePreviewGraphemes = 400;
    static constexpr int kCodePreviewUnits = 1024;

    // The main line of the text face: one-time codes large and fixed-pitch, the rest small.
    static double titleSize(ClipboardKind kind);
    static bool titleMonospaced(ClipboardKind kind);
    static int titleWeight(ClipboardKind kind);  // QFont::Weight

    static double borderOpacity(bool hovering) { return hovering ? 0.32 : 0.1; }
    static double scale(bool hovering) { return hovering ? 1.03 : 1.0; }

    // "face": "picture", "glyph", "swatch", "file", "code" or "text".
    Q_INVOKABLE QString faceOf(const QVariant &entry) const { return faceName(face(entryOf(entry))); }
    Q_INVOKABLE QString symbolOf(const QVariant &entry) const;
    Q_INVOKABLE QColor tintOf(const QVariant &entry) const;
    Q_INVOKABLE QString captionOf(const QVariant &entry) const;
    Q_INVOKABLE QString ageOf(const QVariant &entry) const { return age(entryOf(entry).date, now()); }
    Q_INVOKABLE QString colorTextOf(const QVariant &entry, int notation) const
    {
        return colorText(entryOf(entry), notation);
    }
    Q_INVOKABLE QColor readableInkOf(const QVariant &entry) const { return readableInk(entryOf(entry)); }
    Q_INVOKABLE QColor swatchOf(const QVariant &entry) const { return swatch(entryOf(entry)); }
    Q_INVOKABLE int nextNotationOf(int notation) const { return nextNotation(notation); }
    Q_INVOKABLE QString copiedTitleOf(int notation) const { return copiedTitle(notation); }
    // The kind's own actions by name: "save", "cycleColor", "open", "copyWithoutTracking".
    Q_INVOKABLE QStringList actionsOf(const QVariant &entry) const;
    Q_INVOKABLE QString actionSymbolOf(const QVariant &entry, const QString &action) const;
    // { row, hint, mark, lines }, each a rect.
    Q_INVOKABLE QVariantMap hoverLayoutOf(const QVariant &entry) const;
    // The cleaned link, or an empty text when there is nothing to clean.
    Q_INVOKABLE QString cleanedLinkOf(const QVariant &entry) const
    {
        return cleanedLink(entryOf(entry)).value_or(QString());
    }
    Q_INVOKABLE QString withoutTrackingTitleOf() const { return withoutTrackingTitle(); }
    // { text, symbol, failed, ink } for the badge, or null.
    Q_INVOKABLE QVariant outcomeOf(const QString &action, bool succeeded, int notation) const;
    Q_INVOKABLE QColor withoutTrackingTintOf() const { return withoutTrackingTint(); }
    Q_INVOKABLE double titleSizeOf(const QVariant &entry) const { return titleSize(entryOf(entry).kind); }
    Q_INVOKABLE int titleWeightOf(const QVariant &entry) const { return titleWeight(entryOf(entry).kind); }
    // The fixed-pitch family for one-time codes, the default family otherwise.
    Q_INVOKABLE QString titleFamilyOf(const QVariant &entry) const;
    Q_INVOKABLE QString fixedFamily() const;
    Q_INVOKABLE QString codePreviewOf(const QVariant &entry) const { return codePreview(entryOf(entry)); }
    Q_INVOKABLE int codeLines() const { return kCodeLines; }
    // A code snippet's lines: green, slightly faded.
    Q_INVOKABLE QColor codeInk() const;
    Q_INVOKABLE double borderOpacityOf(bool hovering) const { return borderOpacity(hovering); }
    Q_INVOKABLE double scaleOf(bool hovering) const { return scale(hovering); }

private:
    QVariantMap hoverSpring() const;
    int copiedMs() const { return int(kCopiedSeconds * 1000); }
    int outcomeMs() const { return int(kOutcomeSeconds * 1000); }
    double cardWidth() const { return kCardWidth; }
    double cardHeight() const { return kCardHeight; }
    double faceHeight() const { return kFaceHeight; }
    double actionButtonSize() const { return kActionButtonSize; }
    double actionSpacing() const { return kActionSpacing; }
    double textFaceInset() const { return kTextFaceInset; }
    double textFaceSymbolSize() const { return kTextFaceSymbolSize; }
};
