/*
 * Checks the fixed tables behind clipboard kinds and categories. Each kind's raw string must
 * survive a trip through fromRawValue and rawValue, and must map to an icon, tint, label and toast
 * title. Both allCases lists must come in a set order, and each category must match a set list of
 * kinds. An entry's dedupe key must join the kind's raw value and the entry's text.
 */
#include "Core/StandardColors.h"
#include "Services/Clipboard/ClipboardCategory.h"
#include "Services/Clipboard/ClipboardEntry.h"

#include <QTest>

class TestClipboardModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // There is one row per kind, named by its raw string, so a failure reports which kind broke.
    void kindTable_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QColor>("tint");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("toastTitle");
        // The values are streamed in the order the columns were added above, so the lambda's
        // parameter order must follow that order.
        const auto row = [](const char *raw, const char *icon, QColor tint, const char *label,
                            const char *toast) {
            QTest::newRow(raw) << QString(raw) << QString(icon) << tint << QString(label) << QString(toast);
        };
        row("image", "photo.fill", StandardColors::purple(), "Image", "Image copied");
        row("color", "paintpalette.fill", StandardColors::pink(), "Color", "Color copied");
        row("link", "link", StandardColors::blue(), "Link", "Link copied");
        row("file", "doc.fill", StandardColors::orange(), "File", "File copied");
        // The toast title is not always the label plus "copied": code says Snippet, otp says Code,
        // phone says Number, and plain text just Copied.
        row("code", "chevron.left.forwardslash.chevron.right", StandardColors::green(), "Code", "Snippet copied");
        row("otp", "key.fill", StandardColors::yellow(), "OTP", "Code copied");
        row("email", "envelope.fill", StandardColors::teal(), "Email", "Email copied");
        row("phone", "phone.fill", StandardColors::mint(), "Phone", "Number copied");
        row("text", "text.alignleft", StandardColors::cyan(), "Text", "Copied");
    }

    void kindTable()
    {
        QFETCH(QString, raw);
        // An unknown string gives an empty optional, which fails the row at the QVERIFY before
        // anything is dereferenced.
        const auto kind = ClipboardKinds::fromRawValue(raw);
        QVERIFY(kind);
        QCOMPARE(ClipboardKinds::rawValue(*kind), raw);
        QTEST(ClipboardKinds::icon(*kind), "icon");
        QTEST(ClipboardKinds::tint(*kind), "tint");
        QTEST(ClipboardKinds::label(*kind), "label");
        QTEST(ClipboardKinds::toastTitle(*kind), "toastTitle");
    }

    void kindsAndCategoriesInOrder()
    {
        QStringList kinds;
        for (const ClipboardKind kind : ClipboardKinds::allCases())
            kinds << ClipboardKinds::rawValue(kind);
        // The comparison is exact, so a new kind has to be added here, in the data rows and in the
        // "all" category's list.
        QCOMPARE(kinds, QStringList({"image", "color", "link", "file", "code", "otp", "email", "phone", "text"}));
        QStringList categories;
        for (const ClipboardCategory category : ClipboardCategories::allCases())
            categories << ClipboardCategories::rawValue(category);
        // Categories run in their own order (link before color before image), not in the kinds'
        // order.
        QCOMPARE(categories, QStringList({"all", "link", "color", "image", "file", "code", "text"}));
        // Lookup is case-sensitive: a capitalised raw value is no kind and no category.
        QVERIFY(!ClipboardKinds::fromRawValue("Image"));
        QVERIFY(ClipboardKinds::fromRawValue("otp") == ClipboardKind::otp);
        QVERIFY(!ClipboardCategories::fromRawValue("All"));
    }

    void categoryTable_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("icon");  // empty: none
        QTest::addColumn<QStringList>("kinds");
        // The "all" category has no icon, written as an empty string in the icon column.
        QTest::newRow("all") << "all" << "All" << ""
                             << QStringList{"image", "color", "link", "file", "code", "otp", "email", "phone", "text"};
        QTest::newRow("link") << "link" << "Links" << "link" << QStringList{"link"};
        QTest::newRow("color") << "color" << "Colors" << "paintpalette.fill" << QStringList{"color"};
        QTest::newRow("image") << "image" << "Images" << "photo.fill" << QStringList{"image"};
        QTest::newRow("file") << "file" << "Files" << "doc.fill" << QStringList{"file"};
        QTest::newRow("code") << "code" << "Code" << "chevron.left.forwardslash.chevron.right"
                              << QStringList{"code"};
        // The four kinds without a category of their own all fall under text.
        QTest::newRow("text") << "text" << "Text" << "text.alignleft"
                              << QStringList{"otp", "email", "phone", "text"};
    }

    void categoryTable()
    {
        QFETCH(QString, raw);
        QFETCH(QString, icon);
        QFETCH(QStringList, kinds);
        const auto category = ClipboardCategories::fromRawValue(raw);
        QVERIFY(category);
        QTEST(ClipboardCategories::title(*category), "title");
        // The optional icon is checked both ways: its value against the column, and its presence
        // against the column being non-empty.
        QCOMPARE(ClipboardCategories::icon(*category).value_or(QString()), icon);
        QCOMPARE(ClipboardCategories::icon(*category).has_value(), !icon.isEmpty());
        QStringList matched;
        // Walking allCases keeps the matches in kind order, so each expected list must be written
        // in that order too.
        for (const ClipboardKind kind : ClipboardKinds::allCases()) {
            if (ClipboardCategories::matches(*category, kind))
                matched << ClipboardKinds::rawValue(kind);
        }
        QCOMPARE(matched, kinds);
    }

    void dedupeKeyNamesTheKind()
    {
        ClipboardEntry image;
        image.kind = ClipboardKind::image;
        image.text = QStringLiteral("10 × 20");
        ClipboardEntry text = image;
        text.kind = ClipboardKind::text;
        // The key is the raw kind, a bar, then the text. An image whose size text equals a typed
        // text therefore never counts as its repeat.
        QCOMPARE(image.dedupeKey(), QStringLiteral("image|10 × 20"));
        QCOMPARE(text.dedupeKey(), QStringLiteral("text|10 × 20"));
        // Every default-built entry gets an id of its own.
        QVERIFY(ClipboardEntry().id != ClipboardEntry().id);
    }
};

QTEST_GUILESS_MAIN(TestClipboardModel)
#include "tst_clipboardmodel.moc"
