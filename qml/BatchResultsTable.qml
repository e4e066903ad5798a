import QtQuick 2.7
import QtQuick.Controls 2.1

// The results of a batch as they come: one line per device with its host name, IP and MAC
// address and its state, in the colour and with the mark of the details' result face (green
// ✓ confirmed, red ✕ refused, amber ? no answer, dark while pending), with the seconds left
// while the run watches for the device's return. `model` is the batch's results (C++).
Rectangle {
    id: table

    property var model: null
    property int pixelSize: 14

    // Column widths in characters: host name, IP address, MAC address; the state takes the
    // rest (at least stateChars).
    readonly property var columnChars: [16, 16, 18]
    readonly property int stateChars: 34
    readonly property real charWidth: metrics.averageCharacterWidth
    readonly property var columnWidths: columnChars.map(function (chars) { return chars * charWidth })
    readonly property real fixedWidth: columnChars.reduce(function (sum, chars) { return sum + chars }, 0) * charWidth
    readonly property real rowWidth: Math.max(view.width, fixedWidth + stateChars * charWidth)
    readonly property int rowHeight: Math.round(pixelSize * 1.7)
    readonly property int count: view.count

    color: "white"
    border.color: Theme.fieldBorder
    radius: Theme.entryRadius

    FontMetrics {
        id: metrics
        font.family: Theme.fontFamily
        font.pixelSize: table.pixelSize
    }

    Component {
        id: resultsHeader

        Rectangle {
            z: 2
            width: table.rowWidth
            height: table.rowHeight
            color: Theme.ink

            Row {
                anchors.fill: parent

                Repeater {
                    model: [QT_TR_NOOP("Host Name"), QT_TR_NOOP("IP Address"), QT_TR_NOOP("MAC Address"),
                        QT_TR_NOOP("Result")]

                    TableCell {
                        widths: table.columnWidths.concat([table.rowWidth - table.fixedWidth])
                        column: index
                        pixelSize: table.pixelSize
                        color: Theme.highlight
                        font.bold: true
                        text: qsTr(modelData) + qmlTranslator.e_str
                    }
                }
            }
        }
    }

    ListView {
        id: view
        objectName: "resultsView"
        anchors.fill: parent
        anchors.margins: 1
        clip: true
        model: table.model
        header: resultsHeader
        headerPositioning: ListView.OverlayHeader
        contentWidth: table.rowWidth
        flickableDirection: Flickable.AutoFlickIfNeeded
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            policy: view.contentHeight > view.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }

        delegate: Rectangle {
            id: line
            objectName: "resultRow"
            // What the tests read.
            readonly property string mac: model.mac || ""
            readonly property string name: model.name || ""
            readonly property string state: model.state || ""
            readonly property string stateText: model.stateText || ""
            readonly property string tone: model.tone || ""
            readonly property int secondsLeft: model.secondsLeft || 0

            width: table.rowWidth
            height: table.rowHeight
            color: index % 2 === 1 ? "#EEF3F8" : "white"

            Row {
                anchors.fill: parent

                TableCell { widths: table.columnWidths; column: 0; pixelSize: table.pixelSize; text: line.name }
                TableCell { widths: table.columnWidths; column: 1; pixelSize: table.pixelSize; text: model.ip || "" }
                TableCell { widths: table.columnWidths; column: 2; pixelSize: table.pixelSize; text: line.mac }

                Item {
                    width: table.rowWidth - table.fixedWidth
                    height: parent.height

                    ResultMark {
                        id: mark
                        objectName: "resultMark"
                        x: 4
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.round(table.pixelSize * 1.3)
                        height: width
                        tone: line.tone
                    }
                    TableCell {
                        objectName: "resultStateText"
                        anchors.left: parent.left
                        anchors.leftMargin: mark.width + 6
                        anchors.right: parent.right
                        pixelSize: table.pixelSize
                        font.bold: line.tone !== "" && line.tone !== "pending"
                        color: mark.toneColor
                        // The state names the seconds left itself while the device is watched.
                        text: line.stateText + qmlTranslator.e_str
                    }
                }
            }
        }
    }
}
