/*
 * Checks how InstallIdentity::compute builds an identity string from a bundle's version, build and
 * path plus a file-status lookup, and that current() names the running executable. The table rows
 * pass a fixed status through fixedStat, so the exact text can be compared. The on-disk test
 * passes the real statFile and checks only which changes alter the result. The text is
 * version(build), a dash, then either the status numbers joined by dots or a single word in their
 * place.
 */
#include "Onboarding/InstallIdentity.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using FileStat = InstallIdentity::FileStat;

// Builds a status lookup that ignores the path it is given and returns the same result every time,
// so each row sets the status whatever exists on disk.
InstallIdentity::StatFunction fixedStat(std::optional<FileStat> result)
{
    return [result](const QString &) { return result; };
}

} // namespace

// QTest needs these metatype declarations before its data table can hold std::optional columns and
// QFETCH can read them back.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<InstallIdentity::FileStat>)

class TestInstallIdentity : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void compose_data()
    {
        QTest::addColumn<std::optional<QString>>("version");
        QTest::addColumn<std::optional<QString>>("build");
        QTest::addColumn<QString>("path");
        QTest::addColumn<std::optional<FileStat>>("stat");
        QTest::addColumn<QString>("expected");

        // The four numbers appear in the expected text in declaration order, joined by dots, with
        // no padding.
        const FileStat file{42, 917, 81920, 1767225600};
        const std::optional<QString> none;
        QTest::newRow("installed copy")
            << std::optional<QString>("1.4") << std::optional<QString>("27")
            << "/usr/bin/vorel" << std::optional<FileStat>(file)
            << "1.4(27)-42.917.81920.1767225600";
        // A path under /tmp/.mount_ gives translocated even though the status lookup would
        // succeed.
        QTest::newRow("temporary mount")
            << std::optional<QString>("1.4") << std::optional<QString>("27")
            << "/tmp/.mount_VorelX1/usr/bin/vorel" << std::optional<FileStat>(file)
            << "1.4(27)-translocated";
        // A missing version and a missing build each print as 0.
        QTest::newRow("no version values")
            << none << none << "/usr/bin/vorel" << std::optional<FileStat>(file)
            << "0(0)-42.917.81920.1767225600";
        QTest::newRow("unreadable file")
            << std::optional<QString>("1.4") << std::optional<QString>("27")
            << "/usr/bin/vorel" << std::optional<FileStat>() << "1.4(27)-unknown";
        // An empty path gives unknown although the lookup is fixed to succeed, and the absent
        // build still prints 0.
        QTest::newRow("no path")
            << std::optional<QString>("1.4") << none << "" << std::optional<FileStat>(file)
            << "1.4(0)-unknown";
        // Extreme values print in full: the first two fields reach the unsigned 64-bit maximum,
        // the third the signed maximum, and the fourth may be negative.
        QTest::newRow("largest numbers")
            << std::optional<QString>("2.0") << std::optional<QString>("31") << "/opt/vorel"
            << std::optional<FileStat>(FileStat{UINT64_MAX, UINT64_MAX, INT64_MAX, -1})
            << "2.0(31)-18446744073709551615.18446744073709551615.9223372036854775807.-1";
    }

    void compose()
    {
        QFETCH(std::optional<QString>, version);
        QFETCH(std::optional<QString>, build);
        QFETCH(QString, path);
        QFETCH(std::optional<FileStat>, stat);
        QFETCH(QString, expected);
        QCOMPARE(InstallIdentity::compute(BundleInfo{version, build, path}, fixedStat(stat)),
                 expected);
    }

    // On a real disk: relaunching the same file keeps the identity, a copy of it or the same
    // file rewritten in place does not.
    void realFilesTellCopiesApart()
    {
        QTemporaryDir dir;
        const QString original = dir.filePath("vorel");
        QFile f(original);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("build one");
        f.close();
        const BundleInfo bundle{QString("1.0"), QString("5"), original};
        const QString first = InstallIdentity::compute(bundle, &InstallIdentity::statFile);
        QVERIFY(!first.endsWith("unknown"));
        // A second computation over the same untouched file must give the same text, so the
        // identity can be compared across launches.
        QCOMPARE(InstallIdentity::compute(bundle, &InstallIdentity::statFile), first);

        const QString copy = dir.filePath("vorel-copy");
        QVERIFY(QFile::copy(original, copy));
        QVERIFY(InstallIdentity::compute({bundle.shortVersion, bundle.build, copy},
                                         &InstallIdentity::statFile)
                != first);

        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("build two, rewritten where it lay");
        f.close();
        // Rewriting the same path in place must change the identity, so it cannot come from the
        // path and version alone.
        QVERIFY(InstallIdentity::compute(bundle, &InstallIdentity::statFile) != first);

        QCOMPARE(InstallIdentity::compute({bundle.shortVersion, bundle.build,
                                           dir.filePath("missing")},
                                          &InstallIdentity::statFile),
                 QString("1.0(5)-unknown"));
    }

    void currentNamesThisExecutable()
    {
        const QString id = InstallIdentity::current();
        // The macros are adjacent string literals, so the prefix is the built-in version and build
        // number in the same version(build)- form.
        QVERIFY(id.startsWith(QStringLiteral(VOREL_VERSION "(" VOREL_BUILD_NUMBER ")-")));
        QVERIFY(!id.endsWith("unknown"));
        QCOMPARE(InstallIdentity::current(), id);
    }
};

QTEST_GUILESS_MAIN(TestInstallIdentity)
#include "tst_installidentity.moc"
