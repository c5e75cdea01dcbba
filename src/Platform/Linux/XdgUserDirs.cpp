/*
 * Resolves the user's Pictures, Desktop and Downloads folders from user-dirs.dirs. location reads
 * the file through RegularFile::read with a size cap. parse turns each XDG_<NAME>_DIR line into a
 * name-to-path entry, using unquoted for the value, and nameOf picks the key for the folder asked
 * for. When the file can't be read or lacks that key, fallbackOf's folder under home is used.
 */
#include "Platform/Linux/XdgUserDirs.h"

#include "Platform/Linux/RegularFile.h"

#include <QDir>

namespace {

// This is the key between "XDG_" and "_DIR" in the file; note that it is DOWNLOAD without the s.
QString nameOf(XdgUserDirs::Folder folder)
{
    switch (folder) {
    case XdgUserDirs::Folder::pictures:
        return QStringLiteral("PICTURES");
    case XdgUserDirs::Folder::desktop:
        return QStringLiteral("DESKTOP");
    case XdgUserDirs::Folder::downloads:
        return QStringLiteral("DOWNLOAD");
    }
    return {};
}

QString fallbackOf(XdgUserDirs::Folder folder)
{
    switch (folder) {
    case XdgUserDirs::Folder::pictures:
        return QStringLiteral("Pictures");
    case XdgUserDirs::Folder::desktop:
        return QStringLiteral("Desktop");
    case XdgUserDirs::Folder::downloads:
        return QStringLiteral("Downloads");
    }
    return {};
}

// The value between double quotes, with the shell's backslash escapes undone; none when the
// quoting is broken.
std::optional<QString> unquoted(QStringView value)
{
    // Both an opening and a closing quote are required, so a lone " or an unquoted value is
    // rejected.
    if (value.size() < 2 || !value.startsWith(u'"') || !value.endsWith(u'"'))
        return std::nullopt;
    value = value.sliced(1, value.size() - 2);
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        QChar c = value[i];
        // A backslash makes the next character literal, so "a\"b" yields a"b; a backslash at the
        // very end has nothing to escape and breaks the quoting.
        if (c == u'\\') {
            if (++i >= value.size())
                return std::nullopt;
            c = value[i];
        } else if (c == u'"') {
            return std::nullopt;
        }
        out.append(c);
    }
    return out;
}

} // namespace

namespace XdgUserDirs {

QHash<QString, QString> parse(const QByteArray &content, const QString &home)
{
    QHash<QString, QString> entries;
    const QString text = QString::fromUtf8(content);
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        // Blank lines, comments and lines for other variables are skipped.
        if (line.isEmpty() || line.startsWith(u'#') || !line.startsWith(u"XDG_"))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // "XDG_" + a name of at least one letter + "_DIR".
        if (eq < 9 || !line.first(eq).endsWith(u"_DIR"))
            continue;
        // This slice cuts off "XDG_" and "_DIR": for XDG_PICTURES_DIR, eq is 16, so the slice
        // takes 8 characters from index 4, giving PICTURES.
        const QStringView name = line.sliced(4, eq - 4 - 4);
        const auto value = unquoted(line.sliced(eq + 1).trimmed());
        // A value holding a NUL character is dropped along with its line.
        if (name.isEmpty() || !value || value->contains(QChar(0)))
            continue;
        QString path;
        // Only "$HOME" alone or "$HOME/…" counts, so "$HOMEX" is left out; mid(5) keeps the rest,
        // so "$HOME/Pics" with home /home/u gives /home/u/Pics.
        if (*value == QLatin1String("$HOME") || value->startsWith(QLatin1String("$HOME/")))
            path = home + value->mid(5);
        else if (value->startsWith(QLatin1Char('/')))
            path = *value;
        else
            continue;
        // cleanPath folds ".", ".." and doubled slashes; a result that is not absolute, such as
        // one built on a relative home, is not stored.
        path = QDir::cleanPath(path);
        // A later line for the same name replaces an earlier one, because insert overwrites.
        if (QDir::isAbsolutePath(path))
            entries.insert(name.toString(), path);
    }
    return entries;
}

QString location(Folder folder, const QString &home, const QString &configHome)
{
    const auto content = RegularFile::read(configHome + QStringLiteral("/user-dirs.dirs"), kMaxFileBytes);
    if (content) {
        const QString path = parse(*content, home).value(nameOf(folder));
        if (!path.isEmpty())
            return path;
    }
    return QDir::cleanPath(home + QLatin1Char('/') + fallbackOf(folder));
}

QString location(Folder folder)
{
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset or relative XDG_CONFIG_HOME is ignored in favour of ~/.config, as the XDG base
    // directory rules ask.
    if (!QDir::isAbsolutePath(configHome))
        configHome = QDir::homePath() + QStringLiteral("/.config");
    return location(folder, QDir::homePath(), configHome);
}

} // namespace XdgUserDirs
