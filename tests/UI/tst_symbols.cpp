/*
 * Checks that every symbol name the app's sources use is in the symbol table, and that the table
 * agrees with the icon font. symbolUses scans every .cpp, .h and .qml file under the source tree
 * for string literals shaped like symbol names. It drops ids, hosts, file names, map keys and
 * compared values through notSymbols, looksLikeIdentifierOrHost and keyContext. catalogue parses
 * the installed font's SCSS variables into name-to-codepoint pairs, and the codepoint test is
 * skipped when that file is missing.
 */
#include "Activities/Activity.h"
#include "UI/Symbols.h"

#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Strings in the sources that are shaped like symbol names but are none.
QSet<QString> notSymbols()
{
    // Activity ids are lower-case words that fit the symbol pattern, so they are excluded by
    // value.
    return {QStringLiteral("symbol"), QStringLiteral("icon"), QStringLiteral("glyph"),
            ActivityIds::nowPlaying, ActivityIds::battery, ActivityIds::devices,
            ActivityIds::clipboard, ActivityIds::calendar, ActivityIds::focus,
            ActivityIds::weather, ActivityIds::systemStats,
            // focus phases, passed to the rule that gives a phase's symbol
            QStringLiteral("work"), QStringLiteral("shortBreak"), QStringLiteral("longBreak")};
}

// Reverse-DNS identifiers, host names and file names: shaped like symbol names, but no
// symbol name begins or ends like these.
bool looksLikeIdentifierOrHost(const QString &s)
{
    static const QSet<QString> heads{QStringLiteral("com"), QStringLiteral("org"),
                                     QStringLiteral("net"), QStringLiteral("io")};
    static const QSet<QString> tails{
        QStringLiteral("com"), QStringLiteral("org"), QStringLiteral("net"),
        QStringLiteral("io"), QStringLiteral("us"), QStringLiteral("tv"), QStringLiteral("fm"),
        QStringLiteral("co"), QStringLiteral("app"), QStringLiteral("me"), QStringLiteral("ics"),
        QStringLiteral("json"), QStringLiteral("png"), QStringLiteral("log"),
        QStringLiteral("ttf"), QStringLiteral("desktop"), QStringLiteral("ini"),
        QStringLiteral("conf"), QStringLiteral("txt"), QStringLiteral("wav"),
        QStringLiteral("oga"), QStringLiteral("ogg"), QStringLiteral("html")};
    // Only the first and last dot-separated parts are tested: "com.foo.bar" is excluded by its
    // head and "config.ini" by its tail.
    const QStringList parts = s.split(u'.');
    return heads.contains(parts.first()) || tails.contains(parts.last());
}

// One symbol-shaped literal and where it was found, as path:line for the failure message.
struct Use {
    QString name;
    QString where;
};

