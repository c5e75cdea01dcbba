#include "Platform/Linux/OnDemandLibrary.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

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
};

QTEST_GUILESS_MAIN(TestOnDemandLibrary)
#include "tst_ondemandlibrary.moc"
