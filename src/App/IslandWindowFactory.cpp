#include "App/IslandWindowFactory.h"

#include "Core/NotchWindowController.h"
#include "Platform/Linux/QtPointerSource.h"
#include "Platform/Scheduler.h"
#include "Settings/SettingsStore.h"

#include "Services/Calendar/CalendarService.h"

namespace {

// The screens as the controller reads them, without their change notices: start-up watches
// the screens itself and re-anchors the island once per notice.
class ScreensWithoutNotices final : public ScreenProvider {
public:
    explicit ScreensWithoutNotices(ScreenProvider &screens) : m_screens(screens) {}
    QList<ScreenInfo> screens() const override { return m_screens.screens(); }

private:
    ScreenProvider &m_screens;
};

class NotchIsland final : public IslandWindow {
public:
    NotchIsland(ActivityEngine &engine, ScreenProvider &screens)
        : m_screens(screens),
          m_controller(engine, SettingsStore::shared(), Scheduler::system(), m_screens, m_pointer)
    {
        // The root view sizes the meeting card from the calendar, whether or not the
        // meetings feature is on.
        m_controller.loadContent(&CalendarService::shared());
    }

    void show() override { m_controller.show(); }
    void reanchor() override { m_controller.reanchor(); }

private:
    ScreensWithoutNotices m_screens;
    QtPointerSource m_pointer;
    NotchWindowController m_controller;
};

} // namespace

std::unique_ptr<IslandWindow> IslandWindowFactory::create(ActivityEngine &engine,
                                                          ScreenProvider &screens)
{
    return std::make_unique<NotchIsland>(engine, screens);
}
