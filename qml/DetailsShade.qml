import QtQuick 2.7
import QtQuick.Controls 2.3

// Under the details panel, over the whole window: dims it and takes every press outside the
// panel, as a modal pop-up would, but lets the page ask before edits are lost.
Rectangle {
    property Popup popup
    signal pressed()

    objectName: "detailsShade"
    parent: Overlay.overlay
    anchors.fill: parent
    visible: popup.visible
    opacity: popup.opacity
    color: Qt.rgba(0, 0, 0, 0.5)

    MouseArea {
        anchors.fill: parent
        onPressed: parent.pressed()
    }
}
