#include "Services/Clipboard/ClipboardDetector.h"

#include <QTest>
#include <clocale>

using namespace ClipboardDetector;

namespace {
const QString kNone = QStringLiteral("<none>");
}

class TestClipboardDetector : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void classifies_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        const auto row = [](const char *name, const QString &text, const char *kind, const QString &title,
                            const QString &subtitle) {
            QTest::newRow(name) << text << QString(kind) << title << subtitle;
        };
        // Colours.
        row("hash three letters", "#abc", "color", "#AABBCC", "rgb(170, 187, 204)");
        row("three letters bare", "abc", "text", "abc", kNone);
        row("six digits with a letter", "FF8800", "color", "#FF8800", "rgb(255, 136, 0)");
        row("0x four digits", "0x1234", "color", "#11223344", "rgba(17, 34, 51, 0.27)");
        row("hash four decimal digits", "#1234", "color", "#11223344", "rgba(17, 34, 51, 0.27)");
        row("eight digits keep alpha", "#FF880080", "color", "#FF880080", "rgba(255, 136, 0, 0.50)");
        row("rgb bytes", "rgb(255, 128, 0)", "color", "#FF8000", "rgb(255, 128, 0)");
        row("rgb fractions", "rgb(1.0, 0.5, 0)", "color", "#FF8000", "rgb(255, 128, 0)");
        row("rgb percentages", "rgb(100%, 50%, 0%)", "color", "#FF8000", "rgb(255, 128, 0)");
        row("rgb percent red", "rgb(100%,0%,0%)", "color", "#FF0000", "rgb(255, 0, 0)");
        row("rgba slash alpha", "rgba(255 0 0 / 50%)", "color", "#FF0000", "rgba(255, 0, 0, 0.50)");
        row("hsl green", "hsl(120, 100%, 50%)", "color", "#00FF00", "rgb(0, 255, 0)");
        row("hsl white half", "hsla(0, 0%, 100%, 0.5)", "color", "#FFFFFF", "rgba(255, 255, 255, 0.50)");
        row("hsl bare numbers", "hsl(240, 100, 50)", "color", "#0000FF", "rgb(0, 0, 255)");
        row("hsl negative hue", "hsl(-120, 100%, 50%)", "color", "#FF0000", "rgb(255, 0, 0)");
        row("upper-case function", "RGB(0,0,255)", "color", "#0000FF", "rgb(0, 0, 255)");
        row("longer than 32", "rgb(255,      128,        0      )", "text",
            "rgb(255, 128, 0 )", kNone);
        row("unknown function", "cmyk(0, 0, 0)", "text", "cmyk(0, 0, 0)", kNone);
        row("two components", "rgb(1, 2)", "text", "rgb(1, 2)", kNone);
        // Components the C library reads but no colour has: none, or clamped into range.
        row("nan", "rgb(nan, 0, 0)", "text", "rgb(nan, 0, 0)", kNone);
        row("inf hue", "hsl(inf, 50%, 50%)", "text", "hsl(inf, 50%, 50%)", kNone);
        row("infinite lightness", "hsl(0, 1e308, 1e308)", "text", "hsl(0, 1e308, 1e308)", kNone);
        row("huge negative red", "rgb(-1e300, 0, 0)", "color", "#000000", "rgb(0, 0, 0)");
        row("huge red", "rgb(1e300, 0, 0)", "color", "#FF0000", "rgb(255, 0, 0)");
        row("hex float", "rgb(0x1p7, 0, 0)", "color", "#800000", "rgb(128, 0, 0)");
        row("trailing junk", "rgb(12px, 0, 0)", "text", "rgb(12px, 0, 0)", kNone);
        // One-time codes.
        row("six digits", "123456", "otp", "123456", "One-time code");
        row("grouped by space", "123 456", "otp", "123456", "One-time code");
        row("grouped by hyphen", "123-456", "otp", "123456", "One-time code");
        row("arabic-indic digits", "\u0661\u0662\u0663\u0664", "otp", "\u0661\u0662\u0663\u0664", "One-time code");
        row("ten digits", "1234567890", "text", "1234567890", kNone);
        row("three digits", "123", "text", "123", kNone);
        // Links.
        row("www with path", "www.example.com/a/b", "link", "example.com", "/a/b");
        row("root path", "https://example.com/", "link", "example.com", "https://example.com/");
        row("no path", "http://Example.org", "link", "Example.org", "http://Example.org");
        row("query not path", "https://www.shop.example.co.uk/item?id=3", "link", "shop.example.co.uk", "/item");
        row("port and user", "https://al@host.example:8080/x", "link", "host.example", "/x");
        row("idn as typed", "https://b\u00fccher.de/", "link", "b\u00fccher.de", "https://b\u00fccher.de/");
        // The path as an address carries it: letters beyond ASCII and blanks percent-encoded,
        // escapes already there and the path's own punctuation kept.
        row("path beyond ascii", "https://example.com/caf\u00e9", "link", "example.com", "/caf%C3%A9");
        row("path already encoded", "https://example.com/caf%C3%A9", "link", "example.com", "/caf%C3%A9");
        row("path punctuation", "https://example.com/a-b_c.d~e/f;g=h,i@j:k!l$m&n'o(p)q*r+s", "link",
            "example.com", "/a-b_c.d~e/f;g=h,i@j:k!l$m&n'o(p)q*r+s");
        row("ftp", "ftp://example.com/file", "text", "ftp://example.com/file", kNone);
        row("bare host", "http://localhost:8080", "text", "http://localhost:8080", kNone);
        // E-mail.
        row("email", "a@example.io", "email", "a@example.io", "Email address");
        row("one-letter ending", "a@example.i", "text", "a@example.i", kNone);
        row("nothing before at", "@example.io", "text", "@example.io", kNone);
        row("dot domain", "a@.example.io", "text", "a@.example.io", kNone);
        row("two ats", "a@b@example.io", "text", "a@b@example.io", kNone);
        // A mail link's query, fragment or header fields make it no address: opening it would
        // hand them to the mail program (attach=, bcc=, body=).
        row("query", "a@b.co?attach=~/.ssh/id_rsa", "text", "a@b.co?attach=~/.ssh/id_rsa", kNone);
        row("header field", "a@b.co&bcc=c@d.co", "text", "a@b.co&bcc=c@d.co", kNone);
        row("fragment", "a@b.co#x", "text", "a@b.co#x", kNone);
        row("query in the name", "a?body=x@b.co", "text", "a?body=x@b.co", kNone);
        // The domain is a host name and nothing else: whatever else it holds would reach the
        // mail program as part of the address.
        row("parameters in the domain", "a@b.co;attach=/etc/passwd", "text", "a@b.co;attach=/etc/passwd", kNone);
        row("path in the domain", "a@b.co/x.yz", "text", "a@b.co/x.yz", kNone);
        row("equals in the domain", "a@b=c.co", "text", "a@b=c.co", kNone);
        row("port in the domain", "a@b.co:25", "text", "a@b.co:25", kNone);
        row("empty label", "a@b..co", "text", "a@b..co", kNone);
        row("hyphen and digits", "x.y+z@mail-1.example.co", "email", "x.y+z@mail-1.example.co", "Email address");
        row("letters beyond ascii", "a@b\u00fccher.de", "email", "a@b\u00fccher.de", "Email address");
        // Phones.
        row("international", "+1 415 555 0100", "phone", "+1 415 555 0100", "11 digits");
        row("dotted", "415.555.0100", "text", "415.555.0100", kNone);
        row("brackets", "(030) 1234567", "phone", "(030) 1234567", "10 digits");
        // Code.
        row("and or", "a && b || c", "code", "a && b || c", "1 line");
        row("let alone", "let x", "text", "let x", kNone);
        row("three lines one return", "x\nreturn y\nz", "code", "x", "3 lines");
        row("indented", "if x:\n    return y", "code", "if x:", "2 lines");
        row("json", "{\"a\": 1}", "code", "{\"a\": 1}", "1 line");
        row("blank lines count", "\n\n  {\n}", "code", "{", "4 lines");
        // Text.
        row("tabs and feeds collapse", "a\t\tb\n\nc  d\re", "text", "a b c d\re", kNone);
        row("twelve words", "one two three four five six seven eight nine ten eleven twelve", "text",
            "one two three four five six seven eight nine ten eleven twelve", kNone);
        row("thirteen words", "1a 2a 3a 4a 5a 6a 7a 8a 9a 10a 11a 12a\n13a", "text",
            "1a 2a 3a 4a 5a 6a 7a 8a 9a 10a 11a 12a 13a", "13 words");
        row("exactly ninety", QString(90, 'x'), "text", QString(90, 'x'), kNone);
        row("ninety-five", QString(95, 'y'), "text", QString(90, 'y') + QChar(0x2026), kNone);
        // Ninety-one flags are 182 code points; graphemes decide.
        QString flags;
        for (int i = 0; i < 91; ++i)
            flags += QStringLiteral("\U0001F1E9\U0001F1EA");
        QString ninety;
        for (int i = 0; i < 90; ++i)
            ninety += QStringLiteral("\U0001F1E9\U0001F1EA");
        row("graphemes not code units", flags, "text", ninety + QChar(0x2026), kNone);
    }

    void classifies()
    {
        QFETCH(QString, text);
        QFETCH(QString, kind);
        QFETCH(QString, subtitle);
        const Result result = classify(text);
        QCOMPARE(ClipboardKinds::rawValue(result.kind), kind);
        QTEST(result.title, "title");
        QCOMPARE(result.subtitle.value_or(kNone), subtitle);
        QCOMPARE(result.color.has_value(), kind == QLatin1String("color"));
    }

    void colourComponents()
    {
        const auto orange = parseColor("rgb(255, 128, 0)");
        QVERIFY(orange);
        QCOMPARE(parseColor("rgb(100%, 50.2%, 0%)")->second, QString("#FF8000"));
        const auto half = parseColor("rgba(255 0 0 / 50%)");
        QCOMPARE(qRound(half->first.alphaF() * 100), 50);
        QCOMPARE(hexString(QColor()), QString("#000000"));
        QCOMPARE(colorSubtitle(QColor()), QString("Color"));
        QCOMPARE(hexString(QColor::fromHsvF(0, 0, 0.5f)), QString("#808080"));
    }

    // Numbers are read in the C locale whatever the user's locale says.
    void numbersIgnoreTheLocale()
    {
        const char *saved = std::setlocale(LC_ALL, nullptr);
        const QByteArray restore = saved ? QByteArray(saved) : QByteArray("C");
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
            std::setlocale(LC_ALL, "fr_FR.UTF-8");
        QLocale::setDefault(QLocale(QLocale::German));
        QCOMPARE(parseColor("rgb(1.0, 0.5, 0)")->second, QString("#FF8000"));
        QVERIFY(!parseColor("rgb(1,0; 0,5; 0)"));
        QCOMPARE(colorSubtitle(QColor::fromRgbF(1, 0, 0, 0.25f)), QString("rgba(255, 0, 0, 0.25)"));
        std::setlocale(LC_ALL, restore.constData());
        QLocale::setDefault(QLocale::c());
    }

    void webURLAddsTheScheme()
    {
        QCOMPARE(webURL("www.example.com")->toString(), QString("https://www.example.com"));
        QVERIFY(!webURL("https://exa mple.com"));
        QVERIFY(!webURL("mailto:a@b.co"));
        QVERIFY(!webURL(""));
    }

    void innerRules()
    {
        QCOMPARE(otp("12-34 56").value_or(kNone), QString("123456"));
        QVERIFY(!otp("123456789"));
        QVERIFY(!otp("12a456"));
        QCOMPARE(phone("+44 20 7946 0958").value_or(kNone), QString("442079460958"));
        QVERIFY(!phone("+1 2"));
        QVERIFY(!phone("+12345678901234567"));
        QVERIFY(!isEmail(QString(250, 'a') + "@b.cd"));
        QVERIFY(isEmail(QString(248, 'a') + "@b.cd"));
        QCOMPARE(firstMeaningfulLine("\n \t \n\t  a   b  \nc"), QString("a b"));
        QCOMPARE(firstMeaningfulLine(" \n\t"), QString());
        QCOMPARE(wordCount(" a\u2028b\u00a0c\n"), qsizetype(3));
    }

    // One grapheme can be a letter and a million combining marks: what a view lays out is
    // bounded in code units as well as in graphemes.
    void titlesAreBoundedInCodeUnits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");
        const QString million(1000000, QChar(0x0301));
        // Under the length beyond which only the head is classified, every rule applies.
        const QString marks(50000, QChar(0x0301));
        QTest::newRow("one letter, a million marks") << QString(u'a' + million) << "text";
        QTest::newRow("a word of them between words") << QString("see " + QString(u'a' + million) + " here") << "text";
        QTest::newRow("one letter, 50000 marks") << QString(u'a' + marks) << "text";
        QTest::newRow("code") << QString("{" + marks + "} && x") << "code";
        QTest::newRow("address") << QString(u'a' + marks + "@b.co") << "email";
        QTest::newRow("link path") << QString("https://example.com/" + QString(50000, 'p')) << "link";
        QTest::newRow("separators of a code") << QString("12" + QString(1000, '-') + "3456") << "text";
    }

    void titlesAreBoundedInCodeUnits()
    {
        QFETCH(QString, text);
        const Result result = classify(text);
        QTEST(ClipboardKinds::rawValue(result.kind), "kind");
        QVERIFY2(result.title.size() <= 513, qPrintable(QString::number(result.title.size())));
        QVERIFY(result.subtitle.value_or(QString()).size() <= 513);
        QVERIFY(result.title.startsWith(text.first(3)) || result.kind == ClipboardKind::link);
        // Cut inside the one long grapheme, not to nothing.
        QVERIFY(result.title.size() > 1);
    }

    // A copy of many megabytes is classified in one pass and titled from its start.
    void longTextsStayCheap()
    {
        QString big;
        big.reserve(8 * 1024 * 1024);
        while (big.size() < 8 * 1024 * 1024)
            big += QStringLiteral("lorem ipsum dolor sit amet ");
        const Result result = classify(big.trimmed());
        QCOMPARE(result.kind, ClipboardKind::text);
        QCOMPARE(result.title.size(), 91);
        QVERIFY(result.subtitle->endsWith(" words"));
    }
};

QTEST_GUILESS_MAIN(TestClipboardDetector)
#include "tst_clipboarddetector.moc"
