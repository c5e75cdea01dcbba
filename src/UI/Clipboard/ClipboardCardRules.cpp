/*
 * Decides how each clipboard card looks and behaves: its face, colour text, age caption, hover-bar
 * actions and layout, the badge after an action, and the code preview. QML passes entries as
 * QVariants. Each invokable converts them with entryOf and calls a static rule, returning plain
 * strings, colours or maps. hoverLayout(entry) combines face(), actions() and the thumbnail check,
 * so changing which actions a kind offers also moves its buttons. The clock behind ageOf is
 * process-wide state that setClock replaces for every card at once.
 */
#include "UI/Clipboard/ClipboardCardRules.h"

#include "Core/StandardColors.h"
#include "Services/Clipboard/ClipboardService.h"
#include "Services/Clipboard/GraphemeText.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace {

std::function<QDateTime()> &clockSlot()
{
    // One function-local static shared by all callers. It starts empty, so now() reads the system
    // time until setClock installs a clock.
    static std::function<QDateTime()> clock;
    return clock;
}

// The entry's colour in sRGB, when it has one that converts.
std::optional<QColor> srgbOf(const ClipboardEntry &entry)
{
    // No colour, or an invalid one, gives nullopt, so colorText falls back to the title and
    // readableInk to white.
    if (!entry.color || !entry.color->isValid())
        return std::nullopt;
    return entry.color->toRgb();
}

// Rounded half away from zero, as the notations print their numbers.
int rounded(double value)
{
    // std::round takes halves away from zero, so 127.5 becomes 128.
    return int(std::round(value));
}

} // namespace

ClipboardEntry ClipboardCardRules::entryOf(const QVariant &value)
{
    // Only an exact ClipboardEntry metatype is accepted; other wrappers are not unwrapped here.
    if (value.metaType() == QMetaType::fromType<ClipboardEntry>())
        return value.value<ClipboardEntry>();
    // A stand-in that shows nothing; its id matches no history entry.
    ClipboardEntry none;
    none.id = QUuid();
    return none;
}

ClipboardCardRules::Face ClipboardCardRules::face(const ClipboardEntry &entry)
{
    // An image without a usable thumbnail shows its kind's glyph instead of a picture.
    const bool hasThumbnail = entry.thumbnail && !entry.thumbnail->isNull();
    switch (entry.kind) {
    case ClipboardKind::image:
        return hasThumbnail ? Face::picture : Face::glyph;
    case ClipboardKind::color:
        return Face::swatch;
    case ClipboardKind::file:
        return Face::file;
    case ClipboardKind::code:
        return Face::code;
    // Every other kind, link and email among them, falls back to the text face.
    default:
        return Face::text;
    }
}

QString ClipboardCardRules::faceName(Face face)
{
    switch (face) {
    case Face::picture: return QStringLiteral("picture");
    case Face::glyph: return QStringLiteral("glyph");
    case Face::swatch: return QStringLiteral("swatch");
    case Face::file: return QStringLiteral("file");
    case Face::code: return QStringLiteral("code");
    case Face::text: break;
    }
    return QStringLiteral("text");
}

int ClipboardCardRules::nextNotation(int notation)
{
    // The second modulo keeps negative input in 0…2. For -5: -4 % 3 = -1, +3 = 2, % 3 = 2. And 2
    // wraps to 0 (hex).
    return (((notation + 1) % 3) + 3) % 3;
}

QString ClipboardCardRules::notationName(int notation)
{
    // hex is 0 and reaches the default branch along with the normalised remainder.
    switch (((notation % 3) + 3) % 3) {
    case int(Notation::rgb): return QStringLiteral("RGB");
    case int(Notation::hsl): return QStringLiteral("HSL");
    default: return QStringLiteral("HEX");
    }
}

QString ClipboardCardRules::copiedTitle(int notation)
{
    return QStringLiteral("Copied ") + notationName(notation);
}

