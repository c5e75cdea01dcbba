#pragma once

#include "Platform/ScreenProvider.h"

class FakeScreenProvider final : public ScreenProvider {
    Q_OBJECT
public:
    QList<ScreenInfo> screens() const override { return list; }
    void setScreens(QList<ScreenInfo> screens)
    {
        list = std::move(screens);
        Q_EMIT screensChanged();
    }

    // A plain 1920 x 1080 main screen without a notch.
    static ScreenInfo plainScreen(QRect frame = {0, 0, 1920, 1080}, bool isMain = true)
    {
        ScreenInfo s;
        s.name = QStringLiteral("plain");
        s.frame = frame;
        s.isMain = isMain;
        return s;
    }

    // A notched screen: top inset and both auxiliary top areas.
    static ScreenInfo notchedScreen(QRect frame = {0, 0, 1512, 982}, double inset = 38,
                                    double auxWidth = 656, bool isMain = false)
    {
        ScreenInfo s;
        s.name = QStringLiteral("notched");
        s.frame = frame;
        s.safeAreaTop = inset;
        s.auxTopLeftWidth = auxWidth;
        s.auxTopRightWidth = auxWidth;
        s.isMain = isMain;
        return s;
    }

    // The same screen with a top panel of the given height taking its upper rows.
    static ScreenInfo withTopPanel(ScreenInfo s, int panelHeight)
    {
        s.available = s.frame.adjusted(0, panelHeight, 0, 0);
        return s;
    }

    QList<ScreenInfo> list;
};
