#pragma once

#include <QString>
#include <QStringList>

// What a launch asks for on its command line, read before anything else starts: to run (or
// hand over to the running island), to run one of the application's actions
// ("--action=settings" or "--action settings", as the desktop entry's actions launch us), to
// be told the usage or the version, or something this program does not know. An unknown
// option, a stray word, an action it does not have and "--action" without a name are
// answered with the usage on standard error and exit status 2, so a mistyped command never
// reaches the running island (which would open its settings). The options the application
// object takes for itself ("-platform xcb", "-display :1", "-session <id>" from the session
// manager) are left to it.
struct CommandLine {
    enum class Request {
        run,      // start, or hand `action` (when set) to the running island
        help,     // print the usage on standard output, exit 0
        version,  // print the name and version on standard output, exit 0
        invalid,  // print `problem` and the usage on standard error, exit 2
    };

    Request request = Request::run;
    QString action;   // an application action name when request is run; empty for none
    QString problem;  // what was not understood, one line, when request is invalid

    // arguments[0] is the program.
    static CommandLine parse(const QStringList &arguments);

    // The usage: its first line starts "Usage: vorel", then one line per option; ends with a
    // line break.
    static QString usage();
    // "Vorel <version>", without a line break.
    static QString versionLine();

    // Writes what a help, version or invalid request prints to the stream it belongs on and
    // returns the exit status; for run, writes nothing and returns -1.
    int answer(QString *standardOutput, QString *standardError) const;

    static constexpr int kUsageExitStatus = 2;
};
