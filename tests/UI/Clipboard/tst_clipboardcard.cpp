/*
 * Tests the clipboard card in two layers. The pure rules in ClipboardCardRules are called
 * directly: colour notations and ink, age text, actions and their symbols, the hover layout's
 * geometry, badge outcomes, faces and code previews. The QML ClipboardCard is then loaded into a
 * QmlViewHarness window over a ClipboardRig, whose service, pasteboard, toasts and workspace the
 * slots read back after hovering and clicking. init gives every slot a fresh window, and cleanup
 * drops it and clears any clock a slot fixed. The free helpers build entries with a fixed time and
 * gather what a hovered face draws, so slots can check that the action bar covers none of it.
 */
#include "UI/Clipboard/ClipboardCardRules.h"
#include "Core/StandardColors.h"
#include "UI/Symbols.h"
#include "fakes/ClipboardRig.h"
#include "fakes/QmlViewHarness.h"

#include <QTest>
#include <algorithm>
#include <memory>

using Rules = ClipboardCardRules;
using Face = ClipboardCardRules::Face;

namespace {

// Shared by the free helpers below and the class, which have no harness instance of their own to
// call through.
constexpr auto findItem = &QmlViewHarness::findItem;

// Fills kind, text and title, with the title falling back to the text so most rows pass the text
// once. The time is fixed so ages can be predicted: with the clock set five minutes later, as
// cardOfEveryKind does, the caption reads "5m".
ClipboardEntry make(ClipboardKind kind, const QString &text, const QString &title = {})
{
    ClipboardEntry e;
    e.kind = kind;
    e.text = text;
    e.title = title.isEmpty() ? text : title;
    e.date = QDateTime(QDate(2026, 3, 10), QTime(10, 0));
    return e;
}

// Both text and title carry the given title. An invalid QColor is stored as is, which the rules
// treat as no usable colour (see the "no usable colour" row).
ClipboardEntry colour(const QColor &color, const QString &title)
{
    ClipboardEntry e = make(ClipboardKind::color, title);
    e.color = color;
    return e;
}

// A filled, non-null image. Rules::face treats it as a real picture, whereas an empty QImage
// counts as none.
QImage picture(int width = 96, int height = 60)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    return image;
}


// Where an item draws, in scene coordinates: a text its laid-out lines (within the face's clip),
// anything else its box.
QRectF shownRect(QQuickItem *item, const QRectF &clip)
{
    // Starts as the item's whole box. Only items exposing contentHeight, the text items, are
    // narrowed to their laid-out lines.
    QRectF box(0, 0, item->width(), item->height());
    if (item->property("contentHeight").isValid()) {
        // The content width is capped at the item's width, since laid-out text may run wider than
        // an eliding or clipping item.
        const double w = std::min(item->property("contentWidth").toDouble(), item->width());
        const double h = item->property("contentHeight").toDouble();
        const int horizontal = item->property("horizontalAlignment").toInt();
        const int vertical = item->property("verticalAlignment").toInt();
        // The content is placed by its alignment flags. For example, an item 100 wide with content
        // 60 wide gives x = 20 when centred, 40 when right-aligned and 0 otherwise.
        const double x = horizontal & Qt::AlignHCenter ? (item->width() - w) / 2
                         : horizontal & Qt::AlignRight ? item->width() - w
                                                        : 0;
        // The same vertically. A text left at top alignment keeps its lines at y = 0 even inside a
        // taller box.
        const double y = vertical & Qt::AlignVCenter ? (item->height() - h) / 2
                         : vertical & Qt::AlignBottom ? item->height() - h
                                                       : 0;
        box = QRectF(x, y, w, h);
    }
    // Clipping to the face drops text that runs past the face's clip. A part lying wholly outside
    // comes back empty, and the caller skips empty rects.
    return item->mapRectToScene(box).intersected(clip);
}

// What a hovered card's face draws, by name: its texts, symbols and icons, not the picture or
// colour that fills it behind the bar.
void collectShown(QQuickItem *item, const QRectF &clip, QList<std::pair<QString, QRectF>> &shown)
{
    // A hidden or nearly transparent item draws nothing, and neither does anything beneath it, so
    // its whole subtree is skipped.
    if (!item->isVisible() || item->opacity() <= 0.01)
        return;
    const QList<QQuickItem *> children = item->childItems();
    // Children are visited first, so leaves deep inside containers are collected before the parent
    // decides whether it counts itself.
    for (QQuickItem *child : children)
        collectShown(child, clip, shown);
    // The picture and the swatch fill the face behind the bar, so the bar is allowed over them and
    // they are never collected.
    const bool backdrop = item->objectName() == QLatin1String("picture")
                          || item->objectName() == QLatin1String("swatch");
    // Only items with no visible child count. A container's box would span the whole face and
    // report overlaps its children don't have.
    const bool leaf = std::none_of(children.cbegin(), children.cend(),
                                   [](QQuickItem *c) { return c->isVisible(); });
    if (!leaf || backdrop)
        return;
    // A text item with empty text draws nothing, however large its box.
    if (item->property("text").isValid() && item->property("text").toString().isEmpty())
        return;
    const QRectF rect = shownRect(item, clip);
    if (!rect.isEmpty()) {
        // The label is the object name, or the class name when it is unnamed, plus the first 12
        // characters of its text. It only feeds failure messages.
        const QString name = item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                                           : item->objectName();
        shown.append({name + u' ' + item->property("text").toString().left(12), rect});
    }
}

} // namespace

