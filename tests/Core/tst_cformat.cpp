/*
 * Checks that cFormat renders a printf-style format with one double the way the C library rounds
 * it, with ties to even and binary values taken exactly. It also checks that a process locale with
 * a decimal comma does not change its output.
 */
#include "Core/CFormat.h"

#include <QTest>
#include <clocale>

class TestCFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundsAsTheCLibraryDoes_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Halfway cases go to the even neighbour: 2.5 gives 2, 1.5 gives 2, 0.5 gives 0.
        QTest::newRow("2.5 to even") << "%.0f" << 2.5 << "2";
        QTest::newRow("1.5 to even") << "%.0f" << 1.5 << "2";
        QTest::newRow("0.5 to even") << "%.0f" << 0.5 << "0";
        QTest::newRow("above half") << "%.0f" << 2.5000001 << "3";
        QTest::newRow("0.25 is exact") << "%.1f" << 0.25 << "0.2";
        // 0.35 is stored as slightly less than 0.35, so it rounds down to 0.3, while 0.25 is an
        // exact tie and goes to the even 0.2.
        QTest::newRow("0.35 is below") << "%.1f" << 0.35 << "0.3";
        // 5000000 / 1048576 is about 4.768, which rounds up to 4.8 at one place.
        QTest::newRow("4.77") << "%.1f" << 5000000.0 / 1048576.0 << "4.8";
        QTest::newRow("negative") << "%.1f" << -7.25 << "-7.2";
        QTest::newRow("with text") << "%.0f KB/s" << 1023.5 << "1024 KB/s";
        QTest::newRow("huge") << "%.1f" << 1e20 << "100000000000000000000.0";
    }

    void roundsAsTheCLibraryDoes()
    {
        QFETCH(QString, format);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(cFormat(format.toLatin1().constData(), value), text);
    }

    // Qt applications take the user's locale for the C library at start; a German one writes
    // a comma in printf. The figures keep their point.
    void ignoresTheProcessLocale()
    {
        const char *set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
        if (!set)
            set = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
        if (!set)
            QSKIP("no locale with a decimal comma is installed");
        // The direct snprintf proves the comma locale really took effect before cFormat is
        // compared against it.
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
        QCOMPARE(QByteArray(buffer), QByteArray("1,5"));
        QCOMPARE(cFormat("%.1f", 1.5), QStringLiteral("1.5"));
        // The C locale is set back so later tests in the process see a point again.
        std::setlocale(LC_NUMERIC, "C");
    }
};

QTEST_GUILESS_MAIN(TestCFormat)
#include "tst_cformat.moc"
