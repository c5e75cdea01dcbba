/*
 * Checks the command line in two ways. parse turns an argument list into a request (run, help,
 * version or invalid), an action name and a problem text, driven by a table of accepted, rejected
 * and toolkit-owned arguments. The built program, started as a child process with no display and
 * an unreachable session bus, must answer help, version and mistakes on the right stream with the
 * right exit status.
 */
#include "App/CommandLine.h"

#include <QProcess>
#include <QTest>

namespace {

using Request = CommandLine::Request;

} // namespace

// Registers Request with the meta-type system, so addColumn and QFETCH can carry it in the data
// tables.
Q_DECLARE_METATYPE(CommandLine::Request)

class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Request>("request");
        QTest::addColumn<QString>("action");
        // The first element is the program's name and is never parsed, which is why a lone "vorel"
        // runs while a stray "settings" is invalid.
        QTest::newRow("none") << QStringList{"vorel"} << Request::run << "";
        QTest::newRow("joined") << QStringList{"vorel", "--action=settings"} << Request::run << "settings";
        QTest::newRow("separate") << QStringList{"vorel", "--action", "quit"} << Request::run << "quit";
        // With repeated --action options, the last one wins.
        QTest::newRow("the last one counts")
            << QStringList{"vorel", "--action=quit", "--action=feedback"} << Request::run << "feedback";
        QTest::newRow("help") << QStringList{"vorel", "--help"} << Request::help << "";
        QTest::newRow("short help") << QStringList{"vorel", "-h"} << Request::help << "";
        // Help overrides an earlier action and leaves the action empty.
        QTest::newRow("help after an action") << QStringList{"vorel", "--action=settings", "--help"} << Request::help << "";
        QTest::newRow("version") << QStringList{"vorel", "--version"} << Request::version << "";
        // -platform takes "xcb" as its value, so the --version after it is still read as ours.
        QTest::newRow("version after Qt's own") << QStringList{"vorel", "-platform", "xcb", "--version"}
                                               << Request::version << "";
        // The first thing not understood decides: it is never read past.
        QTest::newRow("unknown before help") << QStringList{"vorel", "--bogus", "--help"} << Request::invalid << "";
        QTest::newRow("unknown option") << QStringList{"vorel", "--bogus"} << Request::invalid << "";
        QTest::newRow("unknown short option") << QStringList{"vorel", "-x"} << Request::invalid << "";
        QTest::newRow("a stray word") << QStringList{"vorel", "settings"} << Request::invalid << "";
        QTest::newRow("a lone dash") << QStringList{"vorel", "-"} << Request::invalid << "";
        // Only known action names pass; shell-like text, a path or an empty value makes the
        // request invalid.
        QTest::newRow("unknown action") << QStringList{"vorel", "--action=rm -rf ~"} << Request::invalid << "";
        QTest::newRow("empty action") << QStringList{"vorel", "--action="} << Request::invalid << "";
        QTest::newRow("dangling") << QStringList{"vorel", "--action"} << Request::invalid << "";
        QTest::newRow("a path is not an action") << QStringList{"vorel", "--action=/bin/sh"} << Request::invalid << "";
        // One bad action makes the whole line invalid, even after a good one.
        QTest::newRow("an unknown one after a good one")
            << QStringList{"vorel", "--action=quit", "--action", "nope"} << Request::invalid << "";
        // The application object's own arguments are its business, also written with two
        // dashes, and their values are not read as ours.
        QTest::newRow("Qt's own") << QStringList{"vorel", "-platform", "xcb"} << Request::run << "";
        QTest::newRow("Qt's own, two dashes") << QStringList{"vorel", "--display", ":1", "-reverse"} << Request::run << "";
        // -session and its value are skipped, and the --action after them is still read.
        QTest::newRow("the session manager's restart")
            << QStringList{"vorel", "-session", "10abc", "--action=settings"} << Request::run << "settings";
        QTest::newRow("a joined value") << QStringList{"vorel", "-qmljsdebugger=port:1234"} << Request::run << "";
        // -title takes the next argument as its value, so this "--help" is a title, not a request
        // for help.
        QTest::newRow("a value that looks like ours") << QStringList{"vorel", "-title", "--help"} << Request::run << "";
        // A toolkit option that needs a value and has none is invalid.
        QTest::newRow("Qt's own without its value") << QStringList{"vorel", "-platform"} << Request::invalid << "";
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Request, request);
        QFETCH(QString, action);
        const CommandLine line = CommandLine::parse(arguments);
        QCOMPARE(line.request, request);
        QCOMPARE(line.action, action);
        // The problem text is present exactly when the request is invalid.
        QCOMPARE(line.problem.isEmpty(), request != Request::invalid);
    }

    // The program itself, run as a person types it: help and version on standard output with
    // status 0, a mistake named on standard error with the usage and status 2. None of them
    // needs a display or a session bus, and none reaches a running island.
    void theProgramAnswersOnTheRightStream_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("standardOutput");
        QTest::addColumn<QString>("standardError");
        const QString usage = CommandLine::usage();
        QTest::newRow("help") << QStringList{"--help"} << 0 << usage << "";
        // The expected version line is joined with the build's VOREL_VERSION macro at compile
        // time.
        QTest::newRow("version") << QStringList{"--version"} << 0 << "Vorel " VOREL_VERSION "\n" << "";
        // A mistake names the bad argument and is followed by the full usage, on standard error
        // only.
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << ""
                                        << "vorel: unknown option '--bogus'\n" + usage;
        QTest::newRow("unknown action") << QStringList{"--action=nope"} << 2 << ""
                                        << "vorel: unknown action 'nope'\n" + usage;
    }

    void theProgramAnswersOnTheRightStream()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, standardOutput);
        QFETCH(QString, standardError);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Were the arguments not answered at once, the launch would look for a display and
        // a bus: there are none.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // The session bus address points at a socket that does not exist, so no connection can
        // reach a real session.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        // xcb is forced while DISPLAY is unset, so no display can be found.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VOREL_PROGRAM), arguments);
        // Waits up to 30 s, and the exit must be normal before the streams and status are
        // compared.
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()), standardOutput);
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()), standardError);
        QCOMPARE(program.exitCode(), status);
    }
};

// No application object is made here: parse needs none, and the program under test runs in its own
// process.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
