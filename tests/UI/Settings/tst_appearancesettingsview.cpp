#include "Settings/SettingsWindowModel.h"
#include "fakes/QmlViewHarness.h"
#include "fakes/SettingsPagesRig.h"

#include <QQuickItem>
#include <QTest>

namespace {

constexpr auto findItem = &QmlViewHarness::findItem;

void click(QQuickWindow *window, QQuickItem *item)
{
    QVERIFY(item);
    QVERIFY(item->isVisible());
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    QCoreApplication::processEvents();
}

QColor ringOf(QQuickItem *choice)
{
    return findItem(choice, "selectionRing")->property("border").value<QObject *>()->property("color").value<QColor>();
}

QColor borderOf(QQuickItem *swatch)
{
    return swatch->property("border").value<QObject *>()->property("color").value<QColor>();
}

} // namespace

// The Appearance page as the user works it: the cards, the picker and the swatches, and the
// switches, each writing its setting.
class TestAppearanceSettingsView : public QObject {
    Q_OBJECT

    std::unique_ptr<SettingsPagesRig> m_rig;

private Q_SLOTS:
    void init() { m_rig = std::make_unique<SettingsPagesRig>(); }

    void cleanup()
    {
        QCoreApplication::processEvents();
        m_rig.reset();
    }

    void controls()
    {
        // Declared first: the views go before the model they read.
        SettingsWindowModel model(m_rig->services());
        model.select("appearance");
        QmlViewHarness harness(QSize(700, 460));
        QQuickItem *root = harness.load("import Vorel\nSettingsView {}\n",
                                        {{"model", QVariant::fromValue<QObject *>(&model)}});
        QVERIFY(root);
        QTRY_VERIFY(findItem(root, "style_graphite"));
        auto *subtle = findItem(root, "style_black");
        auto *graphite = findItem(root, "style_graphite");
        QVERIFY(ringOf(subtle).alpha() > 0);
        QCOMPARE(ringOf(graphite).alpha(), 0);

        // The card moves the ring with the setting.
        click(harness.window(), graphite);
        QCOMPARE(m_rig->settings.islandStyle(), QString("graphite"));
        QCOMPARE(ringOf(subtle).alpha(), 0);
        QVERIFY(ringOf(graphite).alpha() > 0);

        // A style written elsewhere that names no card selects none.
        m_rig->settings.setIslandStyle("neon");
        for (const char *card : {"style_black", "style_graphite", "style_gradient"})
            QCOMPARE(ringOf(findItem(root, card)).alpha(), 0);

        // Adaptive: every swatch wears the faint ring.
        auto *picker = findItem(root, "accentPicker");
        auto *green = findItem(root, "swatch_green");
        auto *blue = findItem(root, "swatch_blue");
        const QColor faint = borderOf(green);
        QCOMPARE(faint.alpha(), qRound(0.15 * 255));
        QCOMPARE(borderOf(blue), faint);
        QCOMPARE(picker->property("currentIndex").toInt(), 0);

        // Choosing Blue in the picker rings the blue swatch.
        QMetaObject::invokeMethod(picker, "activated", Q_ARG(int, 2));
        QCOMPARE(m_rig->settings.accentMode(), QString("blue"));
        QVERIFY(borderOf(blue) != faint);
        QCOMPARE(borderOf(green), faint);

        // Tapping the green swatch sets the picker to Green.
        click(harness.window(), green);
        QCOMPARE(m_rig->settings.accentMode(), QString("green"));
        QCOMPARE(picker->property("currentIndex").toInt(), 5);
        QCOMPARE(picker->property("currentText").toString(), QString("Green"));
        QCOMPARE(borderOf(blue), faint);

        QMetaObject::invokeMethod(picker, "activated", Q_ARG(int, 0));
        QCOMPARE(m_rig->settings.accentMode(), QString("adaptive"));
        QCOMPARE(borderOf(green), faint);

        // The switches, lower in the form, are pressed where they are.
        for (const char *row : {"artworkGlow", "showCarouselDots"}) {
            auto *toggle = findItem(findItem(root, row), "settingsSwitch");
            QVERIFY(toggle->property("checked").toBool());
            QMetaObject::invokeMethod(toggle, "toggle");
            QMetaObject::invokeMethod(toggle, "toggled");
            QVERIFY(!m_rig->settings.value(row).toBool());
            QVERIFY(!toggle->property("checked").toBool());
        }
        QVERIFY2(harness.warnings().isEmpty(), qPrintable(harness.warnings().join('\n')));
        // As the application's windows do: the view goes while its window still stands.
        delete root;
    }
};

QTEST_MAIN(TestAppearanceSettingsView)
#include "tst_appearancesettingsview.moc"
