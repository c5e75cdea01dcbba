#pragma once

// The test's X server as a window manager and a pager see it: the properties on windows,
// whether a window is on screen, how the windows are stacked and which has the focus; and a
// real window manager to run on it. Only for the X11 tests (the xcb platform), which link xcb.

#include "Platform/Linux/X11Connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace x11 {

inline xcb_connection_t *connection() { return applicationX11Connection(); }

inline xcb_window_t root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

inline xcb_atom_t atom(const char *name) { return internX11Atom(connection(), name); }

// The property's 32-bit words as the server holds them; empty when the window has none.
inline QList<quint32> property(xcb_window_t window, xcb_atom_t name)
{
    return x11PropertyWords(connection(), window, name);
}

inline QList<quint32> property(xcb_window_t window, const char *name)
{
    return property(window, atom(name));
}

// Whether the window and every window it lies in are mapped: whether it is on screen.
inline bool isViewable(xcb_window_t window)
{
    xcb_connection_t *c = connection();
    xcb_get_window_attributes_reply_t *reply =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

// Whether the first window's top level is stacked above the second's.
inline bool isStackedAbove(xcb_window_t upper, xcb_window_t lower)
{
    xcb_connection_t *c = connection();
    const xcb_window_t a = x11TopLevelOf(c, upper);
    const xcb_window_t b = x11TopLevelOf(c, lower);
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, root()), nullptr);
    if (!tree)
        return false;
    // Bottom to top.
    const xcb_window_t *children = xcb_query_tree_children(tree);
    int ia = -1;
    int ib = -1;
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        if (children[i] == a)
            ia = i;
        if (children[i] == b)
            ib = i;
    }
    std::free(tree);
    return ia >= 0 && ib >= 0 && ia > ib;
}

inline xcb_window_t inputFocus()
{
    xcb_connection_t *c = connection();
    xcb_get_input_focus_reply_t *reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t focus = reply ? reply->focus : xcb_window_t(XCB_WINDOW_NONE);
    std::free(reply);
    return focus;
}

// Runs a short X client (wmctrl, xdotool) to its end; whether it ran and succeeded.
inline bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

} // namespace x11

// Starts the window manager named and waits, up to a minute, until it manages windows: it
// announces itself on the root before it has read its configuration and theme, which takes a
// while on a busy machine. Stops it when it goes.
class X11WindowManagerProcess {
public:
    bool start(const QString &program, const QStringList &arguments = {})
    {
        const QString path = QStandardPaths::findExecutable(program);
        if (path.isEmpty())
            return false;
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::ForwardedChannels);
        m_process->start(path, arguments);
        if (!m_process->waitForStarted(10000))
            return false;
        // A window of its own, mapped: managed once the window manager has put WM_STATE on it.
        xcb_connection_t *c = x11::connection();
        const xcb_window_t probe = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, x11::root(), 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        const bool managed = QTest::qWaitFor(
            [&] {
                if (x11::property(x11::root(), "_NET_SUPPORTING_WM_CHECK").isEmpty())
                    return false;
                xcb_map_window(c, probe);
                xcb_flush(c);
                return !x11::property(probe, "WM_STATE").isEmpty();
            },
            60000);
        xcb_destroy_window(c, probe);
        xcb_flush(c);
        return managed;
    }

    ~X11WindowManagerProcess()
    {
        if (!m_process)
            return;
        m_process->terminate();
        if (!m_process->waitForFinished(5000))
            m_process->kill();
        m_process->waitForFinished(5000);
    }

private:
    std::unique_ptr<QProcess> m_process;
};
