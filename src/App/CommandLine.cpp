#include "App/CommandLine.h"

#include "App/ApplicationActions.h"

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine line;
    const auto named = [&line](const QString &name) {
        if (ApplicationActions::menuActionFor(name).isEmpty())
            line.valid = false;
        else
            line.action = name;
    };
    for (qsizetype i = 1; i < arguments.size() && line.valid; ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--help") || a == QLatin1String("-h") || a == QLatin1String("-help"))
            line.valid = false;
        else if (a.startsWith(QLatin1String("--action=")))
            named(a.mid(9));
        else if (a == QLatin1String("--action"))
            named(i + 1 < arguments.size() ? arguments.at(++i) : QString());
    }
    if (!line.valid)
        line.action.clear();
    return line;
}

QString CommandLine::usage()
{
    QStringList names;
    for (const ApplicationActions::Action &a : ApplicationActions::all())
        names << a.name;
    return QStringLiteral("Usage: vorel [--action=") + names.join(QLatin1Char('|')) + QLatin1Char(']');
}
