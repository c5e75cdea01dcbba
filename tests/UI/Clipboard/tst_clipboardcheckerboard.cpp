#include "UI/Clipboard/CheckerBoard.h"

#include <QImage>
#include <QPainter>
#include <QTest>

class TestClipboardCheckerBoard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cells_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QSize>("cells");
        QTest::newRow("badge") << QSizeF(26, 26) << QSize(5, 5);
        QTest::newRow("exact") << QSizeF(30, 10) << QSize(6, 2);
        QTest::newRow("smaller than a cell") << QSizeF(4, 4) << QSize(0, 0);
        QTest::newRow("nonsense") << QSizeF(-5, qQNaN()) << QSize(0, 0);
    }

    void cells()
    {
        QFETCH(QSizeF, size);
        QTEST(CheckerBoard::cells(size), "cells");
    }

    // In a 26-point badge: 5 × 5 cells, the top-left one dark, and a 1-point white strip at
    // the right and bottom edges.
    void drawsWholeCellsOnly()
    {
        QImage image(26, 26, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            CheckerBoard::draw(painter, QSizeF(26, 26), 0);
        }
        const auto grey = [&](int x, int y) { return qGray(image.pixel(x, y)); };
        const int light = grey(7, 2);
        const int dark = grey(2, 2);
        QVERIFY(dark < light);
        QCOMPARE(grey(12, 2), dark);   // column 2, row 0
        QCOMPARE(grey(7, 7), dark);    // column 1, row 1
        QCOMPARE(grey(25, 2), light);  // the strip at the right
        QCOMPARE(grey(2, 25), light);  // the strip at the bottom
        QCOMPARE(grey(22, 22), dark);  // column 4, row 4
        // White at 85 % over nothing.
        QCOMPARE(qAlpha(image.pixel(25, 25)), qRound(0.85 * 255));
    }
};

QTEST_GUILESS_MAIN(TestClipboardCheckerBoard)
#include "tst_clipboardcheckerboard.moc"
