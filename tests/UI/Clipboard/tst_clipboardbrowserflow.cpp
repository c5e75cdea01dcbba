#include "fakes/ClipboardRig.h"
#include "fakes/QmlViewHarness.h"

#include <QTest>
#include <memory>

// The clipboard browser over the real service and a fake pasteboard: what is copied shows up
// as cards, a click writes a card back without recording it again, and the chips, pager and
// delete button react to the history as it changes.
class TestClipboardBrowserFlow : public QObject {
    Q_OBJECT

    std::unique_ptr<QmlViewHarness> m_view;

    static QQuickItem *find(QQuickItem *root, const QString &name)
    {
        return QmlViewHarness::findItem(root, name);
    }

    static QList<QQuickItem *> cards(QQuickItem *view)
    {
        return QmlViewHarness::itemsNamed(view, QStringLiteral("clipboardCard"));
    }

    // The copied texts the cards show, in order.
    static QStringList textsOf(QQuickItem *view)
    {
        QStringList texts;
        for (QQuickItem *card : cards(view))
            texts.append(card->property("entry").value<ClipboardEntry>().text);
        return texts;
    }

    QPoint centreOf(QQuickItem *item) const
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    void click(QQuickItem *item)
    {
        QTest::mouseClick(m_view->window(), Qt::LeftButton, {}, centreOf(item));
    }

    QQuickItem *loadBrowser(ClipboardService &service)
    {
        return m_view->load("import QtQuick\nimport Vorel\nClipboardExpandedView { x: 10; y: 10; width: 560; height: 130 }",
                            {{"service", QVariant::fromValue<QObject *>(&service)}},
                            QStringLiteral("browser"));
    }

private Q_SLOTS:
    void init()
    {
        m_view = std::make_unique<QmlViewHarness>(QSize(600, 160));
        QVERIFY(QTest::qWaitForWindowExposed(m_view->window()));
    }

    void cleanup()
    {
        m_view.reset();
    }

    void clickWritesBackWithoutANewEntry()
    {
        ClipboardRig rig;
        rig.copy(QStringLiteral("Meeting notes for Thursday"));
        rig.copy(QStringLiteral("https://example.com/review?utm_campaign=spring"));
        rig.copy(QStringLiteral("#FF8000"));
        QQuickItem *view = loadBrowser(rig.service);
        QVERIFY(view);
        QTRY_COMPARE(cards(view).size(), 3);
        QCOMPARE(textsOf(view), (QStringList{"#FF8000", "https://example.com/review?utm_campaign=spring",
                                              "Meeting notes for Thursday"}));
        QVERIFY(find(view, "chip:color") && find(view, "chip:link") && find(view, "chip:text"));
        QVERIFY(!find(view, "pager")->isVisible());

        const qsizetype toasts = rig.toasts().size();
        const qint64 changes = rig.pasteboard.changeCount();
        QQuickItem *oldest = cards(view).last();
        click(oldest);
        QCOMPARE(rig.pasteboard.changeCount(), changes + 1);
        QCOMPARE(rig.pasteboard.written.last().string, std::optional<QString>("Meeting notes for Thursday"));
        QVERIFY(oldest->property("copied").toBool());
        // The watch looks at the change and records nothing: no entry, no toast, no new card.
        rig.scheduler.advance(1.0);
        rig.service.poll();
        QCOMPARE(rig.service.entries().size(), 3);
        QCOMPARE(rig.toasts().size(), toasts);
        QCOMPARE(cards(view).size(), 3);
        QCOMPARE(cards(view).last(), oldest);
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
    }

