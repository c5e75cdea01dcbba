/*
 * Backs the Now Playing settings page as a thin pass-through. Each of its three switches reads and
 * writes the same-named value on the settings store, and the model keeps no state of its own.
 */
#include "Settings/Pages/NowPlayingSettingsModel.h"

#include "Settings/SettingsStore.h"

NowPlayingSettingsModel::NowPlayingSettingsModel(const SettingsPageServices &services,
                                                 QObject *parent)
    : SettingsPageModel(services, parent)
{
}

bool NowPlayingSettingsModel::browserMedia() const { return settings().browserMedia(); }

void NowPlayingSettingsModel::setBrowserMedia(bool on) { settings().setBrowserMedia(on); }

bool NowPlayingSettingsModel::trackChangeToast() const { return settings().trackChangeToast(); }

void NowPlayingSettingsModel::setTrackChangeToast(bool on) { settings().setTrackChangeToast(on); }

bool NowPlayingSettingsModel::artworkGlow() const { return settings().artworkGlow(); }

void NowPlayingSettingsModel::setArtworkGlow(bool on) { settings().setArtworkGlow(on); }