class TestClipboardCard : public QObject {
    Q_OBJECT

    std::unique_ptr<QmlViewHarness> m_view;

    // Places the card at (20, 20) with entry and service set as initial properties. Slots that go
    // on to use the result check it against null.
    QQuickItem *loadCard(ClipboardService &service, const ClipboardEntry &entry)
    {
        return m_view->load("import QtQuick\nimport Vorel\nClipboardCard { x: 20; y: 20 }",
                            {{"entry", QVariant::fromValue(entry)},
                             {"service", QVariant::fromValue<QObject *>(&service)}},
                            QStringLiteral("card"));
    }

    // Scene coordinates are what QTest mouse events on the window expect.
    QPoint centreOf(QQuickItem *item) const
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    void click(QQuickItem *item)
    {
        QTest::mouseClick(m_view->window(), Qt::LeftButton, {}, centreOf(item));
    }

    // Only returns once the action bar is visible, so callers can find the action buttons straight
    // away.
    void hover(QQuickItem *card)
    {
        QTest::mouseMove(m_view->window(), QPoint(1, 1));  // from outside, whatever came before
        QTest::mouseMove(m_view->window(), centreOf(card));
        QTRY_VERIFY(findItem(card, "actionBar")->isVisible());
    }

private Q_SLOTS:
    void init()
    {
        // A 200 × 160 window holds a single card. Waiting for exposure lets the synthetic mouse
        // events reach it.
        m_view = std::make_unique<QmlViewHarness>(QSize(200, 160));
        QVERIFY(QTest::qWaitForWindowExposed(m_view->window()));
    }

    void cleanup()
    {
        m_view.reset();
        // Clears the clock fixed by cardOfEveryKind, so its time doesn't leak into the age checks
        // of later slots.
        Rules::setClock({});
    }

    void notations_data()
    {
        // Each row gives a colour, the title the entry carries, the expected texts for notations
        // 0, 1 and 2, and the ink expected over the swatch. Notation 0 returns the title
        // unchanged, as the "grey" rows show.
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("texts");  // HEX, RGB, HSL
        QTest::addColumn<QColor>("ink");
        QTest::newRow("orange") << QColor(255, 128, 0) << "#FF8000"
                                << QStringList{"#FF8000", "rgb(255, 128, 0)", "hsl(30, 100%, 50%)"} << QColor(Qt::white);
        QTest::newRow("white") << QColor(Qt::white) << "#FFFFFF"
                               << QStringList{"#FFFFFF", "rgb(255, 255, 255)", "hsl(0, 0%, 100%)"} << QColor(Qt::black);
        QTest::newRow("black") << QColor(Qt::black) << "#000000"
                               << QStringList{"#000000", "rgb(0, 0, 0)", "hsl(0, 0%, 0%)"} << QColor(Qt::white);
        // Two greys on either side of the ink switch: 0.63 (161 per channel) gets black ink, while
        // 0.5 (128 per channel) keeps white.
        QTest::newRow("light grey") << QColor::fromRgbF(0.63f, 0.63f, 0.63f) << "grey"
                                    << QStringList{"grey", "rgb(161, 161, 161)", "hsl(0, 0%, 63%)"} << QColor(Qt::black);
        QTest::newRow("middle grey") << QColor::fromRgbF(0.5f, 0.5f, 0.5f) << "grey"
                                     << QStringList{"grey", "rgb(128, 128, 128)", "hsl(0, 0%, 50%)"} << QColor(Qt::white);
        // A colour made in another model is read in sRGB.
        QTest::newRow("from HSL") << QColor::fromHsl(210, 255, 128) << "hsl(210 100% 50%)"
                                  << QStringList{"hsl(210 100% 50%)", "rgb(1, 128, 255)", "hsl(210, 100%, 50%)"} << QColor(Qt::white);
        // With an invalid colour every notation falls back to the title, and the ink stays white.
        QTest::newRow("no usable colour") << QColor() << "#GGG"
                                          << QStringList{"#GGG", "#GGG", "#GGG"} << QColor(Qt::white);
    }

