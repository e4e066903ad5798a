import QtQuick 2.7
import QtQuick.Controls 2.1

// The preview of a batch: one line per planned device with its MAC address, its current and
// planned host name, mode and IP address, and the checks' refusals (red) and questions
// (amber). A line with nothing to send is greyed. `model` is the batch's preview (C++); a
// table narrower than its columns scrolls sideways.
Rectangle {
    id: table

    property var model: null
    property int pixelSize: 14

    // Column widths in characters: MAC, current name, planned name, mode, current IP,
    // planned IP; the checks take the rest (at least remarkChars).
    readonly property var columnChars: [18, 16, 16, 15, 16, 16]
    readonly property int remarkChars: 28
    readonly property real charWidth: metrics.averageCharacterWidth
    readonly property var columnWidths: columnChars.map(function (chars) { return chars * charWidth })
    readonly property real fixedWidth: columnChars.reduce(function (sum, chars) { return sum + chars }, 0) * charWidth
    readonly property real rowWidth: Math.max(view.width, fixedWidth + remarkChars * charWidth)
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
                        QT_TR_NOOP("Mode"), QT_TR_NOOP("IP Address"), QT_TR_NOOP("Planned IP"), QT_TR_NOOP("Checks")
                    ]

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
            height: Math.max(table.rowHeight, remarks.implicitHeight + 4)
            color: index % 2 === 1 ? "#EEF3F8" : "white"

            Row {
                height: table.rowHeight
                opacity: line.changes ? 1 : 0.5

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
                    text: line.currentMode + (line.plannedMode !== line.currentMode ? " \u2192 " + line.plannedMode : "")
                }
                TableCell { widths: table.columnWidths; column: 4; pixelSize: table.pixelSize; text: line.currentIp }
                TableCell {
                    widths: table.columnWidths; column: 5; pixelSize: table.pixelSize
                    font.bold: true
                    text: line.plannedIp
                }
            }

            Column {
                id: remarks
                x: table.fixedWidth
                width: table.rowWidth - table.fixedWidth
                topPadding: 2

                PlainText {
                    objectName: "previewRefusals"
                    width: parent.width
                    leftPadding: 4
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
                    leftPadding: 4
                    visible: text !== ""
                    wrapMode: Text.Wrap
                    color: Theme.warning
                    font.family: Theme.fontFamily
                    font.pixelSize: table.pixelSize
                    text: line.questions
                }
            }
        }
    }
}
