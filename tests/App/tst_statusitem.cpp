/*
 * Tests the tray menu controller, the glyph and symbol images it shows, and the main-menu shortcut
 * filter. init builds a settings store over an in-memory backend, wraps a fake updater in an
 * update service, and adds an activation policy and a fake tray-host watch. It then builds a
 * StatusItemController whose action callbacks append names to m_calls and whose tray-availability
 * predicate reads m_trayAvailable, so a test controls tray presence by setting that flag. The menu
 * model is a flat list of MenuItem rows that install() turns into a QMenu, which is rebuilt each
 * time it is about to show.
 */
#include "App/MainMenu.h"
#include "App/MenuShortcutFilter.h"
#include "App/NotchGlyph.h"
#include "App/StatusItemController.h"
#include "App/SymbolIcon.h"
#include "Platform/ActivationPolicy.h"
#include "Platform/BundleInfo.h"
#include "Services/Update/UpdateService.h"
#include "Settings/SettingsStore.h"
#include "UI/Symbols.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/FakeUpdater.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/FakeTrayHostWatch.h"

#include <QKeyEvent>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QPainter>
#include <QTest>
#include <QWindow>

namespace {

// A menu item reduced to the fields compared item by item, so the expected menu can be written as
// literals.
struct Row {
    QString title;
    QString action;
    bool enabled;
    bool checked;
};

// Separators are reported as "---" whatever their title, so they compare as a fixed marker.
QList<Row> rowsOf(const QList<MenuItem> &items)
{
    QList<Row> rows;
    for (const MenuItem &m : items)
        rows.append({m.separator ? QStringLiteral("---") : m.title, m.actionId, m.enabled,
                     m.checked});
    return rows;
}

} // namespace

class TestStatusItem : public QObject {
    Q_OBJECT

    InMemoryDefaultsBackend m_backend;
    FakeLoginItem m_loginItem;
    FakeSystemLog m_systemLog;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<FakeUpdater> m_updater;
    std::unique_ptr<ActivationPolicy> m_policy;
    std::unique_ptr<UpdateService> m_updates;
    std::unique_ptr<FakeTrayHostWatch> m_trayWatch;
    std::unique_ptr<StatusItemController> m_item;
    QStringList m_calls;
    // Read through the controller's predicate each time it asks; starting false means no tray icon
    // unless a test sets it.
    bool m_trayAvailable = false;

private Q_SLOTS:
    void init()
    {
        m_backend.m_values.clear();
        m_calls.clear();
        m_trayAvailable = false;
        m_settings = std::make_unique<SettingsStore>(m_backend, m_loginItem, m_systemLog);
        m_updater = std::make_unique<FakeUpdater>();
        m_policy = std::make_unique<ActivationPolicy>();
        m_updates = std::make_unique<UpdateService>(UpdateService::Environment{
            *m_updater, *m_settings, *m_policy, [] { return false; }, [] { return QString(); },
            QStringLiteral("1.4(27)")});
        m_trayWatch = std::make_unique<FakeTrayHostWatch>();
        // The display version "1.4" feeds the title row, the four callbacks record settings, tour,
        // feedback and quit, and the trailing empty value gives no icon provider for symbols.
        m_item = std::make_unique<StatusItemController>(StatusItemController::Environment{
            *m_settings, *m_updates, m_trayWatch.get(), QStringLiteral("1.4"),
            [this] { m_calls << "settings"; }, [this] { m_calls << "tour"; },
            [this] { m_calls << "feedback"; }, [this] { m_calls << "quit"; },
            [this] { return m_trayAvailable; }, {}});
    }

    // Only the controller is destroyed here; init replaces the other members before the next test.
    void cleanup() { m_item.reset(); }