    void notations()
    {
        QFETCH(QColor, color);
        QFETCH(QString, title);
        QFETCH(QStringList, texts);
        QFETCH(QColor, ink);
        const ClipboardEntry entry = colour(color, title);
        QStringList shown;
        // Notation indices 0 to 2 are the three notations the card cycles through.
        for (int notation = 0; notation < 3; ++notation)
            shown.append(Rules::colorText(entry, notation));
        QCOMPARE(shown, texts);
        QCOMPARE(Rules::readableInk(entry), ink);
        // Without any colour: the title and white ink, and a black tint for the copy toasts.
        ClipboardEntry bare = make(ClipboardKind::color, title);
        QCOMPARE(Rules::colorText(bare, 2), title);
        QCOMPARE(Rules::readableInk(bare), QColor(Qt::white));
        QCOMPARE(Rules::swatch(bare), QColor(Qt::black));
    }

    void notationCycle()
    {
        // Starts at 0 and steps three times. The cycle must wrap back to 0, and each copiedTitle
        // names the notation just reached, so the third is "Copied HEX".
        QList<int> cycle{0};
        QStringList titles;
        for (int i = 0; i < 3; ++i) {
            cycle.append(Rules::nextNotation(cycle.last()));
            titles.append(Rules::copiedTitle(cycle.last()));
        }
        QCOMPARE(cycle, (QList<int>{0, 1, 2, 0}));
        QCOMPARE(titles, (QStringList{"Copied RGB", "Copied HSL", "Copied HEX"}));
        QCOMPARE(Rules::nextNotation(-7), 0);  // a stray value still lands in the cycle
    }

    void ages_data()
    {
        // Boundaries of the age text: under a minute is "now", whole minutes run up to 59m, and
        // hours start at 3600 s with no day unit, so two days is 48h. A time ahead of now also
        // reads "now".
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("age");
        QTest::newRow("59 s") << qint64(59) << "now";
        QTest::newRow("60 s") << qint64(60) << "1m";
        QTest::newRow("3599 s") << qint64(3599) << "59m";
        QTest::newRow("3600 s") << qint64(3600) << "1h";
        QTest::newRow("two days") << qint64(2 * 86400) << "48h";
        QTest::newRow("ahead") << qint64(-500) << "now";
    }

