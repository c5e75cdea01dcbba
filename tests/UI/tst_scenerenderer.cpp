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
        QProcessEnvironment env;
        if (!name.isEmpty())
            env.insert(name, value);
        QCOMPARE(SceneRenderer::prefersRaster(env), raster);
    }

    // The raster renderer's frames come without Qt's update wait, unless the user sets one.
    void rasterFramesComeWithoutTheUpdateWait()
    {
        for (const char *name : {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE", "QSG_RHI_BACKEND"})
            qunsetenv(name);
        qunsetenv(SceneRenderer::kUpdateDelayVariable);
        SceneRenderer::choose();
        QCOMPARE(qgetenv(SceneRenderer::kUpdateDelayVariable), QByteArray("0"));

        qputenv(SceneRenderer::kUpdateDelayVariable, "7");
        SceneRenderer::choose();
        QCOMPARE(qgetenv(SceneRenderer::kUpdateDelayVariable), QByteArray("7"));

        qunsetenv(SceneRenderer::kUpdateDelayVariable);
        qputenv("QT_QUICK_BACKEND", "opengl");
        SceneRenderer::choose();
        QVERIFY(!qEnvironmentVariableIsSet(SceneRenderer::kUpdateDelayVariable));
        qunsetenv("QT_QUICK_BACKEND");
    }
};

QTEST_GUILESS_MAIN(TestSceneRenderer)
#include "tst_scenerenderer.moc"