QString ClipboardCardRules::colorText(const ClipboardEntry &entry, int notation)
{
    const auto rgb = srgbOf(entry);
    if (!rgb)
        return entry.title;
    if (notation == int(Notation::rgb)) {
        // Each channel is scaled to 0–255 and rounded, so orange (1, 0.5, 0) prints as rgb(255,
        // 128, 0).
        return QStringLiteral("rgb(%1, %2, %3)")
            .arg(rounded(rgb->redF() * 255))
            .arg(rounded(rgb->greenF() * 255))
            .arg(rounded(rgb->blueF() * 255));
    }
    if (notation == int(Notation::hsl)) {
        // Lightness and HSL saturation from hue, saturation and brightness.
        const double h = std::max<double>(rgb->hsvHueF(), 0);  // -1 for greys
        const double s = rgb->hsvSaturationF();
        const double b = rgb->valueF();
        const double l = b * (1 - s / 2);
        // At l = 0 or 1 (black or white), min(l, 1-l) would be 0, so saturation is forced to 0.
        // For orange: (1-0.5)/0.5*100 = 100, giving "hsl(30, 100%, 50%)".
        const double saturation = (l == 0 || l == 1) ? 0 : (b - l) / std::min(l, 1 - l) * 100;
        return QStringLiteral("hsl(%1, %2%, %3%)")
            .arg(rounded(h * 360))
            .arg(rounded(saturation))
            .arg(rounded(l * 100));
    }
    // Any notation besides rgb and hsl, hex included, returns the title.
    return entry.title;
}

QColor ClipboardCardRules::readableInk(const ClipboardEntry &entry)
{
    const auto rgb = srgbOf(entry);
    if (!rgb)
        return Qt::white;
    // Rec. 601 luma weights. Yellow scores 0.886 and gets black ink; pure red scores 0.299 and
    // gets white.
    const double luma = 0.299 * rgb->redF() + 0.587 * rgb->greenF() + 0.114 * rgb->blueF();
    return luma > 0.6 ? Qt::black : Qt::white;
}

QColor ClipboardCardRules::swatch(const ClipboardEntry &entry)
{
    return entry.color && entry.color->isValid() ? *entry.color : QColor(Qt::black);
}

QString ClipboardCardRules::age(const QDateTime &date, const QDateTime &now)
{
    // An invalid date or clock counts as 0 seconds, and future dates give negative seconds; both
    // read "now".
    const qint64 seconds = date.isValid() && now.isValid() ? date.secsTo(now) : 0;
    if (seconds < 60)
        return QStringLiteral("now");
    // Integer division floors: 119 s is "1m", 3599 s is "59m", and 93600 s is "26h".
    if (seconds < 3600)
        return QString::number(seconds / 60) + QLatin1Char('m');
    return QString::number(seconds / 3600) + QLatin1Char('h');
}

void ClipboardCardRules::setClock(std::function<QDateTime()> clock)
{
    clockSlot() = std::move(clock);
}

QDateTime ClipboardCardRules::now()
{
    const auto &clock = clockSlot();
    return clock ? clock() : QDateTime::currentDateTime();
}

std::optional<QString> ClipboardCardRules::cleanedLink(const ClipboardEntry &entry)
{
    if (entry.kind != ClipboardKind::link)
        return std::nullopt;
    // Whether a cleaned link exists is up to ClipboardService::cleanURL; actions() offers
    // copyWithoutTracking only when it returns one.
    return ClipboardService::cleanURL(entry.text);
}

QList<ClipboardCardRules::Action> ClipboardCardRules::actions(const ClipboardEntry &entry)
{
    switch (entry.kind) {
    case ClipboardKind::image:
        return {Action::save};
    case ClipboardKind::color:
        return {Action::cycleColor};
    case ClipboardKind::link:
        if (cleanedLink(entry))
            return {Action::open, Action::copyWithoutTracking};
        return {Action::open};
    case ClipboardKind::file:
    case ClipboardKind::email:
        return {Action::open};
    default:
        // Text, code, one-time codes and other kinds have no buttons of their own, only delete.
        return {};
    }
}

