import QtQuick
import QtQuick.Controls.Fusion
import Vorel

// The Now Playing page: which sources are followed, the track-change toast and the glow.
SettingsForm {
    id: page

    property NowPlayingSettingsModel model: null
    property string title

    SettingsSection {
        title: "Sources"
        SettingsRow {
            title: PlatformWording.musicSourcesTitle
            Label {
                text: "Always on"
                textFormat: Text.PlainText
                font.pixelSize: 13
                opacity: 0.62
            }
        }
        SettingsToggleRow {
            objectName: "browserMedia"
            title: "Browser media"
            description: PlatformWording.browserMediaDescription
            on: (page.model?.browserMedia ?? false)
            onToggled: checked => page.model.browserMedia = checked
        }
    }

    SettingsSection {
        title: "Behaviour"
        SettingsToggleRow {
            objectName: "trackChangeToast"
            title: "Track-change notification"
            description: "Brief song title toast when the track changes."
            on: (page.model?.trackChangeToast ?? false)
            onToggled: checked => page.model.trackChangeToast = checked
        }
        SettingsToggleRow {
            objectName: "artworkGlow"
            title: "Artwork glow"
            on: (page.model?.artworkGlow ?? false)
            onToggled: checked => page.model.artworkGlow = checked
        }
    }
}