    void chipsPagesAndDeletesFollowTheHistory()
    {
        ClipboardRig rig;
        for (int i = 0; i < 5; ++i)
            rig.copy(QStringLiteral("note %1").arg(i));
        rig.copy(QStringLiteral("https://example.com/a"));
        QQuickItem *view = loadBrowser(rig.service);
        auto pageText = [&] { return find(view, "pageText")->property("text").toString(); };
        QTRY_COMPARE(cards(view).size(), 5);
        QCOMPARE(pageText(), QStringLiteral("1/2"));
        click(find(view, "pageForward"));
        QTRY_COMPARE(textsOf(view), QStringList{"note 0"});

        // Links on the second page go back to the first; a new link keeps the filter.
        click(find(view, "chip:link"));
        QCOMPARE(view->property("page").toInt(), 0);
        QTRY_COMPARE(textsOf(view), QStringList{"https://example.com/a"});
        QQuickItem *link = cards(view).first();
        rig.copy(QStringLiteral("https://example.com/b"));
        QCOMPARE(view->property("category").toString(), QStringLiteral("link"));
        QTRY_COMPARE(textsOf(view), (QStringList{"https://example.com/b", "https://example.com/a"}));
        QCOMPARE(cards(view).last(), link);  // the card that stayed was not made again

        // A new text falls outside Links: back to all copies.
        rig.copy(QStringLiteral("note 5"));
        QCOMPARE(view->property("category").toString(), QStringLiteral("all"));
        QTRY_COMPARE(cards(view).size(), 5);

        // Deleting from the hover bar: the page goes back to the first and the card leaves.
        QQuickItem *newest = cards(view).first();
        QTest::mouseMove(m_view->window(), QPoint(1, 1));
        QTest::mouseMove(m_view->window(), centreOf(newest));
        QTRY_VERIFY(find(newest, "actionBar")->isVisible());
        click(find(newest, "action:delete"));
        QCOMPARE(rig.service.entries().size(), 7);
        QTRY_COMPARE(textsOf(view).first(), QStringLiteral("https://example.com/b"));
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
    }

    // Only a change of the history's size resets the view: neither the service arriving nor a
    // copy at the limit, which drops the oldest entry.
    void resetsOnlyWhenTheHistoryGrowsOrShrinks()
    {
        ClipboardRig rig;
        rig.settings.setClipboardHistoryLimit(10);
        rig.copy(QStringLiteral("https://example.com/a"));
        for (int i = 0; i < 9; ++i)
            rig.copy(QStringLiteral("note %1").arg(i));
        QQuickItem *view = m_view->load("import QtQuick\nimport Vorel\nItem { property alias browser: browser\n"
                                        "ClipboardExpandedView { id: browser; width: 560; height: 130; category: 'link' } }",
                                        {}, QStringLiteral("late"))
                               ->property("browser").value<QQuickItem *>();
        view->setProperty("service", QVariant::fromValue<QObject *>(&rig.service));
        QCOMPARE(view->property("category").toString(), QStringLiteral("link"));

        view->setProperty("category", QStringLiteral("all"));
        view->setProperty("page", 1);
        rig.copy(QStringLiteral("note 9"));  // the link, oldest, goes
        QCOMPARE(rig.service.entries().size(), 10);
        QCOMPARE(view->property("page").toInt(), 1);
        rig.service.remove(rig.service.entries().last());
        QCOMPARE(view->property("page").toInt(), 0);
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
    }

    void emptyCategoryAfterTheLastOneGoes()
    {
        ClipboardRig rig;
        rig.copy(QStringLiteral("https://example.com/a"));
        QQuickItem *view = loadBrowser(rig.service);
        view->setProperty("category", QStringLiteral("link"));
        QTRY_COMPARE(cards(view).size(), 1);
        rig.service.remove(rig.service.entries().first());
        QTRY_COMPARE(cards(view).size(), 0);
        QVERIFY(find(view, "emptyState")->isVisible());
        QVERIFY(!find(view, "header")->isVisible());
        QCOMPARE(find(view, "emptyText")->property("text").toString(), QStringLiteral("No links yet"));
    }
};

QTEST_MAIN(TestClipboardBrowserFlow)
#include "tst_clipboardbrowserflow.moc"
