#include "Core/DebugTrace.h"
#include "Platform/Linux/OnDemandLibrary.h"
#include "Services/Calendar/Linux/OnDemandCalendarStore.h"
#include "Services/Weather/Linux/OnDemandPlaceNamer.h"
#include "Services/Weather/LocationProxy.h"
#include "fakes/FakeLocationSource.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace {

// Whether a shared library whose file name contains `part` is mapped into this process.
bool mapped(const char *part)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(part);
}

} // namespace

// The libraries of features that may be off are not loaded with the program, only when the
// feature first needs them.
class TestOnDemandLibrary : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nothingHeavyIsLoadedAtStart()
    {
        for (const char *library : {"libecal-2.0", "libgeocode-glib", "libQt6Multimedia", "libvorel_calendar_eds",
                                    "libvorel_place_names", "libvorel_chimes"})
            QVERIFY2(!mapped(library), library);
    }

    void eachLibraryComesInWhenAsked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("brings");
        QTest::newRow("calendar store") << "calendar_eds" << "vorel_calendar_store" << "libecal-2.0";
        QTest::newRow("place names") << "place_names" << "vorel_place_namer" << "libgeocode-glib";
        QTest::newRow("chimes") << "chimes" << "vorel_chime_player" << "libQt6Multimedia";
    }

    void eachLibraryComesInWhenAsked()
    {
        QFETCH(QString, name);
        QFETCH(QString, entry);
        QFETCH(QString, brings);
        QVERIFY(!OnDemandLibrary::isLoaded(qPrintable(name)));
        QVERIFY(OnDemandLibrary::resolve(qPrintable(name), qPrintable(entry)));
        QVERIFY(OnDemandLibrary::isLoaded(qPrintable(name)));
        QVERIFY2(mapped(qPrintable(brings)), qPrintable(brings));
    }

    // The console names the one file that was tried, beside the program's own library, not a
    // variant of its name that the loader guessed.
    void aMissingLibraryOrEntryIsNoneNotACrash()
    {
        const QString path = OnDemandLibrary::pathOf("nothing");
        QVERIFY(QFileInfo(path).isAbsolute());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(
            QStringLiteral("^Vorel: cannot load %1: %1: cannot open shared object file")
                .arg(QRegularExpression::escape(path))));
        QVERIFY(!OnDemandLibrary::resolve("nothing", "vorel_nothing"));
        QVERIFY(!OnDemandLibrary::resolve("nothing", "vorel_nothing"));  // said once
        QVERIFY(!OnDemandLibrary::isLoaded("nothing"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(
            QStringLiteral("^Vorel: %1 has no vorel_nothing$")
                .arg(QRegularExpression::escape(OnDemandLibrary::pathOf("chimes")))));
        QVERIFY(!OnDemandLibrary::resolve("chimes", "vorel_nothing"));
    }

    // Without its library, the calendar is "not installed" rather than refused, and place
    // names are not looked up: the weather is told so, goes on without a name, and the trace
    // says it once.
    void aMissingLibraryMeansNotInstalled()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot load .*libvorel_no_calendar\\.so")));
        OnDemandCalendarStore store("no_calendar");
        std::optional<CalendarStore::Access> access;
        store.requestAccess([&](CalendarStore::Access a) { access = a; });
        QTRY_VERIFY(access.has_value());
        QCOMPARE(*access, CalendarStore::Access::notInstalled);

        QTemporaryDir dir;
        DebugTrace::setPath(dir.filePath(QStringLiteral("trace.log")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot load .*libvorel_no_place_names\\.so")));
        OnDemandPlaceNamer namer("no_place_names");
        FakeLocationSource source;
        LocationProxy proxy(source, namer);
        QList<std::optional<QString>> names;
        proxy.onLocation = [&](const QGeoCoordinate &, const std::optional<QString> &name) { names.append(name); };
        for (int request = 0; request < 2; ++request) {
            proxy.didDeliver = false;
            source.deliver({QGeoCoordinate(59.91, 10.75)});
        }
        QTest::qWait(50);  // the answers come a turn later; none of them brings a name
        QCOMPARE(names, (QList<std::optional<QString>>{std::nullopt, std::nullopt}));
        QFile trace(DebugTrace::path());
        DebugTrace::setPath(DebugTrace::defaultPath());
        QVERIFY(trace.open(QIODevice::ReadOnly));
        QCOMPARE(trace.readAll().count("Weather: place names not installed"), 1);
    }
};

QTEST_GUILESS_MAIN(TestOnDemandLibrary)
#include "tst_ondemandlibrary.moc"