    void menuContentItemByItem()
    {
        const QList<MenuItem> items = m_item->menuModel();
        // The title row and "Check for updates…" start disabled; the fake updater cannot check
        // until canCheck is set, as in openingTheMenuRebuildsIt.
        const QList<Row> expected{
            {"Vorel 1.4 \u2014 beta", "", false, false},
            {"---", "", true, false},
            {"Hide the island", "toggleHidden", true, false},
            {"---", "", true, false},
            {"Settings", "openSettings", true, false},
            {"Check for updates\u2026", "checkForUpdates", false, false},
            {"Welcome tour", "showOnboarding", true, false},
            {"Rate & send feedback", "showFeedback", true, false},
            {"---", "", true, false},
            {"Quit Vorel", "quit", true, false},
        };
        const QList<Row> actual = rowsOf(items);
        // Sizes are compared first so the loop below never indexes past the end of actual.
        QCOMPARE(actual.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(actual[i].title, expected[i].title);
            QCOMPARE(actual[i].action, expected[i].action);
            QCOMPARE(actual[i].enabled, expected[i].enabled);
            QCOMPARE(actual[i].checked, expected[i].checked);
        }
        // Index 2 is the hide row, 4 Settings, 5 the update check, 6 the tour, 7 feedback and 9
        // Quit.
        QCOMPARE(items[2].shortcut, QString("Ctrl+H"));
        QCOMPARE(items[4].shortcut, QString("Ctrl+,"));
        QCOMPARE(items[9].shortcut, QString("Ctrl+Q"));
        QCOMPARE(items[2].symbol, QString("eye.slash"));
        QCOMPARE(items[5].symbol, QString("arrow.down.circle"));
        QCOMPARE(items[6].symbol, QString("sparkles"));
        QCOMPARE(items[7].symbol, QString("star.bubble"));
        QCOMPARE(items[9].symbol, QString("power"));
    }

    void versionFallsBackWithoutOne()
    {
        // A default BundleInfo shows "1.0"; given only "2.1" as its first value, it shows "2.1".
        QCOMPARE(BundleInfo{}.displayVersion(), QString("1.0"));
        QCOMPARE(BundleInfo({QString("2.1"), std::nullopt, {}}).displayVersion(), QString("2.1"));
    }

    // Each opening is built anew from the settings and the update state.
    void openingTheMenuRebuildsIt()
    {
        m_item->install();
        QMenu *menu = m_item->menu();
        QVERIFY(menu);
        // Actions are matched on menuText(title) because the menu holds the escaped text, not the
        // model title.
        auto action = [menu](const QString &title) -> QAction * {
            for (QAction *a : menu->actions()) {
                if (a->text() == StatusItemController::menuText(title))
                    return a;
            }
            return nullptr;
        };
        // Separators are actions too, so the ten model rows give ten actions.
        QCOMPARE(menu->actions().size(), 10);
        // "&" is shown as itself, not taken as a mnemonic ("Rate _send feedback").
        QCOMPARE(action("Rate & send feedback")->text(), QString("Rate && send feedback"));
        QCOMPARE(action("Rate & send feedback")->iconText(), QString("Rate & send feedback"));
        // Key hints would promise keys that no window receives.
        for (QAction *a : menu->actions())
            QVERIFY2(a->shortcut().isEmpty(), qPrintable(a->text()));
        QVERIFY(!action("Hide the island")->isChecked());
        QVERIFY(!action("Check for updates\u2026")->isEnabled());

        // Triggering the action writes the setting straight away, without reopening the menu.
        action("Hide the island")->trigger();
        QVERIFY(m_settings->islandHidden());
        m_updater->canCheck = true;
        m_item->trigger("checkForUpdates");

        // Emitting aboutToShow rebuilds the menu, which is why each check after it looks the
        // action up again instead of keeping an earlier pointer.
        Q_EMIT menu->aboutToShow();
        QCOMPARE(menu->actions().size(), 10);
        QVERIFY(action("Hide the island")->isChecked());
        QVERIFY(action("Check for updates\u2026")->isEnabled());
        QVERIFY(!action("Vorel 1.4 \u2014 beta")->isEnabled());

        action("Hide the island")->trigger();
        QVERIFY(!m_settings->islandHidden());
    }

    void actionsReachTheirTargets()
    {
        // "nope" matches no action and is ignored, so only four names are recorded.
        for (const char *id : {"openSettings", "showOnboarding", "showFeedback", "quit", "nope"})
            m_item->trigger(QLatin1String(id));
        QCOMPARE(m_calls, (QStringList{"settings", "tour", "feedback", "quit"}));
    }

    // The user's check starts the updater first, once, then asks for the check.
    void checkForUpdatesStartsTheUpdaterFirst()
    {
        // The first check starts the updater; the second finds it started and only checks again.
        m_item->trigger("checkForUpdates");
        m_item->trigger("checkForUpdates");
        QCOMPARE(m_updater->startCount, 1);
        QCOMPARE(m_updater->checkCount, 2);
        QVERIFY(m_updates->isStarted());
    }

    void noTrayHostMeansNoTrayIconAndNoNoise()
    {
        // Any warning at all fails the test, so installing without a tray host must stay silent.
        QTest::failOnWarning(QRegularExpression(".*"));
        m_item->install();
        QVERIFY(m_item->menu());
        QVERIFY(!m_item->hasTrayIcon());
    }

