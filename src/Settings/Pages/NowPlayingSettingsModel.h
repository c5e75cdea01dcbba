#pragma once

#include "Settings/SettingsPageModel.h"

#include <QtQml/qqmlregistration.h>

// The Now Playing page: following browser media, the track-change toast and the artwork glow
// (the same setting the Appearance page shows).
class NowPlayingSettingsModel : public SettingsPageModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    Q_PROPERTY(bool browserMedia READ browserMedia WRITE setBrowserMedia NOTIFY changed)
    Q_PROPERTY(bool trackChangeToast READ trackChangeToast WRITE setTrackChangeToast NOTIFY changed)
    Q_PROPERTY(bool artworkGlow READ artworkGlow WRITE setArtworkGlow NOTIFY changed)

public:
    explicit NowPlayingSettingsModel(const SettingsPageServices &services, QObject *parent = nullptr);

    bool browserMedia() const;
    void setBrowserMedia(bool on);
    bool trackChangeToast() const;
    void setTrackChangeToast(bool on);
    bool artworkGlow() const;
    void setArtworkGlow(bool on);
};
