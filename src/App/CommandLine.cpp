/*
 * Reads the arguments left to right into a CommandLine. Help or version ends the reading at once,
 * and --action takes a name checked against ApplicationActions. The options the application object
 * handles are stepped over, and anything else makes the whole line invalid. answer then turns the
 * result into text on the right stream and an exit status.
 */
#include "App/CommandLine.h"

#include "App/ApplicationActions.h"

namespace {

// The options the application object and its X11 platform take for themselves, by name
// without dashes (each also written with two): those followed by a value, those written
// "-name=value", and the switches.
const QStringList kQtOptionsWithValue{
    QStringLiteral("platform"),   QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),     QStringLiteral("qwindowgeometry"),    QStringLiteral("geometry"),
    QStringLiteral("qwindowicon"), QStringLiteral("icon"),              QStringLiteral("qwindowtitle"),
    QStringLiteral("title"),      QStringLiteral("session"),            QStringLiteral("display"),
    QStringLiteral("name"),       QStringLiteral("visual"),             QStringLiteral("style"),
    QStringLiteral("stylesheet")};
// Only these are accepted as "-name=value". A value-taking option outside this list written with
// '=' is an unknown option: "-display=:1" gives name "display=:1", and its part before '=' is not
// listed here.
const QStringList kQtOptionsJoined{QStringLiteral("qmljsdebugger"), QStringLiteral("style"),
                                   QStringLiteral("stylesheet")};
const QStringList kQtSwitches{QStringLiteral("reverse"), QStringLiteral("nograb"), QStringLiteral("dograb"),
                              QStringLiteral("widgetcount"), QStringLiteral("testability")};

// The option's name without its one or two leading dashes, or empty for a word that is not
// an option.
QString qtOptionName(const QString &argument)
{
    // "--" or "-" alone gives an empty name, which the parser reports as an unexpected argument.
    if (argument.startsWith(QLatin1String("--")))
        return argument.mid(2);
    if (argument.startsWith(QLatin1Char('-')))
        return argument.mid(1);
    return {};
}

CommandLine invalidLine(const QString &problem)
{
    CommandLine line;
    line.request = CommandLine::Request::invalid;
    line.problem = problem;
    return line;
}

} // namespace

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine line;
    // Empty when the name is one of the actions, else what is wrong with it.
    const auto actionProblem = [](const QString &name) {
        if (name.isEmpty())
            return QStringLiteral("vorel: --action needs the name of an action");
        if (ApplicationActions::menuActionFor(name).isEmpty())
            return QStringLiteral("vorel: unknown action '%1'").arg(name);
        return QString();
    };
    // Starts at 1 to skip the program name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        // Help and version win over whatever follows, which is never read: "--help --bogus" prints
        // the help. A mistake before them has already returned invalid, and an earlier --action is
        // dropped.
        if (a == QLatin1String("--help") || a == QLatin1String("-h") || a == QLatin1String("-help")) {
            line.request = Request::help;
            line.action.clear();
            return line;
        }
        if (a == QLatin1String("--version")) {
            line.request = Request::version;
            line.action.clear();
            return line;
        }
        if (a.startsWith(QLatin1String("--action=")) || a == QLatin1String("--action")) {
            // "--action quit" takes and consumes the next word, while "--action" as the last word
            // gives an empty name. For "--action=quit", mid(9) drops the nine characters of
            // "--action=".
            const QString name = a == QLatin1String("--action")
                ? (i + 1 < arguments.size() ? arguments.at(++i) : QString())
                : a.mid(9);
            if (const QString problem = actionProblem(name); !problem.isEmpty())
                return invalidLine(problem);
            // A later --action replaces an earlier one.
            line.action = name;
            continue;
        }
        const QString name = qtOptionName(a);
        if (kQtSwitches.contains(name))
            continue;
        // A value-taking option as the last word has nothing to skip. It falls through and ends as
        // an unknown option, for example "-platform" alone.
        if (kQtOptionsWithValue.contains(name) && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        // `equals > 0` keeps a name that starts with '=' from being looked up by an empty prefix.
        if (equals > 0 && kQtOptionsJoined.contains(name.left(equals)))
            continue;
        // Only a word without a leading dash has an empty name here.
        if (name.isEmpty())
            return invalidLine(QStringLiteral("vorel: unexpected argument '%1'").arg(a));
        return invalidLine(QStringLiteral("vorel: unknown option '%1'").arg(a));
    }
    // Every argument was understood: the request is run, with the action possibly set.
    return line;
}

QString CommandLine::usage()
{
    // Names come from the table, so the usage lists exactly the actions --action accepts.
    QStringList names;
    for (const ApplicationActions::Action &a : ApplicationActions::all())
        names << a.name;
    return QStringLiteral("Usage: vorel [--action=<action>]\n"
                          "Shows the island at the top of the screen; a second launch hands over to the\n"
                          "running one.\n\n"
                          "  --action=<action>  run an action of the status menu in the running island (or\n"
                          "                     in this one once it has started), one of:\n"
                          "                     ")
        + names.join(QStringLiteral(", "))
        + QStringLiteral("\n"
                         "  --help             show this help and exit\n"
                         "  --version          show the version and exit\n");
}

QString CommandLine::versionLine()
{
    return QStringLiteral("Vorel ") + QStringLiteral(VOREL_VERSION);
}

int CommandLine::answer(QString *standardOutput, QString *standardError) const
{
    // The output pointers are dereferenced only for help, version and invalid, and run touches
    // neither.
    switch (request) {
    case Request::run:
        return -1;
    case Request::help:
        *standardOutput += usage();
        return 0;
    case Request::version:
        *standardOutput += versionLine() + QLatin1Char('\n');
        return 0;
    case Request::invalid:
        *standardError += problem + QLatin1Char('\n') + usage();
        return kUsageExitStatus;
    }
    // Reached only for a value outside the four enumerators.
    return -1;
}
