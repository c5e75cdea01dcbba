/*
 * Tests the pure parts of the devices scan one at a time: naming a device's kind, normalising
 * names into matching keys, parsing a battery report, building the HID battery table, merging all
 * of these into the shown list, and the Linux sources' static converters from BlueZ object maps, a
 * sysfs fixture and UPower properties. The sources produce PairedBluetoothDevice lists, report
 * readings and HID levels keyed by matching key, and DeviceListBuilder::build joins them by that
 * key. The helpers readings() and names() flatten results into string lists so that QCOMPARE can
 * show a whole result at once.
 */
#include "Services/Devices/DeviceClassifier.h"
#include "Services/Devices/DeviceListBuilder.h"
#include "Services/Devices/DeviceMatchingKey.h"
#include "Services/Devices/DeviceReportParser.h"
#include "Services/Devices/HidBatteryTable.h"
#include "Services/Devices/Linux/BluezPairedDeviceSource.h"
#include "Services/Devices/Linux/LinuxHidBatterySource.h"
#include "Services/Devices/Linux/UPowerDeviceReportSource.h"

#include <QFile>
#include <QTest>
#include <limits>

using K = ConnectedDeviceInfo::Kind;
// Needed so that Kind can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(ConnectedDeviceInfo::Kind)

namespace {

const QString kCorpus = QStringLiteral(VOREL_FIXTURES_DIR "/devices/report-corpus/");

QByteArray fixture(const QString &name)
{
    QFile f(kCorpus + name);
    // An unreadable file gives an empty array, which reportParse rejects before parsing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "key=level[+|-]" sorted; + charging, - not charging, nothing when unknown.
QStringList readings(const QHash<QString, DeviceReportReading> &table)
{
    // QHash order is unspecified, hence the sort; e.g. level 70 with charging false becomes
    // "anna's airpods pro=70-".
    QStringList out;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        QString s = it.key() + QLatin1Char('=') + QString::number(it->level);
        if (it->charging)
            s += *it->charging ? QLatin1Char('+') : QLatin1Char('-');
        out.append(s);
    }
    out.sort();
    return out;
}

// A null name leaves name unset, unlike "" which sets it empty; the address is "addr-" plus the
// name, and withAddress false leaves it unset so build must fall back to the name as id.
PairedBluetoothDevice paired(const char *name, bool connected, quint32 major = 0,
                             bool withAddress = true)
{
    PairedBluetoothDevice d;
    if (name)
        d.name = QString::fromUtf8(name);
    d.isConnected = connected;
    d.majorClass = major;
    if (name && withAddress)
        d.address = QStringLiteral("addr-") + QString::fromUtf8(name);
    return d;
}

QStringList names(const QList<ConnectedDeviceInfo> &list)
{
    QStringList out;
    for (const auto &d : list)
        out.append(d.name);
    return out;
}

} // namespace

