/*
 * Checks the clipboard settings page model against a rig of fakes. For every test, init builds a
 * fresh SettingsPagesRig and a ClipboardSettingsModel on its services, and cleanup drops the page
 * before the rig. A copy by another program is simulated by setting the fake pasteboard's text and
 * polling the clipboard service, which is how entries reach the history the page counts. The tests
 * cover write-through of the page's controls, the count text and Clear button, deferred pruning to
 * a smaller history size, the island card, the table of clipboard kinds, a page with no clipboard
 * service, and the QML view driven by real mouse clicks.
 */
#include "Activities/ClipboardKind.h"
#include "Settings/Pages/ClipboardSettingsModel.h"
#include "fakes/QmlViewHarness.h"
#include "fakes/SettingsPageChecks.h"
#include "fakes/SettingsPagesRig.h"

#include <QSignalSpy>
#include <QTest>

class TestClipboardSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<SettingsPagesRig> m_rig;
    // Built on the rig's services, so it must be destroyed before the rig; cleanup keeps that
    // order.
    std::unique_ptr<ClipboardSettingsModel> m_page;

    // Another program's copy, looked at by the watch.
    void copy(const QString &text)
    {
        m_rig->pasteboard.setText(text);
        // The service only learns of the new text when it polls, so without this call the history
        // would not change.
        m_rig->clipboard.poll();
    }

    // True while the engine's live activities include one with the clipboard service's activity
    // id; callers wrap it in QTRY_VERIFY, which spins the event loop until it holds or times out.
    bool cardOnIsland() const
    {
        const QList<Activity> &live = m_rig->engine.activities();
        return std::any_of(live.begin(), live.end(),
                           [](const Activity &a) { return a.id == ClipboardService::activityID; });
    }

