#include "Core/StandardColors.h"
#include "Settings/Pages/AppearanceSettingsModel.h"
#include "UI/Theme.h"
#include "fakes/SettingsPageChecks.h"
#include "fakes/SettingsPagesRig.h"

#include <QSignalSpy>
#include <QTest>

class TestAppearanceSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<SettingsPagesRig> m_rig;
    std::unique_ptr<AppearanceSettingsModel> m_page;

    static QStringList field(const QVariantList &rows, const char *name)
    {
        QStringList out;
        for (const QVariant &row : rows)
            out << row.toMap().value(QLatin1String(name)).toString();
        return out;
    }

private Q_SLOTS:
    void init()
    {
        m_rig = std::make_unique<SettingsPagesRig>();
        m_page = std::make_unique<AppearanceSettingsModel>(m_rig->services());
    }

    void cleanup()
    {
        m_page.reset();
        QCoreApplication::processEvents();
        m_rig.reset();
    }

    // Each control writes its own setting through the store (so every reader of the store
    // sees it at once) and the page announces the change.
    void controlsWriteTheirSettings_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("written");
        QTest::newRow("style") << "islandStyle" << QVariant(QStringLiteral("graphite"));
        QTest::newRow("accent") << "accentMode" << QVariant(QStringLiteral("blue"));
        QTest::newRow("glow") << "artworkGlow" << QVariant(false);
        QTest::newRow("dots") << "showCarouselDots" << QVariant(false);
    }

    void controlsWriteTheirSettings()
    {
        QFETCH(QString, property);
        QFETCH(QVariant, written);
        SettingsPageChecks::writesThrough(*m_page, m_rig->settings, property.toUtf8().constData(),
                                          property, written);
    }

    // The three cards show the island's own element fill for their style, so the preview is
    // what the island will draw.
    void styleCardsPreviewTheIslandsFill()
    {
        const QVariantList cards = AppearanceSettingsModel::styles();
        QCOMPARE(field(cards, "label"), (QStringList{"Subtle", "Graphite", "Gradient"}));
        QCOMPARE(field(cards, "value"), (QStringList{"black", "graphite", "gradient"}));
        const QList<QPair<double, double>> alphas{{0.06, 0.06}, {0.11, 0.11}, {0.15, 0.04}};
        for (int i = 0; i < cards.size(); ++i) {
            const QVariantMap card = cards.at(i).toMap();
            const Theme::Background fill = Theme::elementBackground(card.value("value").toString());
            QCOMPARE(card.value("top").value<QColor>(), fill.color);
            QCOMPARE(card.value("bottom").value<QColor>(), fill.bottom);
            QVERIFY(qAbs(fill.color.alphaF() - alphas.at(i).first) < 0.003);
            QVERIFY(qAbs(fill.bottom.alphaF() - alphas.at(i).second) < 0.003);
        }
    }

    // The picker lists the adaptive item and the seven colours in the table's order; the
    // picker, the swatches and the store always name the same accent.
    void accentPickerAndSwatchesAgree()
    {
        const QVariantList items = AppearanceSettingsModel::accentItems();
        QCOMPARE(field(items, "title"),
                 (QStringList{"Adaptive — album art", "White", "Blue", "Purple", "Pink", "Green",
                              "Orange", "Cyan"}));
        QCOMPARE(field(items, "value"),
                 (QStringList{"adaptive", "white", "blue", "purple", "pink", "green", "orange", "cyan"}));
        const QVariantList swatches = AppearanceSettingsModel::swatches();
        QCOMPARE(field(swatches, "name"), field(items, "value").mid(1));
        QCOMPARE(swatches.at(4).toMap().value("color").value<QColor>(), StandardColors::green());

        QCOMPARE(m_page->accentIndex(), 0);
        m_page->chooseAccentItem(2);
        QCOMPARE(m_rig->settings.accentMode(), QString("blue"));
        QCOMPARE(m_page->accentMode(), QString("blue"));
        // A tap on a swatch writes its name: the picker follows.
        m_page->setAccentMode("green");
        QCOMPARE(m_page->accentIndex(), 5);
        m_page->chooseAccentItem(0);
        QCOMPARE(m_rig->settings.accentMode(), QString("adaptive"));

        // Outside the list: nothing is written.
        QSignalSpy writes(&m_rig->settings, &SettingsStore::valueWritten);
        m_page->chooseAccentItem(8);
        m_page->chooseAccentItem(-1);
        QCOMPARE(writes.count(), 0);
    }

    // A stored value none of the choices names (an older version's, or edited by hand) selects
    // no picker item; the island treats such a style as black and such an accent as white.
    void unknownStoredValuesSelectNothing()
    {
        m_rig->backend.m_values.insert("accentMode", QStringLiteral("Blue"));
        m_rig->backend.m_values.insert("islandStyle", QStringLiteral("neon"));
        QCOMPARE(m_page->accentIndex(), -1);
        QVERIFY(!field(AppearanceSettingsModel::styles(), "value").contains(m_page->islandStyle()));
        QCOMPARE(SettingsStore::fixedAccentColor(m_page->accentMode()), StandardColors::white());
        QCOMPARE(Theme::elementBackground(m_page->islandStyle()), Theme::elementBackground("black"));
    }

    void accentTitles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("one word") << "orange" << "Orange";
        QTest::newRow("two words") << "sky blue" << "Sky Blue";
        QTest::newRow("empty") << "" << "";
    }

    void accentTitles()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QCOMPARE(AppearanceSettingsModel::accentTitle(name), title);
    }
};

QTEST_GUILESS_MAIN(TestAppearanceSettings)
#include "tst_appearancesettings.moc"
