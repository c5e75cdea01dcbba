#include "App/FirstFrame.h"

#include "Core/NotchPanel.h"

#include <QGuiApplication>
#include <QTimer>
#include <memory>

namespace FirstFrame {

void then(std::function<void()> work)
{
    auto *guard = new QObject(qApp);
    auto pending = std::make_shared<std::function<void()>>(std::move(work));
    const auto runOnce = [guard, pending] {
        if (!*pending)
            return;
        const auto job = std::exchange(*pending, {});
        guard->deleteLater();
        job();
    };
    // A frame that never comes must not hold back the status item for good.
    QTimer::singleShot(1000, guard, runOnce);
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        auto *panel = qobject_cast<NotchPanel *>(window);
        if (!panel || !panel->isVisible())
            continue;
        // frameSwapped may come from the render thread: queued, it runs on ours.
        QObject::connect(panel, &QQuickWindow::frameSwapped, guard, runOnce, Qt::QueuedConnection);
    }
}

} // namespace FirstFrame
