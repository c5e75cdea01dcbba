#include "fakes/QmlViewHarness.h"

#include <QTest>
#include <memory>

// The item swap under every island view: a burst of key changes must not pile up leaving items
// (each keeps its bindings alive until it is gone).
class TestKeyedSwap : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aBurstKeepsOnlyTheNewestItemFadingOut()
    {
        QmlViewHarness harness(QSize(200, 100));
        std::unique_ptr<QQuickItem> swap(harness.load(R"(
import QtQuick
import Vorel
KeyedSwap {
    width: 200
    height: 100
    componentFor: function (p) { return view }
    styleFor: function (oldKey, p) { return { exit: "fade", exitDuration: 300 } }
    Component {
        id: view
        Item { objectName: "view"; property var swapPayload }
    }
}
)"));
        QVERIFY2(swap, qPrintable(harness.warnings().join(u'\n')));
        for (int i = 1; i <= 10; ++i)
            swap->setProperty("payload", QVariantMap{{QStringLiteral("key"), QString::number(i)}});

        QCOMPARE(swap->property("currentKey").toString(), QStringLiteral("10"));
        QCOMPARE(swap->property("leavingCount").toInt(), 1);
        // The new item and the one leaving; the others went at once.
        QTRY_COMPARE(QmlViewHarness::itemsNamed(swap.get(), QStringLiteral("view")).size(), 2);
        // The last one leaves when its fade ends.
        QTRY_COMPARE(swap->property("leavingCount").toInt(), 0);
        QTRY_COMPARE(QmlViewHarness::itemsNamed(swap.get(), QStringLiteral("view")).size(), 1);
        QVERIFY2(harness.warnings().isEmpty(), qPrintable(harness.warnings().join(u'\n')));
    }
};

QTEST_MAIN(TestKeyedSwap)
#include "tst_keyedswap.moc"
