/*
 * Tests AboutSettingsModel's version line and its contact links. The data-driven test tabulates
 * how missing or blank version and build values fall back, links builds a page with a fake
 * workspace to check each link's text, order and which indexes open, and noWorkspace checks a page
 * whose services carry no workspace.
 */
#include "Settings/Pages/AboutSettingsModel.h"
#include "fakes/FakeWorkspace.h"
#include "fakes/SettingsPagesRig.h"

#include <QTest>

// Registers std::optional<QString> so it can be used as a QTest column type.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestAboutSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void versionLine_data()
    {
        QTest::addColumn<std::optional<QString>>("version");
        QTest::addColumn<std::optional<QString>>("build");
        QTest::addColumn<QString>("line");
        using S = std::optional<QString>;
        QTest::newRow("both") << S("1.4") << S("37") << "Version 1.4 (37)";
        QTest::newRow("no build") << S("1.4") << S() << "Version 1.4";
        // A missing or blank version falls back to 1.0, and a missing or blank build drops the
        // bracket; the last row shows a build of a single space counting as blank.
        QTest::newRow("no version") << S() << S("37") << "Version 1.0 (37)";
        QTest::newRow("neither") << S() << S() << "Version 1.0";
        QTest::newRow("empty values") << S("") << S(" ") << "Version 1.0";
    }

    void versionLine()
    {
        QFETCH(std::optional<QString>, version);
        QFETCH(std::optional<QString>, build);
        QFETCH(QString, line);
        QCOMPARE(AboutSettingsModel::versionLine(BundleInfo{version, build, {}}), line);
    }

    // The links keep their order and show the address, the domain and the handle; only
    // well-formed addresses of their kind are shown, and only the page's own links open.
    void links()
    {
        SettingsPagesRig rig;
        FakeWorkspace workspace;
        SettingsPageServices services = rig.services();
        services.workspace = &workspace;
        AboutSettingsModel page(services, BundleInfo{QString("2.0"), QString("5"), {}},
                                AboutContacts{"Made by Ada.", "ada@example.org",
                                              "https://www.example.org/vorel",
                                              "https://social.example/@ada"});
        QCOMPARE(page.versionLine(), QString("Version 2.0 (5)"));
        QCOMPARE(page.credit(), QString("Made by Ada."));
        const QVariantList links = page.links();
        // The credit gives no link: only the email, site and social addresses do.
        QCOMPARE(links.size(), 3);
        QStringList texts;
        for (const QVariant &link : links)
            texts << link.toMap().value("text").toString();
        QCOMPARE(texts, (QStringList{"ada@example.org", "example.org", "@ada"}));

        page.openLink(0);
        page.openLink(2);
        // Indexes 3 and -1 lie outside the three links and open nothing.
        page.openLink(3);
        page.openLink(-1);
        QCOMPARE(workspace.opened, (QList<QUrl>{QUrl("mailto:ada@example.org"),
                                                QUrl("https://social.example/@ada")}));

        // An email with a query, a javascript: address and a file: address each fail their kind's
        // check, giving no links.
        const AboutContacts unsafe{"", "ada@example.org?body=x", "javascript:alert(1)",
                                   "file:///etc/passwd"};
        QVERIFY(unsafe.links().isEmpty());
        QVERIFY(AboutContacts{}.links().isEmpty());
    }

    // Without a desktop to hand links to, a click does nothing.
    void noWorkspace()
    {
        SettingsPagesRig rig;
        AboutSettingsModel page(rig.services(), BundleInfo{}, AboutContacts{"", "a@b.c", "", ""});
        // With no workspace the click is dropped, yet the link is still listed.
        page.openLink(0);
        QCOMPARE(page.links().size(), 1);
        QCOMPARE(AboutSettingsModel::iconSource(), QString("qrc:/vorel/icon/vorel-icon.png"));
    }
};

QTEST_GUILESS_MAIN(TestAboutSettings)
#include "tst_aboutsettings.moc"
