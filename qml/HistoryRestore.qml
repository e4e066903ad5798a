import QtQuick 2.7

// History with its flows: a restore asks first (`restoreQuestion`) and goes through the
// window's own run and checks, whose message it shows while it restores; an export tells
// where the file went (`exportPopup`). The main window makes it when History is first
// opened, sized and centred on the page it is given as parent.
HistoryView {
    id: historyView

    // Where a restore asks first, and where an export tells how it went.
    property var restoreQuestion: null
    property var exportPopup: null

    objectName: "historyView"
    model: historyModel
    property bool restoring: false
    messageTone: restoring ? configurationRun.resultTone : ""
    onRestoreRequested: function (row) {
        var asked = historyModel.restoreQuestion(row)
        if (!asked.ok) {
            historyView.restoring = false
            historyView.message = asked.text
            return
        }
        historyView.restoreQuestion.ask(asked.text, function () { historyView.startRestore(row, false) },
                                        qsTranslate("main", "Restore these settings") + qmlTranslator.e_str,
                                        qsTranslate("main", "Keep current settings") + qmlTranslator.e_str)
    }
    onExportRequested: {
        var result = historyModel.exportWithDialog()
        if (result.cancelled)
            return
        historyView.exportPopup.show(result.message, !result.ok)
    }
    function startRestore(row, questionsAccepted) {
        var started = historyModel.restore(row, questionsAccepted)
        if (started.question) {
            historyView.restoreQuestion.ask(started.question, function () { historyView.startRestore(row, true) },
                                            qsTranslate("main", "Restore anyway") + qmlTranslator.e_str,
                                            qsTranslate("main", "Keep current settings") + qmlTranslator.e_str)
            return
        }
        historyView.restoring = started.started
        if (started.started)
            historyView.showRunMessage()
        else
            historyView.message = started.text
    }
    // The run's message while and after it restores from here.
    function showRunMessage() {
        historyView.message = configurationRun.message
            + (configurationRun.returnMessage !== "" ? "\n" + configurationRun.returnMessage : "")
    }
    Connections {
        target: configurationRun
        function onStateChanged() {
            if (historyView.restoring)
                historyView.showRunMessage()
        }
    }
    onClosed: restoring = false
}
