import QtQuick 2.7
import QtQuick.Controls 2.1

// The preview of a batch: one line per planned device with its MAC address, its current and
// planned host name, mode and IP address; under the line, wrapped to the table's width, the
// checks' refusals (red) and questions (amber). A line with nothing to send is greyed. A
// click on a header sorts by its column (again: the other way round); `model` is the batch's
// preview (C++), which does the sorting. The columns share the width; below their least
// width the table scrolls sideways.
Rectangle {
    id: table

    property var model: null
    property int pixelSize: 14

    // Least and preferred widths: MAC, current name, planned name, mode, current IP, planned IP.
    readonly property real macWidth: Math.ceil(metrics.advanceWidth("00:00:00:00:00:00")) + 10
    readonly property real addressWidth: Math.ceil(metrics.advanceWidth("255.255.255.255")) + 10
    readonly property real nameWidth: Math.ceil(metrics.advanceWidth("Cam-Rack-00")) + 10
    readonly property real modeWidth: Math.ceil(metrics.advanceWidth("Fixed \u2192 DHCP")) + 10
    readonly property var leastWidths: [macWidth, nameWidth, nameWidth, modeWidth, addressWidth, addressWidth]
    readonly property real leastWidth: leastWidths.reduce(function (sum, w) { return sum + w }, 0)
    // Spare width goes to the columns in proportion to their least width; none under the
    // scroll bar.
    readonly property real usableWidth: view.width - (view.contentHeight > view.height ? 14 : 0)
    readonly property real spread: Math.max(1, usableWidth / leastWidth)
    readonly property var columnWidths: leastWidths.map(function (w) { return Math.floor(w * spread) })
    // The columns and, beside them, room for the vertical scroll bar.
    readonly property real rowWidth: Math.max(view.width, leastWidth + view.width - usableWidth)
    readonly property int rowHeight: Math.round(pixelSize * 1.7)
    readonly property int count: view.count
    readonly property bool scrollsSideways: rowWidth > view.width + 1

    color: Theme.base
    border.color: Theme.fieldBorder
    radius: Theme.entryRadius

    FontMetrics {
        id: metrics
        font.family: Theme.fontFamily
        font.pixelSize: table.pixelSize
    }

    Component {
        id: previewHeader

        Rectangle {
            z: 2
            width: table.rowWidth
            height: table.rowHeight
            color: Theme.ink

            Row {
                anchors.fill: parent

                Repeater {
                    model: [
                        QT_TR_NOOP("MAC Address"), QT_TR_NOOP("Host Name"), QT_TR_NOOP("Planned Name"),
                        QT_TR_NOOP("Mode"), QT_TR_NOOP("IP Address"), QT_TR_NOOP("Planned IP")
                    ]

                    TableCell {
                        objectName: "previewHeader" + index
                        widths: table.columnWidths
                        column: index
                        pixelSize: table.pixelSize
                        color: Theme.highlight
                        font.bold: true
                        readonly property bool sorted: table.model !== null && table.model.sortColumn === index
                        text: qsTr(modelData) + qmlTranslator.e_str
                              + (sorted ? (table.model.sortAscending ? " \u25B2" : " \u25BC") : "")
                        Accessible.role: Accessible.ColumnHeader
                        Accessible.name: qsTr(modelData) + qmlTranslator.e_str

                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: if (table.model) table.model.sortBy(index)
                        }
                    }
                }
            }
        }
    }

    ListView {
        id: view
        objectName: "previewView"
        anchors.fill: parent
        anchors.margins: 1
        clip: true
        model: table.model
        header: previewHeader
        headerPositioning: ListView.OverlayHeader
        contentWidth: table.rowWidth
        flickableDirection: Flickable.AutoFlickIfNeeded
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            policy: view.contentHeight > view.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }
        ScrollBar.horizontal: ScrollBar {
            policy: table.scrollsSideways ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        delegate: Rectangle {
            id: line
            objectName: "previewRow"
            // What the tests read: the line's planned values and remarks.
            readonly property string mac: model.mac || ""
            readonly property string currentName: model.currentName || ""
            readonly property string plannedName: model.plannedName || ""
            readonly property string currentMode: model.currentMode || ""
            readonly property string plannedMode: model.plannedMode || ""
            readonly property string currentIp: model.currentIp || ""
            readonly property string plannedIp: model.plannedIp || ""
            readonly property string refusals: model.refusals || ""
            readonly property string questions: model.questions || ""
            readonly property bool changes: model.changes === true

            width: table.rowWidth
            height: table.rowHeight + (remarks.visible ? remarks.height + 2 : 0)
            color: index % 2 === 1 ? Theme.rowAlternate : Theme.base

            Row {
                height: table.rowHeight
                opacity: line.changes ? 1 : 0.6

                TableCell { widths: table.columnWidths; column: 0; pixelSize: table.pixelSize; text: line.mac }
                TableCell { widths: table.columnWidths; column: 1; pixelSize: table.pixelSize; text: line.currentName }
                TableCell {
                    widths: table.columnWidths; column: 2; pixelSize: table.pixelSize
                    font.bold: true
                    text: line.plannedName
                }
                // The current mode, and the planned one after an arrow when it is another.
                TableCell {
                    widths: table.columnWidths; column: 3; pixelSize: table.pixelSize
                    // "DHCP" or "Fixed" from the batch, in the words of the device list.
                    text: qsTranslate("ModelListItem", line.currentMode)
                          + (line.plannedMode !== line.currentMode ? " \u2192 " + qsTranslate("ModelListItem", line.plannedMode) : "")
                          + qmlTranslator.e_str
                }
                TableCell { widths: table.columnWidths; column: 4; pixelSize: table.pixelSize; text: line.currentIp }
                TableCell {
                    widths: table.columnWidths; column: 5; pixelSize: table.pixelSize
                    font.bold: true
                    text: line.plannedIp
                }
            }

            // The checks under their line, as wide as the table shows, wherever it is scrolled.
            Column {
                id: remarks
                visible: line.refusals !== "" || line.questions !== ""
                x: view.contentX - view.originX
                y: table.rowHeight
                width: view.width

                PlainText {
                    objectName: "previewRefusals"
                    width: parent.width
                    leftPadding: 4 + table.pixelSize
                    rightPadding: 4
                    visible: text !== ""
                    wrapMode: Text.Wrap
                    color: Theme.dangerText
                    font.family: Theme.fontFamily
                    font.bold: true
                    font.pixelSize: table.pixelSize
                    text: line.refusals
                }
                PlainText {
                    objectName: "previewQuestions"
                    width: parent.width
                    leftPadding: 4 + table.pixelSize
                    rightPadding: 4
                    visible: text !== ""
                    wrapMode: Text.Wrap
                    color: Theme.warningText
                    font.family: Theme.fontFamily
                    font.pixelSize: table.pixelSize
                    text: line.questions
                }
            }
        }
    }
}
