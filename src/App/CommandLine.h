#pragma once

#include <QString>
#include <QStringList>

// What a launch asks for on its command line: nothing (run, or hand over to the running
// island), one of the application's actions ("--action=settings" or "--action settings", as
// the desktop entry's actions launch us), or something this program does not do: "--help",
// an action it does not have, "--action" with no name. The last kind is answered with the
// usage line and a failing exit status, before anything else happens, so a mistyped command
// never opens a window in the running island. Arguments of Qt's own ("-platform xcb") are
// left to the application object.
struct CommandLine {
    bool valid = true;
    QString action;  // an application action name; empty for none

    // arguments[0] is the program.
    static CommandLine parse(const QStringList &arguments);
    // One line, without its line break.
    static QString usage();
    // The exit status of a launch whose command line is not valid.
    static constexpr int kUsageExitStatus = 2;
};
