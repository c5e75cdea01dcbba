/*
 * Tests how NotchGeometry::forScreen turns a screen description into the notch the island fits. A
 * screen with both top insets yields its physical notch. A forced flag, a missing top-right inset
 * or a plain screen yields the virtual notch, and so does the VOREL_FORCE_VIRTUAL_NOTCH variable.
 */
#include "Core/NotchGeometry.h"
#include "fakes/FakeScreenProvider.h"

#include <QTest>

class TestNotchGeometry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void geometry()
    {
        const ScreenInfo notched = FakeScreenProvider::notchedScreen({0, 0, 1512, 982}, 38, 656);
        // The expected width of 200 equals 1512 − 2 × 656, and the height is the 38 passed in.
        QCOMPARE(NotchGeometry::forScreen(notched, false), (NotchGeometry{200, 38, true}));
        QCOMPARE(NotchGeometry::forScreen(notched, true), NotchGeometry::virtualNotch());

        ScreenInfo insetOnly = notched;
        // With the top-right auxiliary width gone, the screen no longer counts as notched.
        insetOnly.auxTopRightWidth.reset();
        QCOMPARE(NotchGeometry::forScreen(insetOnly, false), NotchGeometry::virtualNotch());

        QCOMPARE(NotchGeometry::forScreen(FakeScreenProvider::plainScreen(), false),
                 (NotchGeometry{180, 32, false}));
        // Equality also compares hasPhysicalNotch, not only the size.
        QVERIFY(!(NotchGeometry{180, 32, true} == NotchGeometry{180, 32, false}));
    }

    void environmentForcesVirtualNotch()
    {
        const ScreenInfo notched = FakeScreenProvider::notchedScreen();
        qunsetenv("VOREL_FORCE_VIRTUAL_NOTCH");
        QVERIFY(NotchGeometry::forScreen(notched).hasPhysicalNotch);
        qputenv("VOREL_FORCE_VIRTUAL_NOTCH", "");  // presence alone counts
        QCOMPARE(NotchGeometry::forScreen(notched), NotchGeometry::virtualNotch());
        // Unset again so later tests see the default.
        qunsetenv("VOREL_FORCE_VIRTUAL_NOTCH");
    }
};

QTEST_GUILESS_MAIN(TestNotchGeometry)
#include "tst_notchgeometry.moc"