    void ages()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, age);
        const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
        // The entry's time lies the given seconds before now. For example, 3599 s floors to 59
        // whole minutes and reads "59m".
        QCOMPARE(Rules::age(now.addSecs(-seconds), now), age);
        // An invalid time has no age and reads "now".
        QCOMPARE(Rules::age(QDateTime(), now), QStringLiteral("now"));
    }

    void actions_data()
    {
        // Each row lists the symbols of the card's own actions in order. Delete isn't among them,
        // since it is added to every bar separately, as hoverBarLeavesTheSymbolClear counts.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("symbols");
        QTest::newRow("image") << int(ClipboardKind::image) << "96 × 60" << QStringList{"arrow.down.circle"};
        QTest::newRow("colour") << int(ClipboardKind::color) << "#FF8000" << QStringList{"arrow.triangle.2.circlepath"};
        // The utm_ parameter marks the link as tracked, which adds the scissors action after open.
        // The clean link below offers open only.
        QTest::newRow("tracked link") << int(ClipboardKind::link) << "https://example.com/a?utm_source=news&id=4"
                                      << QStringList{"arrow.up.forward.app", "scissors"};
        QTest::newRow("clean link") << int(ClipboardKind::link) << "https://example.com/a?id=4" << QStringList{"arrow.up.forward.app"};
        QTest::newRow("file") << int(ClipboardKind::file) << "/home/al/a.txt" << QStringList{"folder"};
        QTest::newRow("email") << int(ClipboardKind::email) << "al@example.org" << QStringList{"envelope"};
        QTest::newRow("code") << int(ClipboardKind::code) << "let x = 1;" << QStringList{};
        QTest::newRow("otp") << int(ClipboardKind::otp) << "123456" << QStringList{};
        QTest::newRow("phone") << int(ClipboardKind::phone) << "+1 415 555 0100" << QStringList{};
        // Text that merely looks like a tracked link is no link: nothing to clean.
        QTest::newRow("text") << int(ClipboardKind::text) << "https://example.com/?utm_source=x" << QStringList{};
    }

    void actions()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QStringList, symbols);
        const ClipboardEntry entry = make(ClipboardKind(kind), text);
        QStringList shown;
        for (const Rules::Action action : Rules::actions(entry)) {
            shown.append(Rules::actionSymbol(entry.kind, action));
            // Every symbol an action maps to must be one the app's symbol set knows.
            QVERIFY(Symbols::contains(shown.last()));
        }
        QCOMPARE(shown, symbols);
        // A cleaned link exists exactly when the scissors action is offered, so the two rules
        // can't drift apart.
        QCOMPARE(Rules::cleanedLink(entry).has_value(), symbols.contains("scissors"));
    }

    // The hover bar's row of buttons is centred on the card, but it starts clear of the mark in
    // the top leading corner: the text face's symbol, a file's icon.
    void actionBarPlacement_data()
    {
        // Expected x of the button row from hoverLayout, for a face, a number of buttons and
        // whether a file shows its icon. With three buttons the text face's row starts later than
        // the centred picture row (23 against 17), to clear the symbol. A file with its icon
        // likewise starts later than one without (32 against 29.5).
        QTest::addColumn<int>("face");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("icon");
        QTest::addColumn<double>("x");
        QTest::newRow("text, delete alone") << int(Face::text) << 1 << false << 42.0;
        QTest::newRow("text, two") << int(Face::text) << 2 << false << 29.5;
        QTest::newRow("text, three: after the symbol") << int(Face::text) << 3 << false << 23.0;
        QTest::newRow("picture, three: centred") << int(Face::picture) << 3 << false << 17.0;
        QTest::newRow("swatch, two") << int(Face::swatch) << 2 << false << 29.5;
        QTest::newRow("file with its icon, two: after the icon") << int(Face::file) << 2 << true << 32.0;
        QTest::newRow("file without an icon, two") << int(Face::file) << 2 << false << 29.5;
    }
    void actionBarPlacement()
    {
        QFETCH(int, face);
        QFETCH(int, buttons);
        QFETCH(bool, icon);
        QFETCH(double, x);
        QCOMPARE(Rules::hoverLayout(Face(face), buttons, icon).row.x(), x);
    }

    // Under the bar, every face keeps its mark and its lines inside the face and clear of the
    // buttons and the hint, whatever the number of buttons, with or without a file's icon; the
    // row and the hint stay on the card.
    void hoverLayoutKeepsTheFaceClear()
    {
        // The face's area from the rules' own constants, which every laid-out part must stay
        // inside.
        const QRectF faceRect(0, 0, Rules::kCardWidth, Rules::kFaceHeight);
        // Every listed face with one to three buttons, with and without an icon: 6 × 3 × 2 = 36
        // layouts.
        for (Face face : {Face::picture, Face::glyph, Face::swatch, Face::file, Face::code, Face::text}) {
            for (int buttons = 1; buttons <= 3; ++buttons) {
                for (bool icon : {false, true}) {
                    const Rules::HoverLayout l = Rules::hoverLayout(face, buttons, icon);
                    // Names the combination in failure messages, for example "file, 2 buttons,
                    // icon".
                    const QString what = QStringLiteral("%1, %2 buttons%3")
                                             .arg(Rules::faceName(face))
                                             .arg(buttons)
                                             .arg(icon ? QStringLiteral(", icon") : QString());
                    QVERIFY2(faceRect.contains(l.row) && faceRect.contains(l.hint), qPrintable(what));
                    QVERIFY2(!l.row.intersects(l.hint), qPrintable(what));
                    for (const QRectF &part : {l.mark, l.lines}) {
                        // A face without a mark or without lines lays out an empty rect, which has
                        // nothing to keep clear.
                        if (part.isEmpty())
                            continue;
                        QVERIFY2(faceRect.contains(part), qPrintable(what));
                        QVERIFY2(!part.intersects(l.row) && !part.intersects(l.hint), qPrintable(what));
                    }
                    // The picture and glyph faces show no lines of text.
                    QCOMPARE(l.lines.isEmpty(), face == Face::picture || face == Face::glyph);
                    // Only the glyph face, the text face and a file showing its icon lay out a
                    // mark.
                    QCOMPARE(l.mark.isEmpty(), face != Face::glyph && face != Face::text
                                                   && !(face == Face::file && icon));
                }
            }
        }
    }

    // On every card with the text face, hovered, no button of the bar lies over the kind's
    // symbol.
    void hoverBarLeavesTheSymbolClear_data()
    {
        // Kinds whose card uses the text face with a kind symbol. The tracked link gives the
        // fullest bar: open, scissors and delete.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("tracked link") << int(ClipboardKind::link) << "https://example.com/a?utm_source=news&id=4";
        QTest::newRow("clean link") << int(ClipboardKind::link) << "https://example.com/a?id=4";
        QTest::newRow("email") << int(ClipboardKind::email) << "al@example.org";
        QTest::newRow("text") << int(ClipboardKind::text) << "Bring the quarterly numbers";
    }
    void hoverBarLeavesTheSymbolClear()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        ClipboardRig rig;
        QQuickItem *card = loadCard(rig.service, make(ClipboardKind(kind), text));
        hover(card);
        QQuickItem *symbol = findItem(card, "kindSymbol");
        QVERIFY(symbol && symbol->isVisible() && symbol->width() > 0);
        const QRectF symbolRect = symbol->mapRectToScene(symbol->boundingRect());
        int buttons = 0;
        // The row may hold children other than buttons. Only those named "action:…" are checked
        // and counted.
        for (QQuickItem *button : findItem(card, "actionRow")->childItems()) {
            if (!button->objectName().startsWith(QLatin1String("action:")))
                continue;
            ++buttons;
            const QRectF rect = button->mapRectToScene(button->boundingRect());
            QVERIFY2(!rect.intersects(symbolRect), qPrintable(button->objectName()));
        }
        // The card's own actions plus delete, which proves that every button was seen and checked.
        QCOMPARE(buttons, Rules::actions(make(ClipboardKind(kind), text)).size() + 1);
    }

    // Hovered, the bar covers nothing the card shows: no button and not the "Click to copy"
    // hint lies over a line of the face's text, its symbol or its icon, on any kind, also where
    // the face is at its fullest (three lines of text, a two-line file name under its icon,
    // five lines of code).
    void hoverBarCoversNothingTheFaceShows_data()
    {
        // thumbnail gives a file its icon and an image its picture. Without it the file shows no
        // icon and the image falls back to the glyph face.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("thumbnail");
        // Long enough to fill the three lines the text face can show, the fullest case.
        const QString longText = QStringLiteral("Bring the quarterly numbers to Thursday's review and the plan");
        QTest::newRow("text, three lines") << int(ClipboardKind::text) << longText << longText << false;
        QTest::newRow("text, one line") << int(ClipboardKind::text) << "Short note" << "Short note" << false;
        QTest::newRow("tracked link") << int(ClipboardKind::link)
                                      << "https://www.example.com/notes/march-review?utm_source=newsletter&id=42"
                                      << "www.example.com/notes/march-review?utm_source=newsletter&id=42" << false;
        QTest::newRow("email") << int(ClipboardKind::email) << "alex.morgan@example.org" << "alex.morgan@example.org" << false;
        QTest::newRow("phone") << int(ClipboardKind::phone) << "+1 415 555 0100" << "+1 415 555 0100" << false;
        QTest::newRow("one-time code") << int(ClipboardKind::otp) << "482 913" << "482 913" << false;
        QTest::newRow("code, five lines") << int(ClipboardKind::code)
                                          << "const total = items.reduce((sum, item) => sum + item.price, 0);\n"
                                             "if (total > limit)\n  warn(total);\nsave(total);\nreturn total;"
                                          << "const total" << false;
        QTest::newRow("file, two-line name, icon") << int(ClipboardKind::file) << "/home/al/Quarterly review.pdf"
                                                   << "Quarterly review of the northern region.pdf" << true;
        QTest::newRow("file, no icon") << int(ClipboardKind::file) << "/home/al/Quarterly review.pdf"
                                       << "Quarterly review of the northern region.pdf" << false;
        QTest::newRow("image") << int(ClipboardKind::image) << "" << "1440 × 900" << true;
        QTest::newRow("image, no picture") << int(ClipboardKind::image) << "" << "1440 × 900" << false;
        QTest::newRow("colour") << int(ClipboardKind::color) << "#FF8000" << "#FF8000" << false;
    }
    void hoverBarCoversNothingTheFaceShows()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(bool, thumbnail);
        ClipboardRig rig;
        ClipboardEntry entry = make(ClipboardKind(kind), text, title);
        // Files get a square 64 × 64 icon, and images get the default 96 × 60 picture.
        if (thumbnail)
            entry.thumbnail = kind == int(ClipboardKind::file) ? picture(64, 64) : picture();
        // Gives the swatch face a real colour to fill with.
        if (entry.kind == ClipboardKind::color)
            entry.color = QColor(255, 128, 0);
        QQuickItem *card = loadCard(rig.service, entry);
        QVERIFY(card);
        hover(card);
        // Rects mapped while the hover scale is still animating would differ from where the card
        // comes to rest.
        QTRY_COMPARE(card->scale(), Rules::scale(true));  // settled
        QQuickItem *face = findItem(card, "face");
        QList<std::pair<QString, QRectF>> shown;
        // The face's own scene rect is the clip, so only what lies inside the face counts.
        collectShown(face, face->mapRectToScene(face->boundingRect()), shown);
        // The picture face may show nothing but its backdrop, which collectShown leaves out by
        // design. Every other face must show at least one thing.
        QVERIFY2(!shown.isEmpty() || Rules::face(entry) == Face::picture, "the face shows nothing");
        QList<std::pair<QString, QRectF>> bar;
        for (QQuickItem *button : findItem(card, "actionRow")->childItems()) {
            if (button->objectName().startsWith(QLatin1String("action:")))
                bar.append({button->objectName(), button->mapRectToScene(button->boundingRect())});
        }
        QQuickItem *hint = findItem(card, "copyHint");
        QVERIFY(hint->isVisible());
        // The hint is measured by its laid-out text rather than its box. The huge clip keeps that
        // text uncut, so the check compares real glyphs against real glyphs.
        bar.append({QStringLiteral("copyHint"), shownRect(hint, QRectF(-1e6, -1e6, 2e6, 2e6))});
        // Every shown part is checked against every button and the hint. The message gives the
        // overlap's position relative to the card's top-left corner.
        for (const auto &[what, rect] : std::as_const(shown)) {
            for (const auto &[over, barRect] : std::as_const(bar)) {
                QVERIFY2(!rect.intersects(barRect),
                         qPrintable(QStringLiteral("%1 lies over %2 at (%3, %4, %5 × %6)")
                                        .arg(over, what)
                                        .arg(rect.x() - card->mapToScene({0, 0}).x())
                                        .arg(rect.y() - card->mapToScene({0, 0}).y())
                                        .arg(rect.width())
                                        .arg(rect.height())));
            }
        }
    }

    // What the card's badge tells after its own actions; opening shows its result elsewhere.
    void outcomes_data()
    {
        // Each row gives an action, whether it succeeded, the notation just copied, the expected
        // badge text and whether it reads as a failure. An empty text means the rules report no
        // outcome.
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("succeeded");
        QTest::addColumn<int>("notation");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("failed");
        QTest::newRow("saved") << int(Rules::Action::save) << true << 0 << "Saved to Downloads" << false;
        QTest::newRow("not saved") << int(Rules::Action::save) << false << 0 << "Couldn't save" << true;
        QTest::newRow("rgb") << int(Rules::Action::cycleColor) << true << 1 << "Copied RGB" << false;
        QTest::newRow("hex") << int(Rules::Action::cycleColor) << true << 0 << "Copied HEX" << false;
        QTest::newRow("clean link") << int(Rules::Action::copyWithoutTracking) << true << 0
                                    << "Copied without tracking" << false;
        QTest::newRow("open") << int(Rules::Action::open) << true << 0 << QString() << false;
    }
    void outcomes()
    {
        QFETCH(int, action);
        QFETCH(bool, succeeded);
        QFETCH(int, notation);
        QFETCH(QString, text);
        QFETCH(bool, failed);
        // Opening yields no outcome, so told is empty and the slot stops after checking that.
        const std::optional<Rules::Outcome> told = Rules::outcome(Rules::Action(action), succeeded, notation);
        QCOMPARE(told.has_value(), !text.isEmpty());
        if (!told)
            return;
        QCOMPARE(told->text, text);
        QCOMPARE(told->failed, failed);
        // The outcome's symbol must exist in the symbol set, just as the action symbols must.
        QVERIFY(Symbols::contains(told->symbol));
    }

    void faces()
    {
        // An image without a thumbnail uses the glyph face, and so does one whose thumbnail is an
        // empty QImage. Only a real picture gives the picture face.
        ClipboardEntry image = make(ClipboardKind::image, "96 × 60");
        QCOMPARE(Rules::face(image), Face::glyph);
        image.thumbnail = QImage();  // an empty picture is none
        QCOMPARE(Rules::face(image), Face::glyph);
        image.thumbnail = picture();
        QCOMPARE(Rules::face(image), Face::picture);
        // A colour entry takes the swatch face even when its colour is invalid.
        QCOMPARE(Rules::face(colour(QColor(), "#GGG")), Face::swatch);
        QCOMPARE(Rules::face(make(ClipboardKind::file, "/a")), Face::file);
        QCOMPARE(Rules::face(make(ClipboardKind::code, "x")), Face::code);
        for (ClipboardKind kind : {ClipboardKind::link, ClipboardKind::otp, ClipboardKind::email,
                                   ClipboardKind::phone, ClipboardKind::text})
            QCOMPARE(Rules::face(make(kind, "x")), Face::text);
        // The title's point size depends on the kind: a one-time code is set larger than a phone
        // number.
        QCOMPARE(Rules::titleSize(ClipboardKind::otp), 15.0);
        QCOMPARE(Rules::titleSize(ClipboardKind::phone), 10.0);
        // Anything that is no entry reads as an empty text entry that matches no history entry.
        QCOMPARE(Rules::entryOf(QVariant(QStringLiteral("x"))).idText(), QUuid().toString(QUuid::WithoutBraces));
    }

    // The code face lays out a bounded head of the snippet, whatever its size or shape.
    void codePreviews_data()
    {
        // Each row gives a snippet and the preview the code face lays out. The preview keeps at
        // most five lines, drops trailing line feeds and ends in an ellipsis only when something
        // was cut.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("preview");
        const QString e(QChar(0x2026));
        QTest::newRow("short") << "let x = 1;" << "let x = 1;";
        QTest::newRow("five lines") << "a\nb\nc\nd\ne" << "a\nb\nc\nd\ne";
        QTest::newRow("trailing feeds") << "a\nb\nc\nd\ne\n\n" << "a\nb\nc\nd\ne";
        QTest::newRow("sixth line") << "a\nb\nc\nd\ne\nf" << "a\nb\nc\nd\ne" + e;
        // A single long line is cut at kCodePreviewGraphemes characters, then the ellipsis is
        // added.
        QTest::newRow("long line") << QString(5000, 'x')
                                   << QString(Rules::kCodePreviewGraphemes, 'x') + e;
        // One base letter carrying a million combining marks is a single grapheme, so the unit
        // limit cuts inside it. "a" plus kCodePreviewUnits − 1 marks makes exactly
        // kCodePreviewUnits code units, then the ellipsis.
        QTest::newRow("one huge grapheme") << "a" + QString(1'000'000, QChar(0x301))
                                           << "a" + QString(Rules::kCodePreviewUnits - 1, QChar(0x301)) + e;
    }
    void codePreviews()
    {
        QFETCH(QString, text);
        QFETCH(QString, preview);
        QCOMPARE(Rules::codePreview(make(ClipboardKind::code, text)), preview);
    }

    // A snippet of millions of characters reaches the card's text layout as its preview.
    void aHugeSnippetLaysOutOnlyItsPreview()
    {
        ClipboardRig rig;
        QString text;
        // 200,000 declarations of the form "int vN = N; " add up to millions of characters.
        for (int i = 0; i < 200'000; ++i)
            text += QStringLiteral("int v%1 = %1; ").arg(i);
        QQuickItem *card = loadCard(rig.service, make(ClipboardKind::code, text, "int v0"));
        QVERIFY(card);
        const QString shown = findItem(card, "code")->property("text").toString();
        // At most kCodePreviewUnits units plus the one ellipsis character reach the text item.
        QVERIFY(shown.size() <= Rules::kCodePreviewUnits + 1);
        // Without its ellipsis, what is shown must be the snippet's own start.
        QVERIFY(text.startsWith(shown.chopped(1)));
    }

    // The card on screen: every kind draws its face and caption without a warning.
    void cardOfEveryKind()
    {
        ClipboardRig rig;
        // Fixed five minutes after make's time, so every caption's age reads "5m".
        Rules::setClock([] { return QDateTime(QDate(2026, 3, 10), QTime(10, 5)); });
        QQuickItem *card = loadCard(rig.service, make(ClipboardKind::text, "hello"));
        QVERIFY(card);
        // One card is reused and its entry swapped for each kind, which also exercises the card's
        // bindings as the entry changes under them.
        for (ClipboardKind kind : ClipboardKinds::allCases()) {
            ClipboardEntry entry = make(kind, "sample");
            if (kind == ClipboardKind::image)
                entry.thumbnail = picture();
            if (kind == ClipboardKind::color)
                entry.color = QColor(255, 128, 0);
            card->setProperty("entry", QVariant::fromValue(entry));
            const QString face = Rules::faceName(Rules::face(entry));
            // The file and text faces are items named "fileFace" and "textFace". Every other
            // face's item carries the face's own name.
            const QString item = face == "file" ? "fileFace" : face == "text" ? "textFace" : face;
            QVERIFY2(findItem(card, item)->isVisible(), qPrintable(item));
            QCOMPARE(findItem(card, "kindLabel")->property("text").toString(), ClipboardKinds::label(kind).toUpper());
            QCOMPARE(findItem(card, "age")->property("text").toString(), QStringLiteral("5m"));
        }
        // Clearing the entry must not warn. The rules read a non-entry as an empty text entry, as
        // the faces slot checks.
        card->setProperty("entry", QVariant());
        // Lets the bindings react to the cleared entry before the warnings are read.
        QCoreApplication::processEvents();
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
    }

    void hoverRaisesTheBorderAndScale()
    {
        ClipboardRig rig;
        QQuickItem *card = loadCard(rig.service, make(ClipboardKind::phone, "+1 415 555 0100"));
        QQuickItem *border = findItem(card, "border");
        // At rest the border is faint. Hovered, it rises to 0.32 and the card scales to 1.03. The
        // values are compared in hundredths because they are reached by animation.
        QCOMPARE(border->property("borderOpacity").toDouble(), 0.1);
        hover(card);
        QTRY_COMPARE(qRound(card->scale() * 100), 103);
        QTRY_COMPARE(qRound(border->property("borderOpacity").toDouble() * 100), 32);
        // A phone number offers only delete.
        QVERIFY(findItem(card, "action:delete"));
        QCOMPARE(findItem(card, "action:open"), nullptr);
        // A point near the window's far corner, away from the card, so the pointer leaves it and
        // the hover state unwinds.
        QTest::mouseMove(m_view->window(), QPoint(195, 155));
        QTRY_COMPARE(qRound(card->scale() * 100), 100);
        QTRY_VERIFY(!findItem(card, "actionBar")->isVisible());
    }

    // The cycle button copies the next notation with its toast; a click on the card writes
    // the copied text back whatever notation it shows, with the badge and no toast.
    void colourCardCyclesAndCopies()
    {
        ClipboardRig rig;
        rig.copy(QStringLiteral("#FF8000"));
        // The rig's copy went through the service, so this is the recorded entry, with its colour
        // detected from the text.
        const ClipboardEntry entry = rig.service.entries().first();
        const qsizetype toastsBefore = rig.toasts().size();
        QQuickItem *card = loadCard(rig.service, entry);
        QQuickItem *text = findItem(card, "colorText");
        QCOMPARE(text->property("text").toString(), QStringLiteral("#FF8000"));

        hover(card);
        const QStringList expected{"rgb(255, 128, 0)", "hsl(30, 100%, 50%)", "#FF8000"};
        // Each click moves to the next notation, and both the shown text and the pasteboard follow
        // it: RGB, HSL, then HEX again.
        for (const QString &shown : expected) {
            click(findItem(card, "action:cycleColor"));
            QCOMPARE(text->property("text").toString(), shown);
            QCOMPARE(rig.pasteboard.written.last().string, std::optional<QString>(shown));
        }
        const QList<TransientNotification> toasts = rig.toasts().mid(toastsBefore);
        QCOMPARE(toasts.size(), 3);
        QStringList titles;
        for (const TransientNotification &toast : toasts) {
            titles.append(toast.title);
            QCOMPARE(toast.duration, 2.0);
            QCOMPARE(toast.priority, ActivityPriority::normal);
            // Each toast is tinted with the entry's own colour, compared as rgba.
            QCOMPARE(toast.tint.value_or(QColor()).rgba(), QColor(255, 128, 0).rgba());
        }
        QCOMPARE(titles, (QStringList{"Copied RGB", "Copied HSL", "Copied HEX"}));
        QCOMPARE(toasts.at(0).subtitle, std::optional<QString>("rgb(255, 128, 0)"));

        click(findItem(card, "action:cycleColor"));  // shows RGB now
        click(card);
        QCOMPARE(rig.pasteboard.written.last().string, std::optional<QString>("#FF8000"));
        // Four toasts in all: three from the earlier cycles and one from the cycle click just
        // made. The click on the card itself adds none.
        QCOMPARE(rig.toasts().size(), toastsBefore + 4);
        QVERIFY(card->property("copied").toBool());
        QTRY_VERIFY(findItem(card, "copiedBadge")->isVisible());
        // None of these writes is a new copy.
        rig.service.poll();
        QCOMPARE(rig.service.entries().size(), 1);
        // The copied state clears itself within the 3 s timeout, and the badge hides after it.
        QTRY_VERIFY_WITH_TIMEOUT(!card->property("copied").toBool(), 3000);
        QTRY_VERIFY(!findItem(card, "copiedBadge")->isVisible());
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
    }

    void linkCardCopiesWithoutTrackingAndOpens()
    {
        ClipboardRig rig;
        rig.copy(QStringLiteral("https://example.com/post?id=4&utm_source=news"));
        const ClipboardEntry entry = rig.service.entries().first();
        QCOMPARE(entry.kind, ClipboardKind::link);
        QQuickItem *card = loadCard(rig.service, entry);
        hover(card);
        click(findItem(card, "action:copyWithoutTracking"));
        QCOMPARE(rig.toasts().last().title, QStringLiteral("Copied without tracking"));
        // The subtitle shows the link with its utm_source parameter removed and the id parameter
        // kept.
        QCOMPARE(rig.toasts().last().subtitle, std::optional<QString>("https://example.com/post?id=4"));
        QCOMPARE(rig.toasts().last().tint, std::optional<QColor>(StandardColors::blue()));
        // The card tells it too: the toast waits while the island is open.
        QTRY_VERIFY(findItem(card, "copiedBadge")->isVisible());
        QCOMPARE(findItem(card, "badgeText")->property("text").toString(), QStringLiteral("Copied without tracking"));
        // The entry itself stays as it was copied.
        QCOMPARE(rig.service.entries().first().text, entry.text);
        click(findItem(card, "action:open"));
        // Opening goes through the rig's workspace, which records one opened item.
        QCOMPARE(rig.workspace.opened.size(), 1);
        QVERIFY(!card->property("copied").toBool());  // the buttons are no click on the card
    }

    void deleteRemovesTheEntry()
    {
        ClipboardRig rig;
        rig.copy(QStringLiteral("first"));
        rig.copy(QStringLiteral("second"));
        // The history lists the newest first, so this card shows "second". Deleting it leaves
        // "first" alone.
        QQuickItem *card = loadCard(rig.service, rig.service.entries().first());
        hover(card);
        click(findItem(card, "action:delete"));
        QCOMPARE(rig.service.entries().size(), 1);
        QCOMPARE(rig.service.entries().first().title, QStringLiteral("first"));
    }
};

// Creates the application and runs every private slot in order. The moc include is needed because
// the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestClipboardCard)
#include "tst_clipboardcard.moc"