class TestDevicesScan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Names beat the major class: "watch before airpods" and "ipad before watch" fix the order in
    // which name rules are tried, and "max" keeps its name kind despite class 4; without a name
    // match, classes 2, 4 and 7 give phone, headphones and watch, and 5 or any unknown class gives
    // other.
    void classify_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("majorClass");
        QTest::addColumn<K>("kind");
        QTest::newRow("iPhone") << "Anna's iPhone" << 0 << K::iphone;
        QTest::newRow("watch before airpods") << "Watch AirPods" << 0 << K::watch;
        QTest::newRow("ipad before watch") << "iPad Watch" << 0 << K::ipad;
        QTest::newRow("case ignored") << "AIRPODS PRO" << 0 << K::airpodsPro;
        QTest::newRow("max") << "AirPods Max" << 4 << K::airpodsMax;
        QTest::newRow("trackpad") << "Magic Trackpad" << 0 << K::trackpad;
        QTest::newRow("phone class") << "Pixel 8" << 2 << K::iphone;
        QTest::newRow("audio class") << "WH-1000XM4" << 4 << K::headphones;
        QTest::newRow("wearable class") << "Band" << 7 << K::watch;
        QTest::newRow("peripheral class") << "MX Anywhere" << 5 << K::other;
        QTest::newRow("unknown class") << "Thing" << 99 << K::other;
    }

    void classify()
    {
        QFETCH(QString, name);
        QFETCH(int, majorClass);
        QFETCH(K, kind);
        // The column is int, so the class is cast to the quint32 that classify() takes.
        QCOMPARE(DeviceClassifier::classify(name, static_cast<quint32>(majorClass)), kind);
    }

    // Trims, lower-cases, turns typographic quotes into ASCII apostrophes and no-break or narrow
    // no-break spaces into plain spaces.
    void matchingKey()
    {
        QCOMPARE(DeviceMatchingKey::of(QStringLiteral(" Anna\u2019s\u00A0AirPods\u202FPro\n")),
                 QStringLiteral("anna's airpods pro"));
        QCOMPARE(DeviceMatchingKey::of(QStringLiteral("\u2018Q\u2019")), QStringLiteral("'q'"));
    }

    // Spaces and tabs around the text are dropped and a % anywhere is ignored ("5%5" gives 55),
    // but a trailing newline makes the text invalid; only ASCII digits with an optional leading
    // plus, within 0 to 100, give a level, and an overflowing number gives none.
    void reportLevel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("level");  // -1: absent
        QTest::newRow("plain") << "55%" << 55;
        QTest::newRow("spaces around") << "  55 % " << 55;
        QTest::newRow("tab") << "\t7%" << 7;
        QTest::newRow("plus sign") << "+55" << 55;
        QTest::newRow("percent anywhere") << "5%5" << 55;
        QTest::newRow("line break kept") << "55%\n" << -1;
        QTest::newRow("negative") << "-3" << -1;
        QTest::newRow("above 100") << "101%" << -1;
        QTest::newRow("huge") << "99999999999%" << -1;
        QTest::newRow("letters") << "abc" << -1;
        QTest::newRow("empty after trimming") << " % " << -1;
        QTest::newRow("sign alone") << "+" << -1;
        QTest::newRow("fraction") << "5.5" << -1;
        QTest::newRow("non-ASCII digits") << QStringLiteral("\u0665\u0665") << -1;
    }

    void reportLevel()
    {
        QFETCH(QString, text);
        QFETCH(int, level);
        // value_or(-1) maps an absent level to the column's -1.
        QCOMPARE(DeviceReportParser::level(text).value_or(-1), level);
    }

    // Each fixture pins a parser rule: a repeated key keeps its last reading, elements of the
    // wrong shape are skipped, and a root that is not an object or not JSON gives an empty table.
    void reportParse_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("typical") << "typical.json"
                                 << QStringList{"anna's airpods pro=70-", "beats solo=80", "charging case=40",
                                                "magic keyboard=55+", "mx master 3=64"};
        QTest::newRow("later key replaces, odd elements skipped") << "replaced-and-odd.json" << QStringList{"a=6"};
        QTest::newRow("bad levels") << "bad-levels.json" << QStringList{};
        QTest::newRow("array root") << "array-root.json" << QStringList{};
        QTest::newRow("wrong shape") << "wrong-shape.json" << QStringList{};
        QTest::newRow("not JSON") << "garbage.txt" << QStringList{};
    }

    void reportParse()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, expected);
        const QByteArray json = fixture(file);
        // Guards against a missing fixture passing as the empty expected tables.
        QVERIFY(!json.isEmpty());
        QCOMPARE(readings(DeviceReportParser::parse(json)), expected);
    }

    // Only numeric levels from 0 to 100 are kept: an int, a byte and a whole double pass, while
    // text, 101, -3, NaN, a non-string Product and a missing percentage drop the entry; " magic
    // mouse " has the same matching key as "Magic Mouse" and replaces its 40 with 41.
    void hidTable()
    {
        const QList<QVariantMap> services{
            {{"BatteryPercent", 40}, {"Product", "Magic Mouse"}},
            {{"BatteryPercent", QVariant::fromValue<uchar>(41)}, {"Product", " magic mouse "}},  // replaces
            {{"BatteryPercent", "50"}, {"Product", "Text Percent"}},
            {{"BatteryPercent", 101}, {"Product", "Too Full"}},
            {{"BatteryPercent", -3}, {"Product", "Negative"}},
            {{"BatteryPercent", std::numeric_limits<double>::quiet_NaN()}, {"Product", "NaN"}},
            {{"BatteryPercent", 60.0}, {"Product", "Whole Double"}},
            {{"BatteryPercent", 70}, {"Product", 5}},
            {{"Product", "No Percent"}},
        };
        const QHash<QString, int> expected{{"magic mouse", 41}, {"whole double", 60}};
        QCOMPARE(HidBatteryTable::from(services), expected);
    }

    void listKeepsSortsAndMatches()
    {
        // Shows the builder's rules: an accessory whose link is down is skipped, a phone is listed
        // either way, a name already listed is skipped but one only seen skipped is not, empty or
        // missing names are dropped.
        const QList<PairedBluetoothDevice> list{
            paired("MX Mouse", true),
            paired("Desk Keyboard", false),            // accessory, link down: skipped
            paired("Anna\u2019s iPhone", false, 2),    // phone, link down: listed
            paired("Studio Headphones", true, 4),
            paired("Desk Keyboard", true),             // same name as a skipped one: listed
            paired("Studio Headphones", true, 4),      // duplicate name: skipped
            paired("Apple Watch", true),
            paired("", true),
            paired(nullptr, true),
            paired("iPad", true, 0, false),
            paired("Second Mouse", true),
        };
        // Report and HID tables are keyed by matching key, so the typographic apostrophe in the
        // phone's name still matches "anna's iphone".
        const QHash<QString, DeviceReportReading> report{
            {"anna's iphone", {80, true}}, {"studio headphones", {30, false}}};
        const QHash<QString, int> hid{{"mx mouse", 15}, {"studio headphones", 99}};

        const auto out = DeviceListBuilder::build(list, report, hid);
        // In this list linked devices come first, watch, tablet and headphones ahead of the rest,
        // which keep their input order; the unlinked phone is last.
        QCOMPARE(names(out), (QStringList{"Apple Watch", "iPad", "Studio Headphones", "MX Mouse",
                                          "Desk Keyboard", "Second Mouse", "Anna\u2019s iPhone"}));
        const auto &phone = out.last();
        QCOMPARE(phone.kind, K::iphone);
        QVERIFY(!phone.isLinkActive);
        QCOMPARE(phone.battery, std::optional<int>(80));
        QCOMPARE(phone.isCharging, std::optional<bool>(true));
        QCOMPARE(out.at(1).id, QStringLiteral("iPad"));  // no address: the name
        // The headphones have both a report reading and HID level 99; the report's 30 wins.
        QCOMPARE(out.at(2).battery, std::optional<int>(30));  // the report wins over the HID table
        QCOMPARE(out.at(2).isCharging, std::optional<bool>(false));
        QCOMPARE(out.at(3).battery, std::optional<int>(15));
        QCOMPARE(out.at(3).isCharging, std::optional<bool>());  // HID batteries never say
        QCOMPARE(out.at(3).id, QStringLiteral("addr-MX Mouse"));
    }

    // The link outranks the kind: a linked keyboard precedes a phone whose link is down.
    void linkedKeyboardBeforeUnlinkedPhone()
    {
        const auto out = DeviceListBuilder::build(
            {paired("iPhone", false), paired("Magic Keyboard", true)}, {}, {});
        QCOMPARE(names(out), (QStringList{"Magic Keyboard", "iPhone"}));
    }

    void bluezObjects()
    {
        // Builds an object in BlueZ's GetManagedObjects shape, with every Device1 property given
        // as a raw QVariant so each can carry the wrong type.
        auto device = [](QVariant paired, QVariant connected, QVariant alias, QVariant cls) {
            return QVariantMap{{"org.bluez.Device1", QVariantMap{{"Paired", paired}, {"Connected", connected},
                                                                  {"Alias", alias}, {"Class", cls},
                                                                  {"Address", "AA:BB:CC:DD:EE:01"}}}};
        };
        // Only dev_1 and dev_4 survive: the adapter has no Device1, dev_2 is not paired, dev_3's
        // Paired is text and dev_5's Device1 is not a map.
        QVariantMap objects{
            {"/org/bluez/hci0", QVariantMap{{"org.bluez.Adapter1", QVariantMap{}}}},
            {"/org/bluez/hci0/dev_1", device(true, true, "Headset", 0x240404u)},
            {"/org/bluez/hci0/dev_2", device(false, true, "Not Paired", 0u)},
            {"/org/bluez/hci0/dev_3", device("yes", true, "Wrong Type", 0u)},
            {"/org/bluez/hci0/dev_4", device(true, "no", 7, "x")},
            {"/org/bluez/hci0/dev_5", QVariantMap{{"org.bluez.Device1", 5}}},
        };
        // Battery1 is added afterwards because the initializer above cannot read objects while
        // building it.
        objects["/org/bluez/hci0/dev_1"] = [&] {
            QVariantMap m = objects.value("/org/bluez/hci0/dev_1").toMap();
            m.insert("org.bluez.Battery1", QVariantMap{{"Percentage", QVariant::fromValue<uchar>(73)}});
            return m;
        }();

        const auto list = BluezPairedDeviceSource::fromObjects(objects);
        // The list follows QVariantMap's sorted paths, so dev_1 comes before dev_4; Class 0x240404
        // yields major class 4.
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).name, std::optional<QString>("Headset"));
        QCOMPARE(list.at(0).majorClass, 4u);
        QVERIFY(list.at(0).isConnected);
        QCOMPARE(list.at(1).name, std::optional<QString>());  // alias of the wrong type
        // dev_4's Connected is the text "no", which reads as not connected.
        QVERIFY(!list.at(1).isConnected);

        const auto hid = HidBatteryTable::from(LinuxHidBatterySource::fromBluezObjects(objects));
        // The HID table takes the Battery1 Percentage keyed by the Alias's matching key.
        QCOMPARE(hid, (QHash<QString, int>{{"headset", 73}}));
    }

    void sysfsDeviceBatteries()
    {
        const auto hid = HidBatteryTable::from(
            LinuxHidBatterySource::fromSysfs(QStringLiteral(VOREL_FIXTURES_DIR "/power/laptop-battery")));
        QCOMPARE(hid, (QHash<QString, int>{{"mx master 3", 7}}));
    }

    // Runs UPower properties through entry(), reportJson() and the report parser, so that the
    // three stay in agreement; the headset's 64.4 comes out as 64, state 1 reads back as charging
    // and state 2 as not charging.
    void upowerReportRoundTrip()
    {
        auto dev = [](QVariant type, QVariant model, QVariant pct, QVariant state) {
            return QVariantMap{{"Type", type}, {"Model", model}, {"Percentage", pct}, {"State", state},
                               {"IsPresent", true}, {"PowerSupply", false}};
        };
        QList<std::pair<QString, QVariantMap>> entries;
        for (const QVariantMap &d : {dev(17u, "Anna\u2019s Headset", 64.4, 1u), dev(5u, "Mouse", 20.0, 2u),
                                     dev(2u, "Laptop battery", 50.0, 2u), dev(6u, "", 50.0, 2u),
                                     dev(6u, "NaN Keys", std::numeric_limits<double>::quiet_NaN(), 2u),
                                     dev(6u, "Text Keys", "50", 2u), dev("6", "Bad Type", 50.0, 2u)}) {
            // entry() returns nothing for the other five, so none of them reach the report.
            if (auto e = UPowerDeviceReportSource::entry(d))
                entries.append(*e);
        }
        QCOMPARE(readings(DeviceReportParser::parse(UPowerDeviceReportSource::reportJson(entries))),
                 (QStringList{"anna's headset=64+", "mouse=20-"}));
    }
};

QTEST_GUILESS_MAIN(TestDevicesScan)
#include "tst_devicesscan.moc"
