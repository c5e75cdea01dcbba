/*
 * Exercises the device views at three levels: pure DeviceViewRules functions checked against data
 * tables, DeviceRowsModel's row-by-row updates checked with signal spies and Qt's model tester,
 * and the QML DevicesMediumRow and DevicesExpandedView loaded into a harness window. The helpers
 * in the anonymous namespace build ConnectedDeviceInfo values whose id is derived from the name,
 * so equal names give equal ids, and wrap them as QVariants the way the views receive them. init
 * creates and exposes a fresh window before each test and cleanup destroys it, so no item from one
 * test survives into the next.
 */
#include "Core/StandardColors.h"
#include "UI/Devices/DeviceRowsModel.h"
#include "UI/Devices/DeviceViewRules.h"
#include "UI/Symbols.h"
#include "fakes/QmlViewHarness.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using K = ConnectedDeviceInfo::Kind;

namespace {

// Builds a device whose id is the name with "id-" in front, so two devices given the same name
// share an id; battery and charging stay empty unless passed.
ConnectedDeviceInfo dev(const QString &name, K kind, bool linked, std::optional<int> battery = std::nullopt,
                        std::optional<bool> charging = std::nullopt)
{
    return {QStringLiteral("id-") + name, name, kind, battery, charging, linked};
}

QVariant asValue(const ConnectedDeviceInfo &d)
{
    return QVariant::fromValue(d);
}

// Wraps each device as a QVariant, keeping the order; this is the list shape both setDevices and
// the views' devices property take.
QVariantList asList(const QList<ConnectedDeviceInfo> &list)
{
    QVariantList out;
    for (const auto &d : list)
        out.append(asValue(d));
    return out;
}

// Makes n linked devices of kind other, named "Device 0" up to "Device n-1", so their ids are
// distinct and their names predictable in the expected strings.
QList<ConnectedDeviceInfo> many(int n)
{
    QList<ConnectedDeviceInfo> out;
    for (int i = 0; i < n; ++i)
        out.append(dev(QStringLiteral("Device %1").arg(i), K::other, true));
    return out;
}

// Called without an object throughout, so it is a static lookup of all items with a given object
// name under a root.
constexpr auto itemsNamed = &QmlViewHarness::itemsNamed;

} // namespace

class TestDeviceViews : public QObject {
    Q_OBJECT

    std::unique_ptr<QmlViewHarness> m_view;

    // Every snippet needs the Vorel import to see the device views, so it is prepended here; props
    // become the root item's initial properties.
    QQuickItem *load(const QByteArray &qml, const QVariantMap &props)
    {
        return m_view->load("import Vorel\n" + qml, props, QStringLiteral("devices"));
    }

private Q_SLOTS:
    void init()
    {
        m_view = std::make_unique<QmlViewHarness>(QSize(400, 300));
        // Waiting for exposure means sizes, layout and visibility are settled before any test
        // reads them.
        QVERIFY(QTest::qWaitForWindowExposed(m_view->window()));
    }

    void cleanup()
    {
        // Destroying the harness drops every item the test loaded, so the next test starts from an
        // empty window.
        m_view.reset();
    }

