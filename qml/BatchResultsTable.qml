import QtQuick 2.7
import QtQuick.Controls 2.1

// The results of a batch as they come: one line per device with its host name and IP address
// before the batch and as planned (an arrow between them when they differ), its MAC address
// and its state, in the colour and with the mark of the details' result face (green ✓
// confirmed, red ✕ refused, amber ? no answer, dark while pending), with the seconds left
// while the run watches for the device's return. `model` is the batch's results (C++). The
// state takes the width the others leave; below their least width the table scrolls sideways.
Rectangle {
    id: table

    property var model: null
    property int pixelSize: 14

    // "before → planned", or the one value when the plan keeps it.
    function change(before, planned) {
        return planned === "" || planned === before ? before : before + " \u2192 " + planned
    }

    // Least widths: host name, IP address, MAC address, state.
    readonly property var leastWidths: [
        Math.ceil(metrics.advanceWidth("Cam-Rack-00 \u2192 Cam-Rack-00")) + 10,
        Math.ceil(metrics.advanceWidth("255.255.255.255 \u2192 255.255.255.255")) + 10,
        Math.ceil(metrics.advanceWidth("00:00:00:00:00:00")) + 10,
        Math.ceil(metrics.advanceWidth("back different: Mask")) + pixelSize * 2
    ]
    readonly property real leastWidth: leastWidths.reduce(function (sum, w) { return sum + w }, 0)
    // Spare width goes to the state, whose texts are the longest.
    readonly property real usableWidth: view.width - (view.contentHeight > view.height ? 14 : 0)
    readonly property var columnWidths: [leastWidths[0], leastWidths[1], leastWidths[2],
                                         Math.max(leastWidths[3], usableWidth - leastWidths[0] - leastWidths[1] - leastWidths[2])]
    readonly property real fixedWidth: columnWidths[0] + columnWidths[1] + columnWidths[2]
    // The columns and, beside them, room for the vertical scroll bar.
    readonly property real rowWidth: Math.max(view.width, leastWidth + view.width - usableWidth)
    readonly property int rowHeight: Math.round(pixelSize * 1.7)
    readonly property int count: view.count

    color: Theme.base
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
                        widths: table.columnWidths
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
        ScrollBar.horizontal: ScrollBar {
            policy: table.rowWidth > view.width + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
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
            readonly property string nameChange: table.change(model.previousName || "", model.plannedName || "")
            readonly property string ipChange: table.change(model.previousIp || "", model.plannedIp || "")

            width: table.rowWidth
            height: Math.max(table.rowHeight, stateText.implicitHeight + 6)
            color: index % 2 === 1 ? Theme.rowAlternate : Theme.base

            Row {
                anchors.fill: parent

                TableCell { widths: table.columnWidths; column: 0; pixelSize: table.pixelSize; text: line.nameChange }
                TableCell { widths: table.columnWidths; column: 1; pixelSize: table.pixelSize; text: line.ipChange }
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
                        id: stateText
                        objectName: "resultStateText"
                        anchors.left: parent.left
                        anchors.leftMargin: mark.width + 6
                        anchors.right: parent.right
                        height: parent.height
                        wrapMode: Text.Wrap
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