private Q_SLOTS:
    void init()
    {
        m_rig = std::make_unique<SettingsPagesRig>();
        m_page = std::make_unique<ClipboardSettingsModel>(m_rig->services());
    }

    void cleanup()
    {
        m_page.reset();
        // Delivers events still queued from the test while the rig the page used is alive, before
        // the rig itself goes.
        QCoreApplication::processEvents();
        m_rig.reset();
    }

    void controlsWriteTheirSettings_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("key");
        // Each row names the page property, the settings key it writes (the history size uses a
        // different key name) and the value written.
        QTest::addColumn<QVariant>("written");
        QTest::newRow("history") << "clipboardEnabled" << "clipboardEnabled" << QVariant(false);
        QTest::newRow("codes") << "otpDetection" << "otpDetection" << QVariant(false);
        QTest::newRow("size") << "historyLimit" << "clipboardHistoryLimit" << QVariant(50);
    }

    void controlsWriteTheirSettings()
    {
        QFETCH(QString, property);
        QFETCH(QString, key);
        QFETCH(QVariant, written);
        // The property name is passed as UTF-8 bytes; the temporary QByteArray lives until the end
        // of this call.
        SettingsPageChecks::writesThrough(*m_page, m_rig->settings, property.toUtf8().constData(),
                                          key, written);
    }

    // A smaller size chosen on the page leaves the history alone until the next copy, which
    // prunes it to the new size.
    void historySizePrunesAtTheNextCopy()
    {
        // Distinct texts 0x to 14x give fifteen entries, read back in the plural count text.
        for (int i = 0; i < 15; ++i)
            copy(QString::number(i) + "x");
        QCOMPARE(m_page->itemCountText(), QString("15 items in memory"));

        // The new limit is stored at once, yet the history still holds all fifteen entries.
        m_page->setHistoryLimit(10);
        QCOMPARE(m_rig->settings.clipboardHistoryLimit(), 10);
        QCOMPARE(m_page->itemCount(), 15);

        QSignalSpy changed(m_page.get(), &SettingsPageModel::changed);
        // Sixteen entries after this copy are pruned to the newest ten, with the new text first.
        copy("new");
        QVERIFY(changed.count() >= 1);
        QCOMPARE(m_page->itemCount(), 10);
        QCOMPARE(m_rig->clipboard.entries().first().text, QString("new"));
        QCOMPARE(m_page->itemCountText(), QString("10 items in memory"));
    }

    // The count follows the history; "Clear now" empties it and takes the card off the island
    // without touching the pasteboard, and the next copy brings the card back.
    void countAndClear()
    {
        // Zero uses the plural form and leaves Clear disabled.
        QCOMPARE(m_page->itemCountText(), QString("0 items in memory"));
        QVERIFY(!m_page->canClear());

        QSignalSpy changed(m_page.get(), &SettingsPageModel::changed);
        copy("first");
        // Exactly one change signal for one recorded copy, and the count switches to the singular
        // form.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_page->itemCountText(), QString("1 item in memory"));
        QVERIFY(m_page->canClear());
        copy("second");
        QCOMPARE(m_page->itemCountText(), QString("2 items in memory"));
        QTRY_VERIFY(cardOnIsland());

        m_page->clearNow();
        QCOMPARE(m_page->itemCountText(), QString("0 items in memory"));
        QVERIFY(!m_page->canClear());
        QTRY_VERIFY(!cardOnIsland());
        // Clearing never writes to the pasteboard, which still holds the last copied text.
        QVERIFY(m_rig->pasteboard.written.isEmpty());
        QCOMPARE(m_rig->pasteboard.string(), QString("second"));

        copy("third");
        QTRY_VERIFY(cardOnIsland());
        QCOMPARE(m_page->itemCountText(), QString("1 item in memory"));
    }

    // Switching recording off keeps what is there, card included; only new copies are skipped.
    void recordingOffKeepsTheHistory()
    {
        copy("kept");
        // Turning recording off touches neither the one entry nor the card; the next copy is
        // simply not added.
        m_page->setClipboardEnabled(false);
        QCOMPARE(m_page->itemCount(), 1);
        QTRY_VERIFY(cardOnIsland());
        copy("skipped");
        QCOMPARE(m_page->itemCount(), 1);
        QCOMPARE(m_rig->clipboard.entries().first().text, QString("kept"));
    }

    // Each kind row carries kind, label, tint and icon; the kind must parse back through
    // ClipboardKinds and its tint and icon must equal that table's, so the page and the table
    // cannot drift apart. The order is fixed and every label is non-empty.
    void kindsInOrder()
    {
        QStringList kinds, labels;
        for (const QVariant &row : ClipboardSettingsModel::kinds()) {
            const QVariantMap kind = row.toMap();
            kinds << kind.value("kind").toString();
            labels << kind.value("label").toString();
            const auto parsed = ClipboardKinds::fromRawValue(kinds.last());
            QVERIFY(parsed);
            QCOMPARE(kind.value("tint").value<QColor>(), ClipboardKinds::tint(*parsed));
            QCOMPARE(kind.value("icon").toString(), ClipboardKinds::icon(*parsed));
        }
        QCOMPARE(kinds, (QStringList{"image", "color", "link", "file", "code", "otp", "email",
                                     "phone", "text"}));
        QCOMPARE(labels.size(), 9);
        QVERIFY(!labels.contains(QString()));
    }

    // With no clipboard service the page reads as an empty history, and clearNow must simply
    // return; the test passes by not crashing.
    void withoutAHistoryService()
    {
        SettingsPageServices services = m_rig->services();
        services.clipboard = nullptr;
        ClipboardSettingsModel page(services);
        QCOMPARE(page.itemCountText(), QString("0 items in memory"));
        QVERIFY(!page.canClear());
        page.clearNow();
    }

    // The page's view: the size picker writes the setting, the count and the button follow
    // the history, and a click on "Clear now" empties it.
    void view()
    {
        copy("one");
        // A 510 by 900 window; the page object is handed to the inline ClipboardSettings component
        // as its model property.
        QmlViewHarness harness(QSize(510, 900));
        QQuickItem *root = harness.load("import Vorel\nClipboardSettings {}\n",
                                        {{"model", QVariant::fromValue<QObject *>(m_page.get())}});
        QVERIFY(root);
        // As the window lays a page out: across the whole area beside the sidebar.
        root->setSize(harness.window()->size());
        // Clicks are sent only after the window is exposed, so they reach the laid-out items.
        QVERIFY(QTest::qWaitForWindowExposed(harness.window()));
        auto *count = QmlViewHarness::findItem(root, "itemCount");
        QCOMPARE(count->property("text").toString(), QString("1 item in memory"));
        QCOMPARE(QmlViewHarness::itemsNamed(root, "kind_otp").size(), 1);

        auto *fifty = QmlViewHarness::findItem(root, "segment_50");
        QVERIFY(fifty);
        // The click lands on the segment's centre, mapped into scene coordinates, which match the
        // window's.
        QTest::mouseClick(harness.window(), Qt::LeftButton, Qt::NoModifier,
                          fifty->mapToScene(QPointF(fifty->width() / 2, fifty->height() / 2)).toPoint());
        QCOMPARE(m_rig->settings.clipboardHistoryLimit(), 50);
        QVERIFY(fifty->property("checked").toBool());

        auto *clear = QmlViewHarness::findItem(root, "clearNow");
        QVERIFY(clear->isEnabled());
        QTest::mouseClick(harness.window(), Qt::LeftButton, Qt::NoModifier,
                          clear->mapToScene(QPointF(clear->width() / 2, clear->height() / 2)).toPoint());
        QVERIFY(m_rig->clipboard.entries().isEmpty());
        QCOMPARE(count->property("text").toString(), QString("0 items in memory"));
        QVERIFY(!clear->isEnabled());
        // Any QML warning from loading or binding fails the test and is printed in the message.
        QVERIFY2(harness.warnings().isEmpty(), qPrintable(harness.warnings().join('\n')));
        delete root;
    }
};

QTEST_MAIN(TestClipboardSettings)
#include "tst_clipboardsettings.moc"
