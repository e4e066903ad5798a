import QtQuick 2.7
import QtQuick.Controls 2.1
import QtQuick.Layouts 1.3

// The plan side of the batch dialog, scrolling as a whole when the dialog is too low for
// it: the fields (BatchPlanForm), what is wrong with the plan as a whole (said once), the
// note of an imported plan, the preview (BatchPreviewTable) with "Number in this order"
// once it is sorted, and the addresses passed over. The preview takes the height left,
// never less than a few lines. `batch` is the batch configuration (C++).
Flickable {
    id: pane

    property QtObject batch: null
    property int pixelSize: 14

    function focusFirstField() {
        planForm.focusFirstField()
    }

    readonly property real previewLeast: pixelSize * 9
    // Everything but the preview, with the column's spacing. A positioner, not a layout,
    // holds them: their heights never depend on the preview's.
    readonly property real othersHeight: planForm.height + column.spacing
        + (problems.visible ? problems.height + column.spacing : 0)
        + (importedNote.visible ? importedNote.height + column.spacing : 0)
        + (renumberRow.visible ? renumberRow.height + column.spacing : 0)
        + (skipList.visible ? skipList.height + column.spacing : 0)

    clip: true
    contentWidth: width
    contentHeight: column.height
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick
    // The plan is higher than the room the dialog leaves it.
    readonly property bool scrolls: contentHeight > height + 1
    ScrollBar.vertical: ScrollBar {
        id: paneBar
        objectName: "batchPlanScrollBar"
        policy: pane.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }

    Column {
        id: column
        // Room for the scroll bar always: a width that followed it would wrap the texts anew.
        width: pane.width - paneBar.width - 2
        spacing: 6

        BatchPlanForm {
            id: planForm
            objectName: "batchPlanForm"
            width: parent.width
            batch: pane.batch
            pixelSize: pane.pixelSize
        }
        // What stops the plan as a whole, said once rather than on every line.
        PlainText {
            id: problems
            objectName: "batchPlanProblems"
            visible: text !== ""
            width: parent.width
            wrapMode: Text.Wrap
            color: Theme.dangerText
            font.family: Theme.fontFamily
            font.bold: true
            font.pixelSize: pane.pixelSize
            text: pane.batch ? pane.batch.planProblems.join("\n") : ""
        }
        // An imported plan stands until a field is changed.
        PlainText {
            id: importedNote
            objectName: "batchImported"
            visible: pane.batch !== null && pane.batch.imported
            width: parent.width
            wrapMode: Text.Wrap
            color: Theme.ink
            font.family: Theme.fontFamily
            font.italic: true
            font.pixelSize: pane.pixelSize
            text: qsTr("The plan comes from the imported file; a change to a field plans by the pattern again.")
                  + qmlTranslator.e_str
        }
        // The preview sorted otherwise than the plan: the plan may take that order.
        RowLayout {
            id: renumberRow
            visible: pane.batch !== null && !pane.batch.imported && pane.batch.preview.sortColumn >= 0
            width: parent.width
            spacing: 8

            PlainText {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                color: Theme.ink
                font.family: Theme.fontFamily
                font.pixelSize: pane.pixelSize
                text: qsTr("Names and addresses are counted in the plan's order, not in the order shown.")
                      + qmlTranslator.e_str
            }
            PanelButton {
                objectName: "buttonBatchRenumber"
                Layout.preferredWidth: Math.min(pane.pixelSize * 14, pane.width / 2)
                Layout.preferredHeight: pane.pixelSize * 2
                pixelSize: pane.pixelSize
                caption: qsTr("Number in this order") + qmlTranslator.e_str
                onClicked: pane.batch.renumber()
            }
        }
        BatchPreviewTable {
            objectName: "batchPreview"
            width: parent.width
            height: Math.max(pane.previewLeast, pane.height - pane.othersHeight)
            model: pane.batch ? pane.batch.preview : null
            pixelSize: pane.pixelSize
        }
        // The addresses passed over while counting up, each with its reason.
        ListView {
            id: skipList
            objectName: "batchSkips"
            visible: count > 0
            width: parent.width
            height: Math.min(count, 3) * Math.ceil(pane.pixelSize * 1.3)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: pane.batch ? pane.batch.skips : []
            delegate: PlainText {
                width: skipList.width
                elide: Text.ElideRight
                color: Theme.ink
                font.family: Theme.fontFamily
                font.pixelSize: pane.pixelSize
                text: modelData
            }
            ScrollBar.vertical: ScrollBar {}
        }
    }
}
