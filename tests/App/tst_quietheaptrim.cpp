#include "App/QuietHeapTrim.h"
#include "Core/ActivityEngine.h"
#include "Core/DebugTrace.h"
#include "Core/EventBus.h"
#include "fakes/ManualScheduler.h"

#include <QTemporaryDir>
#include <QTest>

class TestQuietHeapTrim : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One trim per quiet spell, counted from the last change of a burst, and nothing
    // scheduled while the island stays at rest.
    void trimsOnceAfterTheLastChange()
    {
        QTemporaryDir dir;
        DebugTrace::setPath(dir.filePath(QStringLiteral("trace.log")));
        EventBus bus;
        ManualScheduler scheduler;
        ActivityEngine engine(bus, scheduler);
        int trims = 0;
        QuietHeapTrim trim(engine, scheduler, [&] { ++trims; });
        engine.start();

        scheduler.advance(60);
        QCOMPARE(trims, 0);  // at rest from the start: nothing to give back, nothing runs

        const auto change = [&](int i) {
            bus.post(IslandEvent::ended(QString::number(i)));
            QCoreApplication::processEvents();
        };
        for (int i = 0; i < 4; ++i) {
            change(i);
            scheduler.advance(3);  // a burst with gaps shorter than the quiet spell
        }
        QCOMPARE(trims, 0);
        scheduler.advance(QuietHeapTrim::kQuietSeconds - 3 - 0.01);
        QCOMPARE(trims, 0);
        scheduler.advance(0.02);
        QCOMPARE(trims, 1);
        scheduler.advance(600);
        QCOMPARE(trims, 1);  // once per quiet spell, no periodic trim

        change(9);
        scheduler.advance(QuietHeapTrim::kQuietSeconds);
        QCOMPARE(trims, 2);
    }
};

QTEST_GUILESS_MAIN(TestQuietHeapTrim)
#include "tst_quietheaptrim.moc"