// Every string literal of the source tree that names a symbol: every dotted lower-case
// literal that is no id, host or file name, and every lower-case literal on a line that
// hands a symbol over (an icon, symbol or glyph field, a SymbolIcon's name, the first
// argument of TransientNotification::make).
QList<Use> symbolUses()
{
    // Matches a double-quoted literal with no backslash, quote or newline inside; capture 1 is its
    // content.
    static const QRegularExpression literal(QStringLiteral(R"("([^"\\\n]*)\")"));
    // A lower-case start, then lower-case letters and digits in optional dot-separated parts:
    // bolt.fill matches, while Bolt and bolt-fill do not.
    static const QRegularExpression symbolShaped(QStringLiteral(R"(^[a-z][a-z0-9]*(\.[a-z0-9]+)*$)"));
    // Whole words only: objectName: does not match, because \b needs a word boundary before name.
    static const QRegularExpression symbolLine(
        QStringLiteral(R"(\b(icon|symbol|glyph)\b|\bname\s*:)"),
        QRegularExpression::CaseInsensitiveOption);
    // A literal right after one of these is a map key or a property name, or is compared
    // with something: not a symbol handed over.
    static const QRegularExpression keyContext(QStringLiteral(
        R"(((\{|insert\(|value\(|contains\(|property\()(QStringLiteral\()?|={2,3}\s*(QLatin1String\()?)$)"));
    const QSet<QString> skip = notSymbols();
    QList<Use> uses;
    QDirIterator it(QStringLiteral(VOREL_TESTS_DIR "/../src"),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qml")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String("/UI/Symbols.cpp")))
            continue;  // the table itself also holds the font's own icon names
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (int n = 0; n < lines.size(); ++n) {
            const QString &line = lines[n];
            // Only whole-line comments are skipped; a comment trailing code is still scanned.
            if (line.trimmed().startsWith(QLatin1String("//")))
                continue;
            QString withoutLiterals = line;
            // Literals are blanked first, so a literal such as "icon" does not by itself mark the
            // line as handing over a symbol.
            withoutLiterals.replace(literal, QStringLiteral("\"\""));
            const bool handsOverSymbol = symbolLine.match(withoutLiterals).hasMatch()
                || line.contains(QLatin1String("::make(QStringLiteral("));
            auto matches = literal.globalMatch(line);
            while (matches.hasNext()) {
                const auto m = matches.next();
                const QString s = m.captured(1);
                if (!symbolShaped.match(s).hasMatch() || skip.contains(s))
                    continue;
                const bool dotted = s.contains(u'.');
                // Only undotted literals are dropped in a key context; dotted ones are filtered by
                // their head or tail alone.
                if (!dotted && keyContext.match(line.left(m.capturedStart())).hasMatch())
                    continue;
                // Dotted literals count on any line; undotted ones only on a line that hands over
                // a symbol.
                if ((dotted && !looksLikeIdentifierOrHost(s)) || (!dotted && handsOverSymbol))
                    uses.append({s, QStringLiteral("%1:%2").arg(path).arg(n + 1)});
            }
        }
    }
    return uses;
}

QHash<QString, char32_t> catalogue()
{
    QHash<QString, char32_t> codes;
    QFile file(QStringLiteral(
        "/usr/share/fonts-materialdesignicons-webfont/scss/_variables.scss"));
    // A missing or unreadable file gives an empty map, which the codepoint test takes as not
    // installed.
    if (!file.open(QIODevice::ReadOnly))
        return codes;
    static const QRegularExpression row(QStringLiteral(R"re("([a-z0-9-]+)":\s*([0-9A-Fa-f]+))re"));
    auto matches = row.globalMatch(QString::fromUtf8(file.readAll()));
    while (matches.hasNext()) {
        const auto m = matches.next();
        // The hex is read in base 16; a later duplicate name overwrites the earlier one.
        codes.insert(m.captured(1), char32_t(m.captured(2).toUInt(nullptr, 16)));
    }
    return codes;
}

} // namespace

class TestSymbols : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everySymbolTheCodeUsesIsMapped()
    {
        const QList<Use> uses = symbolUses();
        // A wrong source path finds no files, so requiring over twenty uses makes it fail instead
        // of passing with nothing checked.
        QVERIFY2(uses.size() > 20, "the scan found the sources");
        QStringList missing;
        for (const Use &u : uses) {
            if (!Symbols::contains(u.name))
                missing.append(u.name + QStringLiteral(" at ") + u.where);
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("not in the symbol table (UI/Symbols.cpp); if one is "
                                           "no symbol, list it in notSymbols() here:\n")
                            + missing.join(u'\n')));
    }

    void tableNamesAreUnique()
    {
        QSet<QString> seen;
        for (const Symbols::Entry &e : Symbols::entries()) {
            const QString name = QString::fromLatin1(e.name);
            QVERIFY2(!seen.contains(name), qPrintable(name));
            seen.insert(name);
        }
    }

    void codepointsAreTheNamedIconsOfTheFont()
    {
        const QHash<QString, char32_t> codes = catalogue();
        if (codes.isEmpty())
            QSKIP("the icon font's catalogue is not installed");
        for (const Symbols::Entry &e : Symbols::entries()) {
            const QString icon = QString::fromLatin1(e.iconName);
            QVERIFY2(codes.contains(icon), qPrintable(icon));
            QVERIFY2(codes.value(icon) == e.codepoint, qPrintable(QString::fromLatin1(e.name)));
        }
    }

    void fontLoadsAndDrawsEveryGlyph()
    {
        QVERIFY(Symbols::loadFont());
        QVERIFY(QFontDatabase::families().contains(Symbols::fontFamily()));
        // QRawFont reads the font file directly, so coverage is checked without going through font
        // matching.
        const QRawFont font(Symbols::fontPath(), 16);
        QVERIFY(font.isValid());
        for (const Symbols::Entry &e : Symbols::entries())
            QVERIFY2(font.supportsCharacter(uint(e.codepoint)), e.name);
    }

    void unknownNameDrawsNothing()
    {
        // A known name gives a glyph; an unknown or empty name gives a null QString.
        QVERIFY(!Symbols::glyph(QStringLiteral("bolt.fill")).isEmpty());
        QCOMPARE(Symbols::glyph(QStringLiteral("no.such.symbol")), QString());
        QCOMPARE(Symbols::glyph(QString()), QString());
    }
};

QTEST_MAIN(TestSymbols)
#include "tst_symbols.moc"
