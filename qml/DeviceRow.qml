import QtQuick 2.7

// One entry of the device table: host name, IP address (with a red "!" while another device
// or this computer uses it, explained on hover), MAC address, mode and model, in the table's
// columns. A device that did not answer the last search is greyed and says when it was last
// seen, in place of its model. A click comes out as `clicked(modifiers)` (the keyboard
// modifiers held), a right click as `menuRequested(x, y)`; the current row of a list with
// the keyboard focus shows a ring.
Rectangle {
    id: entryRow

    property string hostName
    property string address
    property string mac
    property bool dhcp: false
    property string modelName
    property bool conflict: false
    property string conflictText
    property bool selected: false
    property bool striped: false
    property bool present: true
    property string lastSeenText
    property bool current: false
    // Waiting in the list's pool for another entry: shows nothing of the last one.
    property bool pooled: false
    property int pixelSize: 14
    // The five column widths, in the order above.
    property var columnWidths: [0, 0, 0, 0, 0]

    signal clicked(int modifiers)
    signal menuRequested(real x, real y)

    color: selected ? Theme.highlight : (striped ? Theme.stripe : "transparent")
    radius: Theme.entryRadius

    FocusFrame {
        objectName: "entryFocus"
        anchors.margins: 0
        visible: entryRow.current
    }

    Row {
        anchors.fill: parent
        // Silent: grey, and no command can reach it.
        opacity: entryRow.present ? 1 : 0.55

        PlainText {
            objectName: "listcontentText"
            width: entryRow.columnWidths[0]
            height: parent.height
            leftPadding: 6
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: entryRow.pixelSize
            text: entryRow.hostName
        }

        Item {
            objectName: "cellIp"
            width: entryRow.columnWidths[1]
            height: parent.height

            // The conflict mark: a red "!" before the address.
            Rectangle {
                objectName: "conflictMark"
                visible: entryRow.conflict
                anchors.verticalCenter: parent.verticalCenter
                x: 2
                width: entryRow.pixelSize
                height: width
                radius: width / 2
                color: Theme.danger

                PlainText {
                    anchors.centerIn: parent
                    color: "white"
                    font.bold: true
                    font.pixelSize: entryRow.pixelSize * 0.8
                    text: "!"
                }
            }

            PlainText {
                objectName: "cellIpText"
                anchors.left: parent.left
                anchors.leftMargin: entryRow.pixelSize + 6
                anchors.right: parent.right
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: entryRow.pixelSize
                font.bold: entryRow.conflict
                color: entryRow.conflict ? Theme.dangerText : "black"
                text: entryRow.address
            }
        }

        PlainText {
            objectName: "cellMac"
            width: entryRow.columnWidths[2]
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: entryRow.pixelSize
            text: entryRow.mac
        }

        PlainText {
            objectName: "cellMode"
            width: entryRow.columnWidths[3]
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: entryRow.pixelSize
            text: (entryRow.dhcp ? qsTranslate("ModelListItem", "DHCP") : qsTranslate("ModelListItem", "Fixed"))
                  + qmlTranslator.e_str
        }

        PlainText {
            objectName: "cellModel"
            width: entryRow.columnWidths[4]
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: entryRow.pixelSize
            color: entryRow.present ? "black" : Theme.text
            font.italic: !entryRow.present
            text: entryRow.present ? entryRow.modelName : entryRow.lastSeenText
        }
    }

    MouseArea {
        id: entryMouse
        objectName: "entryMouse"

        readonly property bool conflictWanted: entryRow.conflict && containsMouse && !entryRow.pooled

        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: {
            if (mouse.button === Qt.RightButton)
                entryRow.menuRequested(mouse.x, mouse.y)
            else
                entryRow.clicked(mouse.modifiers)
        }
        onConflictWantedChanged: if (conflictWanted) conflictTip.popup()

        // The explanation of a shared address: made the first time it is wanted, then kept.
        LazyPopup {
            id: conflictTip
            popupName: "conflictToolTip"
            source: "ConflictTip.qml"
            onLoaded: {
                item.text = Qt.binding(function () { return entryRow.conflictText })
                item.shown = Qt.binding(function () { return entryMouse.conflictWanted })
            }
        }
    }
}