    // A panel started (or restarted) after us gets the icon when its host appears, however
    // late; nothing polls meanwhile.
    void aTrayHostThatComesLaterIsFound()
    {
        m_item->install();
        QVERIFY(!m_item->hasTrayIcon());
        m_trayWatch->announceHost();  // a host that is not yet usable changes nothing
        QVERIFY(!m_item->hasTrayIcon());
        // Only once the predicate reports a usable tray does a host announcement create the icon.
        m_trayAvailable = true;
        m_trayWatch->announceHost();
        QVERIFY(m_item->hasTrayIcon());
        m_trayWatch->announceHost();  // a restarted host: shown again, still one icon
        QVERIFY(m_item->hasTrayIcon());
    }

    // A left click on the icon opens the menu, as the right click does.
    void aLeftClickOpensTheMenu()
    {
        m_trayAvailable = true;
        m_item->install();
        QVERIFY(m_item->trayIcon());
        QVERIFY(!m_item->menu()->isVisible());
        // A Context activation leaves the menu alone, while Trigger opens it.
        Q_EMIT m_item->trayIcon()->activated(QSystemTrayIcon::Context);
        QVERIFY(!m_item->menu()->isVisible());  // the desktop shows the context menu itself
        // Hiding the island before the click lets the checked hide row prove the menu was rebuilt
        // as it opened.
        m_settings->setIslandHidden(true);
        Q_EMIT m_item->trayIcon()->activated(QSystemTrayIcon::Trigger);
        QTRY_VERIFY(m_item->menu()->isVisible());
        // Built anew as it opened.
        QVERIFY(m_item->menu()->actions().at(2)->isChecked());
        // Hidden again so the open menu does not remain into the next test.
        m_item->menu()->hide();
    }

    // The desktop's menus draw an item's image in place of its tick: a checked item has none.
    void aCheckedItemShowsItsTick()
    {
        // No tray watch and no action callbacks; the icon provider returns a red 16×16 image for
        // any symbol, so every row with a symbol gets an icon.
        StatusItemController item(StatusItemController::Environment{
            *m_settings, *m_updates, nullptr, QStringLiteral("1.4"), {}, {}, {}, {},
            [] { return false; }, [](const QString &) {
                QPixmap image(16, 16);
                image.fill(Qt::red);
                return QIcon(image);
            }});
        item.install();
        QAction *hide = item.menu()->actions().at(2);
        QCOMPARE(hide->text(), QString("Hide the island"));
        QVERIFY(!hide->isChecked());
        QVERIFY(!hide->icon().isNull());
        m_settings->setIslandHidden(true);
        Q_EMIT item.menu()->aboutToShow();
        hide = item.menu()->actions().at(2);
        QVERIFY(hide->isCheckable() && hide->isChecked());
        // Once checked, the row drops its image so the desktop draws the tick instead.
        QVERIFY(hide->icon().isNull());

    }

    // Light glyph in a dark rim: visible over a black panel and over a white one.
    void trayGlyphReadsOnDarkAndLightPanels()
    {
        const QImage glyph = NotchGlyph::makeRimmed(15, QSizeF(18, 18), 2, 1.0);
        for (const QColor panel : {QColor(Qt::black), QColor(Qt::white), QColor(0x30, 0x30, 0x30)}) {
            QImage over(glyph.size(), QImage::Format_ARGB32_Premultiplied);
            over.fill(panel);
            QPainter p(&over);
            p.drawImage(QPoint(0, 0), glyph);
            p.end();
            // The largest grey-level difference between any composed pixel and the bare panel;
            // above 150 of 255 means part of the glyph stands out clearly on each panel.
            int strongest = 0;
            for (int y = 0; y < over.height(); ++y) {
                for (int x = 0; x < over.width(); ++x)
                    strongest = std::max(strongest, std::abs(qGray(over.pixel(x, y)) - qGray(panel.rgb())));
            }
            QVERIFY2(strongest > 150, qPrintable(panel.name()));
        }
        // The menu-bar image is flagged as a mask.
        QVERIFY(NotchGlyph::menuBar().isMask());
    }