ClipboardCardRules::HoverLayout ClipboardCardRules::hoverLayout(Face face, int buttons, bool hasIcon)
{
    HoverLayout layout;
    // Two buttons are 2×20 + 1×5 = 45 wide, which centres the row at x = (104-45)/2 = 29.5, 6 from
    // the top.
    const double rowWidth = buttons * kActionButtonSize + std::max(0, buttons - 1) * kActionSpacing;
    layout.row = QRectF((kCardWidth - rowWidth) / 2, kBarInset, rowWidth, kActionButtonSize);
    // The hint sits at y = 70-2-10 = 58 and is 104-12 = 92 wide.
    layout.hint = QRectF(kBarInset, kFaceHeight - kHintGap - kHintHeight, kCardWidth - 2 * kBarInset,
                         kHintHeight);
    // The room runs from y = 6+20+2 = 28 and is 58-2-28 = 28 tall.
    const double roomTop = layout.row.bottom() + kRoomGap;
    const QRectF room(0, roomTop, kCardWidth, layout.hint.top() - kRoomGap - roomTop);
    switch (face) {
    case Face::picture:
        break;
    case Face::glyph:
        // A square the room's height, centred: (38, 28, 28, 28). It starts below the row, so it
        // never pushes the buttons.
        layout.mark = QRectF((kCardWidth - room.height()) / 2, room.top(), room.height(), room.height());
        break;
    case Face::text:
        // The symbol stays in the top corner at (7, 7, 11, 11); the lines get the room inset 7
        // each side, (7, 28, 90, 28).
        layout.mark = QRectF(kTextFaceInset, kTextFaceInset, kTextFaceSymbolSize, kTextFaceSymbolSize);
        layout.lines = room.adjusted(kTextFaceInset, 0, -kTextFaceInset, 0);
        break;
    case Face::file:
        if (hasIcon)
            layout.mark = QRectF(kTextFaceInset, kBarInset, kFileIconHoveredSize, kFileIconHoveredSize);
        layout.lines = room.adjusted(kBarInset, 0, -kBarInset, 0);
        break;
    case Face::swatch:
    case Face::code:
        layout.lines = room.adjusted(kBarInset, 0, -kBarInset, 0);
        break;
    }
    // A mark beside the buttons pushes them on, a spacing after it.
    if (!layout.mark.isEmpty() && layout.mark.top() < layout.row.bottom())
        layout.row.moveLeft(std::max(layout.row.left(), layout.mark.right() + kActionSpacing));
    return layout;
}

ClipboardCardRules::HoverLayout ClipboardCardRules::hoverLayout(const ClipboardEntry &entry)
{
    // The +1 is the delete button that follows the kind's own actions.
    return hoverLayout(face(entry), int(actions(entry).size()) + 1,
                       entry.thumbnail && !entry.thumbnail->isNull());
}

QString ClipboardCardRules::actionName(Action action)
{
    switch (action) {
    case Action::save: return QStringLiteral("save");
    case Action::cycleColor: return QStringLiteral("cycleColor");
    case Action::open: return QStringLiteral("open");
    case Action::copyWithoutTracking: return QStringLiteral("copyWithoutTracking");
    }
    // Reached only for a value outside the enum; it gives an empty name.
    return {};
}

QString ClipboardCardRules::actionSymbol(ClipboardKind kind, Action action)
{
    switch (action) {
    case Action::save: return QStringLiteral("arrow.down.circle");
    case Action::cycleColor: return QStringLiteral("arrow.triangle.2.circlepath");
    case Action::copyWithoutTracking: return QStringLiteral("scissors");
    case Action::open:
        if (kind == ClipboardKind::file)
            return QStringLiteral("folder");
        if (kind == ClipboardKind::email)
            return QStringLiteral("envelope");
        return QStringLiteral("arrow.up.forward.app");
    }
    return {};
}

QColor ClipboardCardRules::withoutTrackingTint()
{
    return StandardColors::blue();
}

double ClipboardCardRules::titleSize(ClipboardKind kind)
{
    // One-time codes get 15 points, every other kind 10.
    return kind == ClipboardKind::otp ? 15 : 10;
}

bool ClipboardCardRules::titleMonospaced(ClipboardKind kind)
{
    return kind == ClipboardKind::otp;
}

int ClipboardCardRules::titleWeight(ClipboardKind kind)
{
    return kind == ClipboardKind::otp ? QFont::Bold : QFont::Medium;
}

QString ClipboardCardRules::symbolOf(const QVariant &entry) const
{
    return ClipboardKinds::icon(entryOf(entry).kind);
}

QColor ClipboardCardRules::tintOf(const QVariant &entry) const
{
    return ClipboardKinds::tint(entryOf(entry).kind);
}

QString ClipboardCardRules::captionOf(const QVariant &entry) const
{
    return ClipboardKinds::label(entryOf(entry).kind).toUpper();
}

