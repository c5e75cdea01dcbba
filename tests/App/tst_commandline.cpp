#include "App/ApplicationActions.h"
#include "App/CommandLine.h"

#include <QTest>

class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("action");
        QTest::newRow("none") << QStringList{"vorel"} << true << "";
        QTest::newRow("joined") << QStringList{"vorel", "--action=settings"} << true << "settings";
        QTest::newRow("separate") << QStringList{"vorel", "--action", "quit"} << true << "quit";
        QTest::newRow("the last one counts") << QStringList{"vorel", "--action=quit", "--action=feedback"} << true << "feedback";
        QTest::newRow("help") << QStringList{"vorel", "--help"} << false << "";
        QTest::newRow("short help") << QStringList{"vorel", "-h"} << false << "";
        QTest::newRow("help after an action") << QStringList{"vorel", "--action=settings", "--help"} << false << "";
        QTest::newRow("unknown") << QStringList{"vorel", "--action=rm -rf ~"} << false << "";
        QTest::newRow("empty") << QStringList{"vorel", "--action="} << false << "";
        QTest::newRow("dangling") << QStringList{"vorel", "--action"} << false << "";
        QTest::newRow("a path is not an action") << QStringList{"vorel", "--action=/bin/sh"} << false << "";
        QTest::newRow("an unknown one after a good one") << QStringList{"vorel", "--action=quit", "--action", "nope"} << false << "";
        // The application object's own arguments are its business.
        QTest::newRow("Qt's own") << QStringList{"vorel", "-platform", "xcb"} << true << "";
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, valid);
        QFETCH(QString, action);
        const CommandLine line = CommandLine::parse(arguments);
        QCOMPARE(line.valid, valid);
        QCOMPARE(line.action, action);
    }

    // One line that names every action the desktop entry offers.
    void usageIsOneLineNamingEveryAction()
    {
        const QString usage = CommandLine::usage();
        QVERIFY(usage.startsWith(QStringLiteral("Usage: vorel ")));
        QVERIFY(!usage.contains(QLatin1Char('\n')));
        for (const ApplicationActions::Action &a : ApplicationActions::all())
            QVERIFY2(usage.contains(a.name), qPrintable(a.name));
        QVERIFY(CommandLine::kUsageExitStatus != 0);
    }
};

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
