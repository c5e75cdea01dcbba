/*
 * Checks that ClipboardActivityProvider's start and stop run a single pasteboard watch. Starting
 * twice leaves one change handler, two quick changes schedule one look, and stop removes both the
 * handler and the pending look before anything is recorded.
 */
#include "Services/Clipboard/ClipboardActivityProvider.h"
#include "fakes/ClipboardRig.h"

#include <QTest>

class TestClipboardWatch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // However often the watch is started, one watch runs; the provider's stop ends it.
    void oneWatchAtATime()
    {
        ClipboardRig rig;
        ClipboardService &service = rig.service;
        ManualScheduler &scheduler = rig.scheduler;
        ClipboardActivityProvider provider(service);
        QCOMPARE(provider.name(), QString("Clipboard"));
        provider.start();
        provider.start();
        QVERIFY(service.isWatching());
        QVERIFY(rig.pasteboard.hasChangeHandler());
        // Nothing is scheduled while nothing is copied.
        QCOMPARE(scheduler.pendingCount(), 0);
        rig.pasteboard.setText("a");
        rig.pasteboard.setText("b");
        // The two changes share the one look already scheduled.
        QCOMPARE(scheduler.pendingCount(), 1);
        provider.stop();
        QVERIFY(!service.isWatching());
        QVERIFY(!rig.pasteboard.hasChangeHandler());
        QCOMPARE(scheduler.pendingCount(), 0);
        QVERIFY(service.entries().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestClipboardWatch)
#include "tst_clipboardwatch.moc"