std::optional<ClipboardCardRules::Outcome> ClipboardCardRules::outcome(Action action, bool succeeded,
                                                                       int notation)
{
    const QString done = QStringLiteral("checkmark");
    switch (action) {
    case Action::save:
        if (succeeded)
            return Outcome{QStringLiteral("Saved to Downloads"), done, false};
        // Only a failed save sets failed, which also turns the badge ink orange in outcomeOf.
        return Outcome{QStringLiteral("Couldn't save"), QStringLiteral("exclamationmark.triangle.fill"), true};
    case Action::cycleColor:
        return Outcome{copiedTitle(notation), done, false};
    case Action::copyWithoutTracking:
        return Outcome{withoutTrackingTitle(), done, false};
    case Action::open:
        break;
    }
    return std::nullopt;
}

QVariant ClipboardCardRules::outcomeOf(const QString &action, bool succeeded, int notation) const
{
    // Matches the QML name against each action. An unknown name and open both give a null
    // QVariant, which QML sees as null.
    for (const Action a : {Action::save, Action::cycleColor, Action::open, Action::copyWithoutTracking}) {
        if (actionName(a) != action)
            continue;
        const std::optional<Outcome> o = outcome(a, succeeded, notation);
        if (!o)
            return {};
        return QVariantMap{{QStringLiteral("text"), o->text},
                           {QStringLiteral("symbol"), o->symbol},
                           {QStringLiteral("failed"), o->failed},
                           {QStringLiteral("ink"), o->failed ? StandardColors::orange() : QColor(Qt::white)}};
    }
    return {};
}

QStringList ClipboardCardRules::actionsOf(const QVariant &entry) const
{
    QStringList names;
    for (const Action action : actions(entryOf(entry)))
        names.append(actionName(action));
    return names;
}

QString ClipboardCardRules::actionSymbolOf(const QVariant &entry, const QString &action) const
{
    const ClipboardEntry e = entryOf(entry);
    // Only actions the entry actually offers resolve. Asking a link without tracking parameters
    // for copyWithoutTracking gives an empty symbol.
    for (const Action a : actions(e)) {
        if (actionName(a) == action)
            return actionSymbol(e.kind, a);
    }
    return {};
}

QVariantMap ClipboardCardRules::hoverLayoutOf(const QVariant &entry) const
{
    const HoverLayout layout = hoverLayout(entryOf(entry));
    return QVariantMap{{QStringLiteral("row"), layout.row},
                       {QStringLiteral("hint"), layout.hint},
                       {QStringLiteral("mark"), layout.mark},
                       {QStringLiteral("lines"), layout.lines}};
}

QString ClipboardCardRules::titleFamilyOf(const QVariant &entry) const
{
    // The fixed family comes from the system's fixed-pitch font; other kinds use the application's
    // default font family.
    return titleMonospaced(entryOf(entry).kind) ? fixedFamily() : QGuiApplication::font().family();
}

QString ClipboardCardRules::fixedFamily() const
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QString ClipboardCardRules::codePreview(const ClipboardEntry &entry)
{
    // Only the head can reach the card: the lines are looked for there, never in the whole text.
    const QStringView head = QStringView(entry.text).left(kCodePreviewUnits * 4);
    qsizetype end = 0;
    for (int line = 0; line < kCodeLines; ++line) {
        const qsizetype feed = head.indexOf(u'\n', end);
        if (feed < 0) {
            end = head.size();
            break;
        }
        // Earlier lines keep their newline and the last one stops before it. For example,
        // "a\nb\nc\nd\ne\nf" ends just before the fifth newline, giving "a\nb\nc\nd\ne". With
        // fewer newlines the whole head is kept.
        end = line + 1 < kCodeLines ? feed + 1 : feed;
    }
    // This checks the full text, not just the head, past the cut. Trailing whitespace alone does
    // not count as cut.
    const bool cut = !QStringView(entry.text).mid(end).trimmed().isEmpty();
    QString preview = GraphemeText::clipped(head.left(end).toString(), kCodePreviewGraphemes, kCodePreviewUnits);
    // Trailing newlines are dropped so the ellipsis sits right after the last visible character.
    while (preview.endsWith(u'\n'))
        preview.chop(1);
    // An ellipsis already at the end is not doubled.
    if (cut && !preview.endsWith(QChar(0x2026)))
        preview += QChar(0x2026);
    return preview;
}

QColor ClipboardCardRules::codeInk() const
{
    QColor ink = StandardColors::green();
    ink.setAlphaF(0.9f);
    return ink;
}

QVariantMap ClipboardCardRules::hoverSpring() const
{
    // Read by QML as the hover animation's spring: response 0.25, damping fraction 0.75.
    return {{QStringLiteral("response"), 0.25}, {QStringLiteral("dampingFraction"), 0.75}};
}
