#pragma once

#include "Platform/ScreenProvider.h"

class QScreen;

// Screens from QScreen. Linux screens have no camera notch, so none reports a top inset and
// every one gets the virtual notch.
class QtScreenProvider final : public ScreenProvider {
    Q_OBJECT
public:
    explicit QtScreenProvider(QObject *parent = nullptr);
    QList<ScreenInfo> screens() const override;

private:
    void watch(QScreen *screen);
};
