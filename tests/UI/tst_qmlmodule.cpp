#include "Core/IslandTestRig.h"
#include "Core/IslandViewModel.h"
#include "Services/Calendar/CalendarService.h"
#include "UI/IslandImage.h"

#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>
#include <memory>

namespace {

const QString kModuleDir = QStringLiteral(":/qt-project.org/imports/Vorel");

// Collects what QML reports while a test runs.
QStringList qmlMessages;
QtMessageHandler previousHandler = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        qmlMessages.append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

Activity generic(const QString &id, int startSecond)
{
    return Activity{id, ActivityKind::custom, ActivityPriority::normal,
                    QDateTime(QDate(2026, 1, 1), QTime(0, 0, startSecond), QTimeZone::utc()),
                    GenericPayload{QStringLiteral("star"), id, std::nullopt, std::nullopt}};
}

// Searches the visual item tree: repeated items are not QObject children of the view.
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

class TestQmlModule : public QObject {
    Q_OBJECT

    std::unique_ptr<IslandTestRig> rig;
    std::unique_ptr<IslandViewModel> vm;
    std::unique_ptr<CalendarService> calendar;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem *root = nullptr;

    QQuickItem *island() const { return root->property("island").value<QQuickItem *>(); }

    void settle()
    {
        QTRY_COMPARE(island()->width(), root->property("frame").value<QObject *>()->property("width").toDouble());
        QTRY_COMPARE(island()->height(), root->property("frame").value<QObject *>()->property("height").toDouble());
    }

    QPoint sceneCentre(QQuickItem *item) const
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

private Q_SLOTS:
    void initTestCase() { previousHandler = qInstallMessageHandler(collect); }
    void cleanupTestCase() { qInstallMessageHandler(previousHandler); }

    void init()
    {
        qmlMessages.clear();
        rig = std::make_unique<IslandTestRig>();
        rig->settings.setHoverToExpand(false);
        vm = std::make_unique<IslandViewModel>(rig->engine, rig->settings, rig->scheduler);
        calendar = std::make_unique<CalendarService>();
        engine = std::make_unique<QQmlEngine>();
    }

    void cleanup()
    {
        delete root;
        root = nullptr;
        window.reset();
        engine.reset();
        calendar.reset();
        vm.reset();
        rig.reset();
    }

    // Every view of the module loads on its own without an error or a warning.
    void everyViewLoads()
    {
        QStringList types;
        QDirIterator it(kModuleDir, {QStringLiteral("*.qml")});
        while (it.hasNext())
            types.append(QFileInfo(it.next()).baseName());
        QVERIFY(types.contains(QStringLiteral("IslandRootView")));
        for (const QString &type : std::as_const(types)) {
            qmlMessages.clear();
            QQmlComponent component(engine.get());
            component.setData(QStringLiteral("import QtQuick\nimport Vorel\nItem { %1 {} }\n")
                                  .arg(type).toUtf8(),
                              QUrl(QStringLiteral("qrc:/test/%1.qml").arg(type)));
            std::unique_ptr<QObject> object(component.create());
            QVERIFY2(object, qPrintable(type + QStringLiteral(": ") + component.errorString()));
            QCoreApplication::processEvents();
            QVERIFY2(qmlMessages.isEmpty(), qPrintable(type + QStringLiteral(": ") + qmlMessages.join(u'\n')));
        }
    }

