import QtQuick 2.7
import QtQuick.Controls 2.1

// The details' check box for a fixed address: a square box in the page's ink (blue while
// pressed) with the caption beside it, cut with "…" when the row is narrow, and the focus
// ring every control shows.
CheckBox {
    id: box

    property string caption
    property real boxSize: 20
    property int pixelSize: 14

    checked: false
    font.family: Theme.fontFamily
    font.pixelSize: pixelSize
    Accessible.role: Accessible.CheckBox
    Accessible.name: caption

    indicator: Rectangle {
        implicitWidth: box.boxSize
        implicitHeight: width
        anchors.verticalCenter: parent.verticalCenter
        radius: 3
        border.color: box.down ? Theme.page : Theme.focusBorder

        Rectangle {
            anchors.fill: parent
            anchors.margins: Math.max(2, Math.min(6, parent.width / 5))
            radius: 2
            color: box.down ? Theme.page : Theme.focusBorder
            visible: box.checked
        }
    }

    contentItem: PlainText {
        anchors.verticalCenter: parent.verticalCenter
        text: box.caption
        color: Theme.text
        leftPadding: box.indicator.width + box.spacing
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.family: Theme.fontFamily
        font.pixelSize: box.pixelSize
    }

    FocusFrame {
        objectName: box.objectName + "Focus"
    }
}
