#pragma once

#include <QAbstractNativeEventFilter>
#include <functional>

// Pointer motion anywhere on an X11 screen, as XInput 2 raw motion events selected on the
// root window: the server sends one per movement and nothing while the pointer rests.
class X11PointerMotion final : public QAbstractNativeEventFilter {
public:
    X11PointerMotion() = default;
    ~X11PointerMotion() override;
    X11PointerMotion(const X11PointerMotion &) = delete;
    X11PointerMotion &operator=(const X11PointerMotion &) = delete;

    // Starts (a function) or stops (an empty one) the reports; false when the display
    // cannot give them (not X11, no XInput 2).
    bool watch(std::function<void()> onMotion);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    bool select(bool on);

    std::function<void()> m_onMotion;
    quint8 m_opcode = 0;
    bool m_filtering = false;
};
