#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>

// Lifts a window of ours above a focused full-screen window. The desktop's window-manager
// hints (EWMH) stack a focused full-screen window above every other window a window manager
// manages, docks and "always on top" ones included, and openbox and icewm keep to that; only
// a window the window manager does not manage (override-redirect) can go over it. So the
// window leaves the window manager while lifted: it is withdrawn (ICCCM), mapped again as an
// override-redirect window and raised. It takes no focus that way: no window manager gives it
// any and the application asks for none, so the full-screen window keeps the keyboard. Let
// down, the window is withdrawn again and handed back to the window manager with the states
// and the desktop it had.
//
// Acts only on a shown window while a focused full-screen window is stacked over it; does
// nothing off X11. The native window is unmapped and mapped behind Qt's back: the QWindow
// stays visible throughout, and only loses its exposure for the moment of the swap.
class X11FullScreenLift final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit X11FullScreenLift(QWindow &window);
    ~X11FullScreenLift() override;

    // Whether the window should stand above a focused full-screen window now. Wanted, it is
    // lifted when one covers it; not wanted, a lifted window is let down.
    void setWanted(bool wanted);
    // Lifted, or withdrawn on its way there.
    bool isLifted() const { return m_stage != Stage::managed; }
    // The application has hidden the window (already unmapped): its next show maps it as a
    // managed window again.
    void windowHidden();

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    enum class Stage { managed, withdrawing, lifted };

    bool coveredByFocusedFullScreen() const;
    void withdraw();
    void withdrawn();
    void lift();
    void handBack(bool map);

    QPointer<QWindow> m_window;
    Stage m_stage = Stage::managed;
    bool m_wanted = false;
    // What the window manager kept on the window before it was withdrawn.
    QList<quint32> m_states;
    QList<quint32> m_desktop;
    // A window manager that never says it has let the window go is not waited for longer.
    QTimer m_withdrawDeadline;
};