    void glyphIsARoundedSquareWithAnArch_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("filled");
        // Points are in the 18×18 logical units of the glyph.
        QTest::newRow("outside the square") << QPointF(0.5, 0.5) << false;
        QTest::newRow("left wall") << QPointF(2.8, 12) << true;
        QTest::newRow("right wall") << QPointF(15.2, 12) << true;
        QTest::newRow("above the arch") << QPointF(9, 2.8) << true;
        QTest::newRow("inside the arch") << QPointF(9, 8) << false;
        QTest::newRow("opening at the bottom") << QPointF(9, 16) << false;
        QTest::newRow("rounded corner") << QPointF(1.6, 1.6) << false;
    }

    void glyphIsARoundedSquareWithAnArch()
    {
        QFETCH(QPointF, point);
        QFETCH(bool, filled);
        const QImage image = NotchGlyph::make(15, QSizeF(18, 18), 4, Qt::black);
        // 18×18 at the scale of 4 gives 72×72 pixels, so each point is scaled by 4: the left wall
        // (2.8, 12) becomes (11.2, 48) and rounds to pixel (11, 48).
        QCOMPARE(image.size(), QSize(72, 72));
        const QPoint px = (point * 4).toPoint();
        const int alpha = qAlpha(image.pixel(px));
        // Samples with alpha between 50 and 200 fail either way, so the points sit away from
        // antialiased edges.
        QVERIFY2(filled ? alpha > 200 : alpha < 50, qPrintable(QString::number(alpha)));
        QVERIFY(!NotchGlyph::menuBar().isNull());
    }

    void menuSymbolsComeFromTheIconFont()
    {
        for (const MenuItem &item : m_item->menuModel()) {
            // Every symbol the menu names must exist in the icon font; an unknown name yields a
            // null icon.
            if (!item.symbol.isEmpty())
                QVERIFY2(Symbols::contains(item.symbol), qPrintable(item.symbol));
        }
        QVERIFY(!SymbolIcon::make("gearshape").isNull());
        QVERIFY(SymbolIcon::make("no.such.symbol").isNull());
    }

    void mainMenuModels()
    {
        QStringList app;
        for (const MenuItem &m : MainMenu::appMenu("Vorel"))
            app << (m.separator ? QString("---") : m.title + "|" + m.actionId + "|" + m.shortcut);
        QCOMPARE(app, (QStringList{"About Vorel|about|", "---", "Settings|openSettings|Ctrl+,",
                                   "---", "Hide Vorel|hide|Ctrl+H", "Quit Vorel|quit|Ctrl+Q"}));
        QStringList edit;
        for (const MenuItem &m : MainMenu::editMenu())
            edit << (m.separator ? QString("---") : m.title + "|" + m.shortcut);
        QCOMPARE(edit, (QStringList{"Undo|Ctrl+Z", "Redo|Ctrl+Shift+Z", "---", "Cut|Ctrl+X",
                                    "Copy|Ctrl+C", "Paste|Ctrl+V", "Select All|Ctrl+A"}));
    }

    // The application menu's keys act once per press in our windows; the edit keys go on to
    // the text field.
    void shortcutsReachTheirActions_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("action");
        // Key and modifiers are stored as ints; an empty action means the press must dispatch
        // nothing.
        QTest::newRow("settings") << int(Qt::Key_Comma) << int(Qt::ControlModifier)
                                  << "openSettings";
        QTest::newRow("quit") << int(Qt::Key_Q) << int(Qt::ControlModifier) << "quit";
        QTest::newRow("hide") << int(Qt::Key_H) << int(Qt::ControlModifier) << "hide";
        // Ctrl+Z and Ctrl+Shift+Z are not in the application menu, so the filter leaves them for
        // the text field.
        QTest::newRow("undo") << int(Qt::Key_Z) << int(Qt::ControlModifier) << "";
        QTest::newRow("redo") << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier)
                              << "";
        QTest::newRow("plain q") << int(Qt::Key_Q) << int(Qt::NoModifier) << "";
    }

    void shortcutsReachTheirActions()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, action);
        // The filter knows only the application menu's shortcuts.
        MenuShortcutFilter filter(MainMenu::appMenu("Vorel"));
        QStringList dispatched;
        filter.setDispatch([&](const QString &id) { dispatched << id; });
        QWindow window;
        QObject item;
        window.installEventFilter(&filter);
        // The same press passes through the filter on both objects, yet at most one id is
        // expected, so a matching press dispatches once, not once per delivery.
        item.installEventFilter(&filter);
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QCoreApplication::sendEvent(&window, &press);
        QCoreApplication::sendEvent(&item, &press);
        QCOMPARE(dispatched, action.isEmpty() ? QStringList() : QStringList{action});
    }
};

QTEST_MAIN(TestStatusItem)
#include "tst_statusitem.moc"
