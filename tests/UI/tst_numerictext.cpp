#include "UI/NumericTextRoll.h"
#include "fakes/QmlViewHarness.h"

#include <QFontMetricsF>
#include <QJSValue>
#include <QTest>
#include <memory>

using Segment = NumericTextRoll::Segment;
using Segments = QList<Segment>;

Q_DECLARE_METATYPE(Segments)

class TestNumericText : public QObject {
    Q_OBJECT

    std::unique_ptr<QmlViewHarness> m_view;

    QQuickItem *load(const QByteArray &qml)
    {
        return m_view->load("import QtQuick\nimport Vorel\n" + qml, {}, QStringLiteral("numeric"));
    }

    static int segmentsShown(QQuickItem *text)
    {
        auto *row = text->findChild<QQuickItem *>(QStringLiteral("numericRoll"));
        int n = 0;
        for (QQuickItem *child : row->childItems())
            n += child->objectName() == QLatin1String("rollSegment");
        return n;
    }

private Q_SLOTS:
    void init()
    {
        m_view = std::make_unique<QmlViewHarness>(QSize(200, 100));
        QVERIFY(QTest::qWaitForWindowExposed(m_view->window()));
    }

    void cleanup()
    {
        m_view.reset();
    }

    void segments_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<Segments>("segments");
        QTest::newRow("one digit") << "57%" << "58%"
                                   << Segments{{"5", "5", false}, {"7", "8", true}, {"%", "%", false}};
        QTest::newRow("gains a digit") << "9%" << "10%" << Segments{{"9", "10", true}, {"%", "%", false}};
        QTest::newRow("loses a digit between words")
            << "in 10m" << "in 9m" << Segments{{"in ", "in ", false}, {"10", "9", true}, {"m", "m", false}};
        QTest::newRow("unchanged character inside")
            << "12:59" << "13:00"
            << Segments{{"1", "1", false}, {"2", "3", true}, {":", ":", false}, {"59", "00", true}};
        QTest::newRow("negative to positive") << "-1°C" << "0°C" << Segments{{"-1", "0", true}, {"°C", "°C", false}};
        QTest::newRow("repeated characters") << "11" << "111" << Segments{{"11", "11", false}, {"", "1", true}};
        QTest::newRow("same") << "22°C" << "22°C" << Segments{{"22°C", "22°C", false}};
        QTest::newRow("from nothing") << "" << "5" << Segments{{"", "5", true}};
        QTest::newRow("both empty") << "" << "" << Segments{};
    }

    void segments()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(Segments, segments);
        const Segments got = NumericTextRoll::segments(from, to);
        QCOMPARE(got, segments);
        QString joined;
        for (const Segment &s : got)
            joined += s.to;
        QCOMPARE(joined, to);
    }

    // A roll keeps to the line its characters' ink takes: a figure's digits from their tops to
    // their baseline, inside the font's line and clear of the room it keeps below the baseline
    // for descenders; a text with a descender down to it; a text without ink the whole line.
    void rollBandIsTheCharactersOwnLine()
    {
        QFont font;
        font.setPixelSize(33);
        font.setBold(true);
        const QFontMetricsF metrics(font);
        const auto digits = NumericTextRoll::rollBand(font, QStringLiteral("23:30"), QStringLiteral("23:29"));
        QVERIFY2(digits.top > -metrics.ascent() && digits.bottom < metrics.descent(),
                 qPrintable(QStringLiteral("%1 to %2").arg(digits.top).arg(digits.bottom)));
        QVERIFY(digits.bottom <= NumericTextRoll::kBandMargin + 1);
        QVERIFY(-digits.top >= metrics.tightBoundingRect(QStringLiteral("8")).height());

        const auto letters = NumericTextRoll::rollBand(font, QStringLiteral("in 9m"), QStringLiteral("Ongoing"));
        QVERIFY(letters.bottom >= metrics.tightBoundingRect(QStringLiteral("g")).bottom());
        QVERIFY(letters.top <= digits.top + 1);

        const auto blank = NumericTextRoll::rollBand(font, QString(), QStringLiteral(" "));
        QCOMPARE(blank.top, -metrics.ascent());
        QCOMPARE(blank.bottom, metrics.descent());
    }

    // A change while shown rolls and then settles back to a plain text; the first value, an
    // unchanged value, a hidden text and a text that is not animated never start a roll.
    void rollsOnlyOnAShownChange()
    {
        QQuickItem *text = load("NumericText { text: \"57%\"; color: \"white\"; font.pixelSize: 13 }\n");
        QVERIFY(text);
        QCOMPARE(text->property("rollCount").toInt(), 0);
        QVERIFY(text->implicitWidth() > 0);
        QVERIFY(text->implicitHeight() > 0);

        text->setProperty("text", QStringLiteral("57%"));
        QCOMPARE(text->property("rollCount").toInt(), 0);

        text->setProperty("text", QStringLiteral("58%"));
        QCOMPARE(text->property("rollCount").toInt(), 1);
        QVERIFY(text->property("rolling").toBool());
        QCOMPARE(segmentsShown(text), 3);
        QTRY_VERIFY(!text->property("rolling").toBool());
        // Settled, it is a plain text again.
        QCOMPARE(segmentsShown(text), 0);

        text->setVisible(false);
        text->setProperty("text", QStringLiteral("59%"));
        QCOMPARE(text->property("rollCount").toInt(), 1);
        text->setVisible(true);

        text->setProperty("animated", false);
        text->setProperty("text", QStringLiteral("60%"));
        QCOMPARE(text->property("rollCount").toInt(), 1);
        QVERIFY(!text->property("rolling").toBool());
    }

    // What the figure shows now: the plain text, or the rolling characters' new texts.
    static QString shown(QQuickItem *text)
    {
        if (!text->property("rolling").toBool())
            return text->property("text").toString();
        auto *row = text->findChild<QQuickItem *>(QStringLiteral("numericRoll"));
        if (!row->isVisible())
            return QString();
        QString joined;
        for (QQuickItem *segment : row->childItems()) {
            if (segment->objectName() == QLatin1String("rollSegment"))
                joined += segment->property("modelData").toMap().value(QStringLiteral("to")).toString();
        }
        return joined;
    }

    // Values arriving faster than a roll settles (a clock ticking, a scrubber dragged): each
    // one shows at once, rolling only what changed, and the figure never goes blank.
    void newValueDuringARollNeverBlanks()
    {
        QQuickItem *text = load("NumericText { text: \"1:05\"; color: \"white\"; font.pixelSize: 10;"
                                " spring: ({ response: 0.3, dampingFraction: 0.85 }) }\n");
        QVERIFY(text);
        const QStringList values{"1:06", "1:07", "1:17", "0:59", "1:00", "2:31"};
        for (const QString &value : values) {
            text->setProperty("text", value);
            QCOMPARE(shown(text), value);
            QTest::qWait(40);
            QCOMPARE(shown(text), value);
        }
        QCOMPARE(text->property("rollCount").toInt(), values.size());
        // "1:00" to "2:31": the colon stays put, the digits roll.
        QCOMPARE(segmentsShown(text), 3);
        QTRY_VERIFY(!text->property("rolling").toBool());
        QCOMPARE(shown(text), QStringLiteral("2:31"));
    }

    // Text-like use: alignment, eliding and shrinking reach the text it draws.
    void behavesLikeAText()
    {
        QQuickItem *text = load("NumericText { width: 30; text: \"1h 45m left\"; font.pixelSize: 11;"
                                " fontSizeMode: Text.HorizontalFit; minimumPixelSize: 9;"
                                " elide: Text.ElideRight; countsDown: true }\n");
        QVERIFY(text);
        QTRY_COMPARE(text->property("fontInfo").value<QJSValue>().property(QStringLiteral("pixelSize")).toInt(), 9);
        QVERIFY(text->property("truncated").toBool());
        // A text cut short does not roll: the characters it would roll are not all shown.
        text->setProperty("text", QStringLiteral("1h 44m left"));
        QCOMPARE(text->property("rollCount").toInt(), 0);
    }
};

QTEST_MAIN(TestNumericText)
#include "tst_numerictext.moc"
