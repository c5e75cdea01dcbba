/*
 * Checks how SceneRenderer picks between its raster renderer and one the user names through the
 * environment. prefersRaster takes a QProcessEnvironment, so its rows are tested without touching
 * the process environment: blank values and unrelated variables keep raster, while any of the
 * three renderer variables turns it off. choose writes the real environment, so the second test
 * clears every involved variable before each step and after the last.
 */
#include "UI/SceneRenderer.h"

#include <QTest>

// The raster renderer is Vorel's own choice; a renderer the user names by environment wins.
class TestSceneRenderer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void prefersRasterUnlessTheEnvironmentChooses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("raster");
        QTest::newRow("nothing set") << QString() << QString() << true;
        QTest::newRow("an unrelated variable") << "QT_QPA_PLATFORM" << "xcb" << true;
        QTest::newRow("set but blank") << "QT_QUICK_BACKEND" << "  " << true;
        QTest::newRow("OpenGL asked for") << "QT_QUICK_BACKEND" << "opengl" << false;
        QTest::newRow("software asked for") << "QT_QUICK_BACKEND" << "software" << false;
        QTest::newRow("old name") << "QMLSCENE_DEVICE" << "opengl" << false;
        QTest::newRow("a graphics API asked for") << "QSG_RHI_BACKEND" << "vulkan" << false;
    }

    void prefersRasterUnlessTheEnvironmentChooses()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(bool, raster);
        // An empty environment rather than the system one, so only the row's variable is seen.
        QProcessEnvironment env;
        if (!name.isEmpty())
            env.insert(name, value);
        QCOMPARE(SceneRenderer::prefersRaster(env), raster);
    }

    // The raster renderer brings its frame settings, but a value the user set is kept, and a
    // renderer the user chose gets none of them.
    void rasterFrameSettingsYieldToTheEnvironment()
    {
        // Unsets the renderer variables and every raster frame variable, so each step starts from
        // nothing and no value leaks into later tests.
        const auto clear = [] {
            for (const char *name : {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE", "QSG_RHI_BACKEND"})
                qunsetenv(name);
            for (const auto &setting : SceneRenderer::kRasterFrameSettings)
                qunsetenv(setting.variable);
        };
        clear();
        SceneRenderer::choose();
        for (const auto &setting : SceneRenderer::kRasterFrameSettings)
            QCOMPARE(qgetenv(setting.variable), QByteArray(setting.value));

        clear();
        // A user-set value must survive choose, while the other frame settings still get theirs,
        // e.g. QT_XCB_NO_MITSHM becomes 1.
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "7");
        SceneRenderer::choose();
        QCOMPARE(qgetenv("QT_QPA_UPDATE_IDLE_TIME"), QByteArray("7"));
        QCOMPARE(qgetenv("QT_XCB_NO_MITSHM"), QByteArray("1"));

        clear();
        // A renderer named by the user means none of the raster frame settings are applied.
        qputenv("QT_QUICK_BACKEND", "opengl");
        SceneRenderer::choose();
        for (const auto &setting : SceneRenderer::kRasterFrameSettings)
            QVERIFY(!qEnvironmentVariableIsSet(setting.variable));
        clear();
    }
};

// No window is created; the tests touch only the environment and a function of it.
QTEST_GUILESS_MAIN(TestSceneRenderer)
#include "tst_scenerenderer.moc"
