#pragma once

#include "Platform/CompositorWatch.h"

#include <QAbstractNativeEventFilter>

// On X11 a compositing manager owns the selection _NET_WM_CM_S<screen>. The watch asks the
// server to report every change of that selection's owner (XFixes) and reads the reports from
// the event stream: nothing is polled. Other platforms (Wayland, headless) always compose.
class X11CompositorWatch final : public CompositorWatch, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit X11CompositorWatch(QObject *parent = nullptr);
    ~X11CompositorWatch() override;

    bool isCompositing() const override { return m_compositing; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    // The screen number of an X display name (":0" → 0, "host:1.2" → 2); 0 when it has none.
    static int screenNumber(const QByteArray &display);

private:
    void setCompositing(bool compositing);

    bool m_compositing = true;
    bool m_watching = false;
    quint32 m_selection = 0;
    quint8 m_xfixesEventBase = 0;
};
