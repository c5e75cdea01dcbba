import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Vorel

// The settings window: the sidebar of pages, a divider and the selected page beside it.
ShellPane {
    id: root

    property SettingsWindowModel model: null

    width: 700
    height: 460

    function loadPage() {
        if (!root.model)
            return
        // Every page view sits beside this one in the module and takes its model and title.
        page.setSource(Qt.resolvedUrl(root.model.pageView + ".qml"),
                       { model: root.model.pageModel, title: root.model.selectionTitle })
    }

    Component.onCompleted: {
        loadPage()
        sidebar.forceActiveFocus()
    }

    // The desktop's colours for this file's own drawing (the pane's palette follows them too).
    SystemPalette { id: desktopColors }

    Connections {
        target: root.model
        function onSelectionChanged() { root.loadPage() }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        SettingsSidebar {
            id: sidebar
            objectName: "settingsSidebar"
            model: root.model
            Layout.preferredWidth: 190
            Layout.fillHeight: true
        }

        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: Qt.rgba(desktopColors.windowText.r, desktopColors.windowText.g,
                           desktopColors.windowText.b, 0.12)
        }

        Loader {
            id: page
            objectName: "settingsPage"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
