#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// The layers of src/, lowest first: the one place this order is written (HACKING.md shows the
// same). A file belongs to the layer of the longest prefix below that its path under src/
// starts with; it may include its own layer and the layers below it, never one above.
const QList<QStringList> &layersLowestFirst()
{
    static const QList<QStringList> layers = {
        // Plain records and the platform layer, with what every layer reads: the checked
        // number conversions, the standard colours, the debug trace and the settings store.
        {QStringLiteral("Activities/"), QStringLiteral("Platform/"),
         QStringLiteral("Core/SafeNumber."), QStringLiteral("Core/StandardColors."),
         QStringLiteral("Core/DebugTrace."),
         QStringLiteral("Settings/SettingsStore.")},
        // The activity engine, the event bus and the island's window.
        {QStringLiteral("Core/")},
        {QStringLiteral("Services/")},
        // The windows' models, with the window they open in and the catalogue of providers the
        // feature switches ask.
        {QStringLiteral("Settings/"), QStringLiteral("Onboarding/"), QStringLiteral("Feedback/"),
         QStringLiteral("App/ShellWindow."), QStringLiteral("App/ProviderCatalogue.")},
        // The views and their rules.
        {QStringLiteral("UI/")},
        // Start-up: the only layer that knows every other and wires them.
        {QStringLiteral("App/")},
    };
    return layers;
}

// The layer of a path under src/, or -1 when no layer names it.
int layerOfPath(const QString &path)
{
    int layer = -1;
    qsizetype longest = 0;
    const QList<QStringList> &layers = layersLowestFirst();
    for (int i = 0; i < layers.size(); ++i) {
        for (const QString &prefix : layers.at(i)) {
            if (prefix.size() > longest && path.startsWith(prefix)) {
                longest = prefix.size();
                layer = i;
            }
        }
    }
    return layer;
}

bool isSourceFile(const QString &path)
{
    return path.endsWith(QLatin1String(".h")) || path.endsWith(QLatin1String(".cpp"));
}

QString srcRoot()
{
    return QStringLiteral(VOREL_TESTS_DIR "/../src");
}

// Every C++ source under src/, as its path relative to src/.
QStringList sourceFiles()
{
    const QString root = QDir(srcRoot()).canonicalPath();
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (isSourceFile(path))
            files.append(path.mid(root.size() + 1));
    }
    files.sort();
    return files;
}

// The quoted includes of one file.
QStringList includesOf(const QString &relativePath)
{
    QFile file(srcRoot() + QLatin1Char('/') + relativePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    QStringList includes;
    for (auto it = include.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();)
        includes.append(it.next().captured(1));
    return includes;
}

// The included path as a path under src/; empty for an include from outside src/.
QString includedSourcePath(const QString &include)
{
    const QString top = include.section(QLatin1Char('/'), 0, 0) + QLatin1Char('/');
    for (const QStringList &layer : layersLowestFirst()) {
        for (const QString &prefix : layer) {
            if (prefix.startsWith(top))
                return include;
        }
    }
    return {};
}

} // namespace

class TestLayering : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everySourceHasALayer()
    {
        const QStringList files = sourceFiles();
        QVERIFY2(files.size() > 100, qPrintable(QStringLiteral("no sources under ") + srcRoot()));
        QStringList without;
        for (const QString &file : files) {
            if (layerOfPath(file) < 0)
                without.append(file);
        }
        QVERIFY2(without.isEmpty(), qPrintable(QStringLiteral("no layer for: ") + without.join(u", ")));
    }

    void noIncludeRunsUpward()
    {
        QStringList upward;
        for (const QString &file : sourceFiles()) {
            const int from = layerOfPath(file);
            for (const QString &include : includesOf(file)) {
                const QString target = includedSourcePath(include);
                if (target.isEmpty())
                    continue;
                if (layerOfPath(target) > from)
                    upward.append(file + QStringLiteral(" -> ") + include);
            }
        }
        QVERIFY2(upward.isEmpty(),
                 qPrintable(QStringLiteral("includes from a lower layer to a higher one:\n  ")
                            + upward.join(QStringLiteral("\n  "))));
    }

    // The edges that once ran upward stay refused by the order above.
    void formerUpwardEdgesAreRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("include");
        QTest::newRow("payload -> weather service")
            << "Activities/ActivityPayload.h" << "Services/Weather/WeatherInfo.h";
        QTest::newRow("clipboard record -> clipboard service")
            << "Activities/ClipboardInfo.h" << "Services/Clipboard/ClipboardKind.h";
        QTest::newRow("update -> activation policy")
            << "Services/Update/UpdateService.cpp" << "App/ActivationPolicy.h";
        QTest::newRow("update -> bundle")
            << "Services/Update/UpdateService.cpp" << "App/BundleInfo.h";
        QTest::newRow("update -> install identity")
            << "Services/Update/UpdateService.cpp" << "Onboarding/InstallIdentity.h";
        QTest::newRow("update -> tour")
            << "Services/Update/UpdateService.cpp" << "Onboarding/OnboardingController.h";
        QTest::newRow("feedback -> bundle")
            << "Services/Feedback/FeedbackService.cpp" << "App/BundleInfo.h";
        QTest::newRow("weather -> feature switches")
            << "Services/Weather/WeatherService.cpp" << "Onboarding/FeatureGate.h";
        QTest::newRow("spring -> theme") << "Core/IslandSpring.cpp" << "UI/Theme.h";
        QTest::newRow("appearance page -> theme")
            << "Settings/Pages/AppearanceSettingsModel.cpp" << "UI/Theme.h";
        QTest::newRow("focus page -> HUD rules")
            << "Settings/Pages/FocusSettingsModel.cpp" << "UI/SystemStats/SystemHUDRules.h";
    }

    void formerUpwardEdgesAreRefused()
    {
        QFETCH(QString, file);
        QFETCH(QString, include);
        QVERIFY(!includedSourcePath(include).isEmpty());
        QVERIFY(layerOfPath(include) > layerOfPath(file));
    }
};

QTEST_APPLESS_MAIN(TestLayering)
#include "tst_layering.moc"
