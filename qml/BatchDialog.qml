import QtQuick 2.7
import QtQuick.Controls 2.1
import QtQuick.Layouts 1.3

// The configuration of several devices at once, over the window. First the plan
// (BatchPlanPane: fields, preview, addresses passed over), Import CSV…, Cancel and Start
// (only when the batch can start, with why not beside it; its questions are asked first).
// Then the results (BatchResultsTable) with the summary, Rerun failed, Export results… and
// Close. The buttons stay in sight at any size: the plan scrolls above them.
// `batch` is the batch configuration (C++): it plans, checks and runs; the dialog gathers
// input and shows. Escape closes, asking first while the batch still sends (its runs go on,
// and the results can be opened again).
Popup {
    id: dialog

    property QtObject batch: null
    property int pixelSize: 14
    // False: the plan; true: the results.
    property bool showResults: false
    // Where a plan comes from and where results go (file dialogs of the desktop); tests
    // put recorders here. chooseImport returns a URL ("" when cancelled); exportResults
    // returns {ok, message} or {cancelled}.
    property var chooseImport: function () { return batchWindow.chooseImportFile() }
    property var exportResults: function () { return batchWindow.exportResultsWithDialog() }
    // What the last import or export said, and whether it failed.
    property string notice
    property bool noticeFailed: false

    // The plan for these devices (MACs, in the list's order).
    function openPlan(macs) {
        batch.devices = macs
        showResults = false
        notice = ""
        open()
    }
    function openResults() {
        showResults = true
        notice = ""
        open()
    }
    function importAsked() {
        var file = chooseImport()
        if (String(file) === "")
            return
        var errors = batch.importPlan(file)
        notice = errors
        noticeFailed = errors !== ""
    }
    function startAsked(questionsAccepted) {
        if (!batch.canStart)
            return
        if (!questionsAccepted && batch.questions.length > 0) {
            question.ask(batch.questions.join("\n"), function () { dialog.startAsked(true) },
                         qsTr("Start anyway") + qmlTranslator.e_str, qsTr("Back to the plan") + qmlTranslator.e_str)
            return
        }
        if (batch.start(questionsAccepted)) {
            showResults = true
            notice = ""
        }
    }
    function rerunAsked() {
        if (batch.rerunFailed())
            notice = ""
    }
    function exportAsked() {
        var result = exportResults()
        if (result.cancelled)
            return
        notice = result.message
        noticeFailed = !result.ok
    }
    function closeAsked() {
        if (!batch.running) {
            close()
            return
        }
        question.ask(qsTr("The batch still runs and goes on without the table. Close it?") + qmlTranslator.e_str,
                     function () { dialog.close() },
                     qsTr("Close the table") + qmlTranslator.e_str, qsTr("Keep the table") + qmlTranslator.e_str)
    }

    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    width: parent ? Math.min(parent.width - 16, Math.max(parent.width * 0.92, 480)) : 640
    height: parent ? parent.height - 16 : 480
    modal: true
    focus: true
    // Escape is the dialog's own: it asks first while the batch runs.
    closePolicy: Popup.NoAutoClose
    padding: 0
    font.family: Theme.fontFamily
    // The plan's first field takes the keys; the results take them as a whole (Escape).
    onOpened: showResults ? content.forceActiveFocus() : planPane.focusFirstField()
    onShowResultsChanged: if (opened && showResults) content.forceActiveFocus()

    background: Rectangle {
        color: Theme.highlightPale
        border.color: Theme.ink
        radius: Theme.frameRadius
    }

    contentItem: FocusScope {
        id: content
        objectName: "batchDialogContent"
        Keys.onEscapePressed: dialog.closeAsked()

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 10
            spacing: 6

            PlainText {
                objectName: "batchTitle"
                Layout.fillWidth: true
                elide: Text.ElideRight
                color: Theme.ink
                font.family: Theme.fontFamily
                font.bold: true
                font.pixelSize: Math.round(dialog.pixelSize * 1.2)
                text: (dialog.showResults ? qsTr("Results of the batch")
                                          : qsTr("Devices to configure: %1").arg(dialog.batch ? dialog.batch.devices.length : 0))
                      + qmlTranslator.e_str
            }

            // The plan, scrolling as a whole when the dialog is low.
            BatchPlanPane {
                id: planPane
                objectName: "batchPlanPane"
                visible: !dialog.showResults
                Layout.fillWidth: true
                Layout.fillHeight: true
                batch: dialog.batch
                pixelSize: dialog.pixelSize
            }

            // The results.
            BatchResultsTable {
                id: resultsTable
                objectName: "batchResults"
                visible: dialog.showResults
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: dialog.pixelSize * 4
                model: dialog.batch ? dialog.batch.results : null
                pixelSize: dialog.pixelSize
            }
            PlainText {
                objectName: "batchSummary"
                visible: dialog.showResults
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                color: Theme.ink
                font.family: Theme.fontFamily
                font.bold: true
                font.pixelSize: dialog.pixelSize
                text: (dialog.batch ? dialog.batch.summary : "") + qmlTranslator.e_str
            }

            // What the last import or export said.
            PlainText {
                objectName: "batchNotice"
                visible: text !== ""
                Layout.fillWidth: true
                Layout.maximumHeight: dialog.pixelSize * 4
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                color: dialog.noticeFailed ? Theme.dangerText : Theme.ink
                font.family: Theme.fontFamily
                font.pixelSize: dialog.pixelSize
                text: dialog.notice
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                PanelButton {
                    objectName: "buttonBatchImport"
                    visible: !dialog.showResults
                    Layout.preferredWidth: dialog.pixelSize * 10
                    // Narrower, down to half, in a narrow dialog; the caption shrinks with it.
                    Layout.fillWidth: true
                    Layout.maximumWidth: dialog.pixelSize * 10
                    Layout.minimumWidth: dialog.pixelSize * 5
                    Layout.preferredHeight: dialog.pixelSize * 2
                    pixelSize: dialog.pixelSize
                    enabled: dialog.batch !== null && !dialog.batch.running
                    caption: qsTr("Import CSV\u2026") + qmlTranslator.e_str
                    onClicked: dialog.importAsked()
                }
                PanelButton {
                    objectName: "buttonBatchRerun"
                    visible: dialog.showResults
                    Layout.preferredWidth: dialog.pixelSize * 10
                    Layout.fillWidth: true
                    Layout.maximumWidth: dialog.pixelSize * 10
                    Layout.minimumWidth: dialog.pixelSize * 5
                    Layout.preferredHeight: dialog.pixelSize * 2
                    pixelSize: dialog.pixelSize
                    enabled: dialog.batch !== null && dialog.batch.hasFailed && !dialog.batch.running
                    caption: qsTr("Rerun failed") + qmlTranslator.e_str
                    onClicked: dialog.rerunAsked()
                }
                PanelButton {
                    objectName: "buttonBatchExport"
                    visible: dialog.showResults
                    Layout.preferredWidth: dialog.pixelSize * 11
                    Layout.fillWidth: true
                    Layout.maximumWidth: dialog.pixelSize * 11
                    Layout.minimumWidth: dialog.pixelSize * 5
                    Layout.preferredHeight: dialog.pixelSize * 2
                    pixelSize: dialog.pixelSize
                    enabled: resultsTable.count > 0 && !dialog.batch.running
                    caption: qsTr("Export results\u2026") + qmlTranslator.e_str
                    onClicked: dialog.exportAsked()
                }
                // Why Start is off, beside it.
                PlainText {
                    objectName: "batchStartBlocker"
                    Layout.fillWidth: true
                    Layout.maximumHeight: dialog.pixelSize * 2.6
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    horizontalAlignment: Text.AlignRight
                    color: Theme.dangerText
                    font.family: Theme.fontFamily
                    font.pixelSize: Math.round(dialog.pixelSize * 0.9)
                    text: !dialog.showResults && dialog.batch !== null ? dialog.batch.startBlocker + qmlTranslator.e_str : ""
                }
                PanelButton {
                    objectName: "buttonBatchClose"
                    Layout.preferredWidth: dialog.pixelSize * 7
                    Layout.fillWidth: true
                    Layout.maximumWidth: dialog.pixelSize * 7
                    Layout.minimumWidth: dialog.pixelSize * 3
                    Layout.preferredHeight: dialog.pixelSize * 2
                    pixelSize: dialog.pixelSize
                    caption: (dialog.showResults ? qsTr("Close") : qsTranslate("ModelListItem", "Cancel"))
                             + qmlTranslator.e_str
                    onClicked: dialog.closeAsked()
                }
                PanelButton {
                    objectName: "buttonBatchStart"
                    visible: !dialog.showResults
                    Layout.preferredWidth: dialog.pixelSize * 7
                    Layout.fillWidth: true
                    Layout.maximumWidth: dialog.pixelSize * 7
                    Layout.minimumWidth: dialog.pixelSize * 3
                    Layout.preferredHeight: dialog.pixelSize * 2
                    pixelSize: dialog.pixelSize
                    enabled: dialog.batch !== null && dialog.batch.canStart
                    caption: qsTr("Start") + qmlTranslator.e_str
                    onClicked: dialog.startAsked(false)
                }
            }
        }

        QuestionPopup {
            id: question
            objectName: "batchQuestion"
            pixelSize: dialog.pixelSize
        }
    }
}