    // Boundary table for level colours: 20 and below is red, 21 to 35 orange, 36 and up green;
    // each edge is checked from both sides.
    void levelColours_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QColor>("color");
        QTest::newRow("0") << 0 << StandardColors::red();
        QTest::newRow("20") << 20 << StandardColors::red();
        QTest::newRow("21") << 21 << StandardColors::orange();
        QTest::newRow("35") << 35 << StandardColors::orange();
        QTest::newRow("36") << 36 << StandardColors::green();
    }

    void levelColours()
    {
        QFETCH(int, level);
        QFETCH(QColor, color);
        QCOMPARE(DeviceViewRules::levelColor(level), color);
    }

    // The title uses the singular only for one. With seven devices the symbol list stops at three
    // and the names line joins just the first two with a middle dot, while a single device shows
    // its name alone. With no levels at all there is no headline; in the second list the expected
    // headline is 0, so a level of 0 still counts as a level.
    void mediumRowRules()
    {
        QCOMPARE(DeviceViewRules::mediumTitle(1), QStringLiteral("1 device"));
        QCOMPARE(DeviceViewRules::mediumTitle(2), QStringLiteral("2 devices"));
        QCOMPARE(DeviceViewRules::mediumTitle(7), QStringLiteral("7 devices"));

        const auto seven = many(7);
        QCOMPARE(DeviceViewRules::mediumSymbols(seven).size(), 3);
        QCOMPARE(DeviceViewRules::mediumNames(seven), QStringLiteral("Device 0 \u00B7 Device 1"));
        QCOMPARE(DeviceViewRules::mediumNames({dev("Solo", K::other, true)}), QStringLiteral("Solo"));

        QCOMPARE(DeviceViewRules::headlineLevel(seven), std::optional<int>());
        const QList<ConnectedDeviceInfo> secondHasLevel{dev("A", K::iphone, false), dev("B", K::mouse, true, 0),
                                                        dev("C", K::mouse, true, 90)};
        QCOMPARE(DeviceViewRules::headlineLevel(secondHasLevel), std::optional<int>(0));
    }

    // The table expects width = 34 × level / 100 with a floor of 2: 50 gives 17, 100 gives 34, and
    // 0 gives 2 so an empty bar stays visible. Levels outside 0 to 100 land on the ends: -5 gives
    // 2 and 150 gives 34.
    void barWidths_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("width");
        QTest::newRow("0") << 0 << 2.0;
        QTest::newRow("50") << 50 << 17.0;
        QTest::newRow("100") << 100 << 34.0;
        QTest::newRow("below range") << -5 << 2.0;
        QTest::newRow("above range") << 150 << 34.0;
    }

    void barWidths()
    {
        QFETCH(int, level);
        QFETCH(double, width);
        QCOMPARE(DeviceViewRules::barWidth(level), width);
    }

    // For devices without a level, the status follows the link (Paired when down, Connected when
    // up) and an unlinked row dims to 0.65. The tooltip depends on the kind and link: phone and
    // watch share one sentence, a keyboard gets another, and unlinked headphones are told to
    // connect.
    void rowWithoutLevel_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<double>("opacity");
        QTest::newRow("phone, link down") << int(K::iphone) << false << "Paired"
            << QStringLiteral("Kit doesn't share its battery level with your computer over Bluetooth.")
            << 0.65;
        QTest::newRow("watch, linked") << int(K::watch) << true << "Connected"
            << QStringLiteral("Kit doesn't share its battery level with your computer over Bluetooth.")
            << 1.0;
        QTest::newRow("keyboard, linked") << int(K::keyboard) << true << "Connected"
                                          << "Kit doesn't report a battery level." << 1.0;
        QTest::newRow("headphones, link down") << int(K::headphones) << false << "Paired"
                                               << "Connect Kit to see its battery." << 0.65;
    }

    void rowWithoutLevel()
    {
        QFETCH(int, kind);
        QFETCH(bool, linked);
        QFETCH(QString, status);
        QFETCH(QString, tooltip);
        QFETCH(double, opacity);
        // The kind travels through the data table as an int and is cast back to the enum here.
        const auto d = dev(QStringLiteral("Kit"), static_cast<K>(kind), linked);
        QCOMPARE(DeviceViewRules::statusText(d), status);
        QCOMPARE(DeviceViewRules::noBatteryReason(d), tooltip);
        QCOMPARE(DeviceViewRules::rowOpacity(d), opacity);
    }

    // The bolt needs both a known level and charging set to true: an unknown charging state,
    // false, or charging without a level all hide it.
    void boltOnlyWhileCharging()
    {
        QVERIFY(!DeviceViewRules::showsBolt(dev("A", K::mouse, true, 50)));
        QVERIFY(!DeviceViewRules::showsBolt(dev("A", K::mouse, true, 50, false)));
        QVERIFY(DeviceViewRules::showsBolt(dev("A", K::mouse, true, 50, true)));
        QVERIFY(!DeviceViewRules::showsBolt(dev("A", K::mouse, true, std::nullopt, true)));
    }

    void everyKindHasASymbol()
    {
        // Covers every kind whose integer value lies between iphone and other, so each of those
        // must have a symbol that Symbols knows.
        for (int k = int(K::iphone); k <= int(K::other); ++k)
            QVERIFY(Symbols::contains(ConnectedDeviceInfo::symbolFor(static_cast<K>(k))));
        QVERIFY(Symbols::contains(QStringLiteral("bolt.fill")));
    }

    // A plain map is not a device and yields a default-constructed one; a battery of 101 is out of
    // range and comes back empty while 64 is kept; fromList drops the bare integer and keeps only
    // the one real device.
    void valuesThatAreNoDevice()
    {
        QCOMPARE(DeviceViewRules::deviceOf(QVariantMap{{"name", "A"}, {"battery", 50}}), ConnectedDeviceInfo{});
        QCOMPARE(DeviceViewRules::deviceOf(asValue(dev("A", K::mouse, true, 101))).battery, std::optional<int>());
        QCOMPARE(DeviceViewRules::deviceOf(asValue(dev("A", K::mouse, true, 64))).battery, std::optional<int>(64));
        QCOMPARE(DeviceViewRules::fromList({QVariant(3), asValue(dev("B", K::keyboard, true))}).size(), 1);
    }

    // Moving from A, B, C to B with a new level, D, C must be reported as exactly one removal (A),
    // one insertion (D) and one dataChanged (B), never a reset, so views keep the rows they
    // already show. QAbstractItemModelTester checks the model's consistency on every signal it
    // emits.
    void rowsKeepTheirIdentity()
    {
        DeviceRowsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const auto a = dev("A", K::mouse, true, 50), b = dev("B", K::keyboard, true),
                   c = dev("C", K::iphone, false), d = dev("D", K::watch, true);
        model.setDevices(asList({a, b, c}));
        QCOMPARE(model.rowCount(), 3);

        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // The copy keeps B's id, so the model must treat it as the same row carrying new data
        // rather than as a new row.
        auto b2 = b;
        b2.battery = 30;
        model.setDevices(asList({b2, d, c}));
        QCOMPARE(model.devices(), asList({b2, d, c}));
        QCOMPARE(removed.count(), 1);   // A
        QCOMPARE(inserted.count(), 1);  // D
        QCOMPARE(changed.count(), 1);   // B's battery
        QCOMPARE(reset.count(), 0);

        // Seven entries, the last repeating Device 0's id, must come out as five rows.
        model.setDevices(asList(many(6)) + asList({dev("Device 0", K::other, true)}));
        QCOMPARE(model.rowCount(), 5);
    }

    // The headline is 21% in orange because 21 lies in the orange band, and the names line lists
    // only the first two names. Setting devices on the live item afterwards must update the title
    // to the singular and hide the headline, since Solo has no level.
    void mediumRowView()
    {
        const QList<ConnectedDeviceInfo> list{dev("Anna's iPhone", K::iphone, false), dev("Magic Mouse", K::mouse, true, 21),
                                              dev("Keys", K::keyboard, true, 90)};
        QQuickItem *row = load("DevicesMediumRow { width: 300 }\n", {{"devices", asList(list)}});
        QVERIFY(row);
        auto find = [&](const char *n) { return row->findChild<QQuickItem *>(QLatin1String(n)); };
        QCOMPARE(find("title")->property("text").toString(), QStringLiteral("3 devices"));
        QCOMPARE(find("names")->property("text").toString(), QStringLiteral("Anna's iPhone \u00B7 Magic Mouse"));
        QVERIFY(find("headlineLevel")->isVisible());
        QCOMPARE(find("headlineLevel")->property("text").toString(), QStringLiteral("21%"));
        QCOMPARE(find("headlineLevel")->property("color").value<QColor>(), StandardColors::orange());

        row->setProperty("devices", asList({dev("Solo", K::other, true)}));
        QCOMPARE(find("title")->property("text").toString(), QStringLiteral("1 device"));
        QVERIFY(!find("headlineLevel")->isVisible());
    }

    // Six devices go in but five deviceRow items are expected; QTRY_COMPARE waits until the view
    // has created them. The charging pods at 50 show the bolt, 50% and a fill 17 wide (the bar
    // width for 50) with no status text; the unlinked phone without a level shows Paired and its
    // body dims to 0.65.
    void expandedViewAndRows()
    {
        QList<ConnectedDeviceInfo> list = many(6);
        list[0] = dev("Charging Pods", K::airpods, true, 50, true);
        list[1] = dev("Old Phone", K::iphone, false);
        QQuickItem *view = load("DevicesExpandedView { width: 300 }\n", {{"devices", asList(list)}});
        QVERIFY(view);
        QTRY_COMPARE(itemsNamed(view, QStringLiteral("deviceRow")).size(), 5);
        const auto rows = itemsNamed(view, QStringLiteral("deviceRow"));

        // Takes the first item with that name inside one row, or null when there is none.
        auto in = [](QQuickItem *root, const char *n) { return itemsNamed(root, QLatin1String(n)).value(0); };
        QQuickItem *pods = rows.at(0);
        QVERIFY(in(pods, "bolt")->isVisible());
        QCOMPARE(in(pods, "level")->property("text").toString(), QStringLiteral("50%"));
        QCOMPARE(in(pods, "levelFill")->width(), 17.0);
        QVERIFY(!in(pods, "status")->isVisible());

        QQuickItem *phone = rows.at(1);
        QVERIFY(!in(phone, "bolt")->isVisible());
        QCOMPARE(in(phone, "status")->property("text").toString(), QStringLiteral("Paired"));
        QCOMPARE(in(phone, "body")->opacity(), 0.65);
        QCOMPARE(in(pods, "body")->opacity(), 1.0);
    }

    // A name that fits is shown whole (its width never rounded down below its natural width);
    // only a name that does not fit is cut short.
    void namesElideOnlyWhenTheyDoNotFit_data()
    {
        // Three widths, so the check holds across more than one row width rather than at a single
        // size.
        QTest::addColumn<int>("width");
        QTest::newRow("300") << 300;
        QTest::newRow("360") << 360;
        QTest::newRow("400") << 400;
    }
    void namesElideOnlyWhenTheyDoNotFit()
    {
        QFETCH(int, width);
        // These names are expected to fit at every tested width; the mix of levels, charging
        // states and one unlinked device varies what each row shows beside the name.
        const QList<ConnectedDeviceInfo> list{
            dev("Sam's Phone", K::iphone, true, 82, false),
            dev("Galaxy Buds2 Pro", K::airpodsPro, true, 64, false),
            dev("WH-1000XM4", K::headphones, false),
            dev("MX Keys", K::keyboard, true, 100),
            dev("Pixel Watch", K::watch, true, 41, true),
        };
        QQuickItem *view = load("DevicesExpandedView { width: " + QByteArray::number(width) + " }\n",
                                {{"devices", asList(list)}});
        QVERIFY(view);
        QTRY_COMPARE(itemsNamed(view, QStringLiteral("deviceRow")).size(), 5);
        for (QQuickItem *name : itemsNamed(view, QStringLiteral("name"))) {
            // A name fits only when it is not marked truncated and its laid-out width is at least
            // its natural width; on failure the message prints the text and both widths.
            QVERIFY2(!name->property("truncated").toBool() && name->width() >= name->implicitWidth(),
                     qPrintable(name->property("text").toString() + QStringLiteral(": ")
                                + QString::number(name->width()) + QStringLiteral(" < ")
                                + QString::number(name->implicitWidth())));
        }

        // The long name at width 150 cannot fit, so it must end up truncated; QTRY_VERIFY waits
        // for layout to settle before reading the flag.
        QQuickItem *narrow = load("DevicesExpandedView { width: 150 }\n",
                                  {{"devices", asList({dev("Logitech MX Master 3S for Business", K::mouse, true, 15, false)})}});
        QVERIFY(narrow);
        QTRY_COMPARE(itemsNamed(narrow, QStringLiteral("name")).size(), 1);
        QTRY_VERIFY(itemsNamed(narrow, QStringLiteral("name")).at(0)->property("truncated").toBool());
    }
};

QTEST_MAIN(TestDeviceViews)
#include "tst_deviceviews.moc"
