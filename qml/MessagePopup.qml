import QtQuick 2.7
import QtQuick.Controls 2.2

// A message over the middle of the window, on yellow, or on red when it tells of a
// failure; Escape or a press outside closes it, and that press still counts where it
// lands. `show(text, failed)` opens it.
Popup {
    id: popup

    property alias text: message.text
    property bool failed: false
    property alias messageName: message.objectName

    function show(text, failed) {
        // A long path breaks after one of its slashes, not in the middle of a name.
        message.text = text.replace(/\//g, "/\u200B")
        popup.failed = failed
        open()
    }

    width: parent ? Math.min(parent.width - 20, 560) : 560
    height: Math.max(120, message.implicitHeight + 40)
    x: parent ? parent.width / 2 - width / 2 : 0
    y: parent ? parent.height / 2 - height / 2 : 0
    // Dimmed but not modal: the press that closes it also reaches what it lands on.
    modal: false
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    contentItem: Rectangle {
        color: popup.failed ? Theme.failure : Theme.highlight
        radius: 3

        Label {
            id: message
            textFormat: Text.PlainText
            readonly property bool failed: popup.failed
            anchors.fill: parent
            anchors.margins: 10
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.ink
            font.family: Theme.fontFamily
            font.pixelSize: 15
        }
    }
}