    // Images travel inside the models' maps, which views keep in `var` properties; each view
    // that shows one must still have it when it draws.
    void imagesReachTheirViews_data()
    {
        QTest::addColumn<QString>("view");
        QTest::newRow("toast thumbnail")
            << QStringLiteral("ToastView { toast: host.toast }");
        QTest::newRow("artwork")
            << QStringLiteral("ArtworkThumb { size: 30; image: host.payload.artwork }");
    }
    void imagesReachTheirViews()
    {
        QFETCH(QString, view);
        QImage art(40, 20, QImage::Format_ARGB32);
        art.fill(Qt::red);
        const QVariantMap toast{{QStringLiteral("mark"), QStringLiteral("thumbnail")},
                                {QStringLiteral("thumbnail"), IslandImage::wrap(art)}};
        const QVariantMap payload{{QStringLiteral("artwork"), IslandImage::wrap(art)}};
        QQmlComponent component(engine.get());
        component.setData(
            QStringLiteral("import QtQuick\nimport Vorel\nItem { id: host; property var toast; "
                           "property var payload; %1 }\n")
                .arg(view).toUtf8(),
            QUrl(QStringLiteral("qrc:/test/images.qml")));
        std::unique_ptr<QObject> object(component.createWithInitialProperties(
            {{QStringLiteral("toast"), toast}, {QStringLiteral("payload"), payload}}));
        QVERIFY2(object, qPrintable(component.errorString()));
        QList<QQuickItem *> images;
        std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
            if (item->inherits("RoundedImage"))
                images.append(item);
            for (QQuickItem *child : item->childItems())
                collect(child);
        };
        collect(qobject_cast<QQuickItem *>(object.get()));
        QCOMPARE(images.size(), 1);
        QCOMPARE(images.first()->property("hasImage").toBool(), true);
    }

    void rootViewFollowsTheIslandAndTakesItsInput()
    {
        window = std::make_unique<QQuickWindow>();
        window->resize(700, 320);
        QQmlComponent component(engine.get());
        component.setData("import Vorel\nIslandRootView {}\n", QUrl(QStringLiteral("qrc:/test/root.qml")));
        QObject *object = component.createWithInitialProperties(
            {{QStringLiteral("viewModel"), QVariant::fromValue<QObject *>(vm.get())},
             {QStringLiteral("engine"), QVariant::fromValue<QObject *>(&rig->engine)},
             {QStringLiteral("settings"), QVariant::fromValue<QObject *>(&rig->settings)},
             {QStringLiteral("calendar"), QVariant::fromValue<QObject *>(calendar.get())}});
        QVERIFY2(object, qPrintable(component.errorString()));
        root = qobject_cast<QQuickItem *>(object);
        root->setParentItem(window->contentItem());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(findItem(root, QStringLiteral("contentLayer")));

        rig->post(IslandEvent::started(generic(QStringLiteral("a"), 1)));
        rig->post(IslandEvent::started(generic(QStringLiteral("b"), 2)));
        rig->engine.focus(QStringLiteral("a"));
        vm->request({IslandState::expanded, StateRequest::Mode::force, std::nullopt});
        settle();
        QCOMPARE(island()->size(), QSizeF(340, 88));
        QCOMPARE(island()->x(), (700 - 340) / 2.0);
        QCOMPARE(island()->y(), 0.0);

        // The pointer over the island is the view model's hover.
        QTest::mouseMove(window.get(), sceneCentre(island()));
        QTRY_VERIFY(vm->isHovering());

        // A dot's click focuses its activity and is not the island's click.
        auto *dot = findItem(root, QStringLiteral("carouselDot:b"));
        QVERIFY(dot);
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(dot));
        QTRY_COMPARE(rig->engine.focused()->id, QStringLiteral("b"));
        QCOMPARE(toString(vm->state()), toString(IslandState::expanded));

        // A click elsewhere on the expanded island collapses it.
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, sceneCentre(island()));
        QTRY_COMPARE(toString(vm->state()), toString(IslandState::compact));
        settle();
        QCOMPARE(island()->size(), QSizeF(276, 32));

        QTest::mouseMove(window.get(), QPoint(20, 300));
        QTRY_VERIFY(!vm->isHovering());
        QVERIFY2(qmlMessages.isEmpty(), qPrintable(qmlMessages.join(u'\n')));
    }
};

QTEST_MAIN(TestQmlModule)
#include "tst_qmlmodule.moc"
