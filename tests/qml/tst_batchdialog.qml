import QtQuick 2.7
import QtTest 1.2

// The batch dialog in the real main window against the real batch configuration and
// controller, bound to 10.77.0.1 inside the sandbox, with two stand-in devices: CAM-Stage
// (10.77.0.2, fixed) and CAM-Hall (10.77.0.3, DHCP). The preview shows what the plan does,
// skips included; a refusal keeps Start off; the results show every device with the tone
// of its result; Reboot selected and an imported plan go through the same tables.
TestCase {
    id: testCase
    name: "BatchDialog"
    width: 100
    height: 100
    visible: true
    when: windowShown

    property Component windowComponent: Qt.createComponent("qrc:/main.qml")

    readonly property string stageMac: "02:4E:56:06:00:21"
    readonly property string hallMac: "00:1A:2B:3C:4D:5E"

    function element(root, objectName) {
        var object = testSupport.find(root, objectName)
        verify(object, objectName)
        return object
    }

    function rowOf(page, name) {
        for (var row = 0; row < page.nameModel.count; ++row) {
            if (page.nameModel.get(row).name === name)
                return row
        }
        fail("no entry " + name)
    }

    function commands() {
        return devices.received().filter(function (entry) {
            var keyword = entry.split(" ")[0]
            return keyword !== "ETH_REQ" && keyword !== "GET_MODEL" && keyword !== "GET_MODEL_NAME"
        })
    }

    function searchedWindow() {
        var window = createTemporaryObject(windowComponent, testCase, {width: 1280, height: 720})
        verify(window, "the main window loads: " + windowComponent.errorString())
        window.requestActivate()
        var page = element(window, "first")
        // An earlier test's batch may still watch its devices come back.
        tryVerify(function () { return !batchConfiguration.running && !configurationRun.busy }, 90000)
        element(window, "searchAction").trigger()
        tryCompare(page, "number", "2")
        tryVerify(function () { return !deviceList.searching }, 10000, "the search ends")
        // The batch plans the devices of the list in the list's order.
        batchConfiguration.namePattern = ""
        batchConfiguration.addressMode = "keep"
        devices.clearReceived()
        return window
    }

    // Ctrl-clicks the named devices: selected, the details stay closed.
    function selectDevices(window, names) {
        var page = element(window, "first")
        var view = element(window, "maclistviewall")
        deviceList.clearSelection()
        for (var i = 0; i < names.length; ++i) {
            view.forceLayout()
            mouseClick(view.itemAtIndex(rowOf(page, names[i])), 10, 5, Qt.LeftButton, Qt.ControlModifier)
        }
        compare(deviceList.selectionCount, names.length)
        compare(element(window, "first").detailsOpen, false)
    }

    function openDialog(window, names) {
        selectDevices(window, names)
        element(window, "configureSelectedAction").trigger()
        var dialog = element(window, "batchDialog")
        tryCompare(dialog, "opened", true)
        return dialog
    }

    function previewRow(window, mac) {
        var view = element(window, "previewView")
        view.forceLayout()
        for (var row = 0; row < view.count; ++row) {
            var item = view.itemAtIndex(row)
            if (item && item.mac === mac)
                return item
        }
        return null
    }

    function typeInto(window, name, text) {
        var field = element(window, name)
        field.forceActiveFocus()
        field.selectAll()
        keyClick(Qt.Key_Delete)
        testSupport.type(field, text)
    }

    // CAM-Hall alone, fixed from 10.77.0.1: this computer's address and CAM-Stage's are
    // passed over, each said in the skips; CAM-Hall gets the next one, its own 10.77.0.3
    // (a device of the plan does not block an address), and the pattern's name.
    function test_previewShowsPlannedValuesAndSkips() {
        var window = searchedWindow()
        var dialog = openDialog(window, ["CAM-Hall"])
        compare(batchConfiguration.devices, [hallMac])
        verify(element(window, "fieldNamePattern").activeFocus, "the pattern takes the focus")
        typeInto(window, "fieldNamePattern", "Cam-{n:02}")
        mouseClick(element(window, "radioFixed"))
        compare(batchConfiguration.addressMode, "fixed")
        typeInto(window, "fieldFirstAddress", "10.77.0.1")
        typeInto(window, "fieldMask", "255.255.255.0")
        typeInto(window, "fieldGateway", "10.77.0.254")
        tryVerify(function () { var row = previewRow(window, hallMac); return row && row.plannedIp === "10.77.0.3" },
                  2000, "CAM-Hall is planned at 10.77.0.3")
        var row = previewRow(window, hallMac)
        compare(row.plannedName, "Cam-01")
        compare(row.currentName, "CAM-Hall")
        compare(row.currentIp, "10.77.0.3")
        compare(row.currentMode, "DHCP")
        compare(row.plannedMode, "Fixed")
        compare(row.refusals, "")
        var skips = element(window, "batchSkips")
        compare(skips.count, 2)
        verify(batchConfiguration.skips[0].indexOf("10.77.0.1") === 0, batchConfiguration.skips[0])
        verify(batchConfiguration.skips[1].indexOf("10.77.0.2") === 0, batchConfiguration.skips[1])
        verify(batchConfiguration.skips[1].indexOf("CAM-Stage") !== -1, batchConfiguration.skips[1])
        compare(element(window, "buttonBatchStart").enabled, batchConfiguration.canStart)
        verify(batchConfiguration.canStart)
        // Cancel sends nothing.
        mouseClick(element(window, "buttonBatchClose"))
        tryCompare(dialog, "opened", false)
        compare(commands(), [])
    }

    function test_refusalKeepsStartOff_data() {
        return [
            {tag: "mask", field: "fieldMask", value: "255.0.255.0"},
            {tag: "gateway outside the subnet", field: "fieldGateway", value: "10.78.0.1"}
        ]
    }

    function test_refusalKeepsStartOff(data) {
        var window = searchedWindow()
        openDialog(window, ["CAM-Stage", "CAM-Hall"])
        mouseClick(element(window, "radioFixed"))
        typeInto(window, "fieldFirstAddress", "10.77.0.40")
        typeInto(window, "fieldMask", "255.255.255.0")
        typeInto(window, "fieldGateway", "10.77.0.254")
        tryVerify(function () { return batchConfiguration.canStart }, 2000, "the plan can start")
        typeInto(window, data.field, data.value)
        tryVerify(function () { return !batchConfiguration.canStart }, 2000, "a refusal stops the plan")
        var row = previewRow(window, stageMac)
        verify(row.refusals !== "", "the line says what is refused")
        verify(element(row, "previewRefusals").visible)
        var start = element(window, "buttonBatchStart")
        compare(start.enabled, false)
        mouseClick(start)
        compare(batchConfiguration.running, false)
        compare(commands(), [])
        keyClick(Qt.Key_Escape)
        tryCompare(element(window, "batchDialog"), "opened", false)
    }

    // Both devices renamed: the results table shows each line pending, then with its
    // result's tone and mark; Search waits for the batch; Escape asks while it sends.
    function test_runShowsEveryDeviceWithItsTone() {
        var window = searchedWindow()
        var dialog = openDialog(window, ["CAM-Stage", "CAM-Hall"])
        typeInto(window, "fieldNamePattern", "Rack-{n}")
        tryVerify(function () { return batchConfiguration.canStart }, 2000, "the plan can start")
        compare(previewRow(window, stageMac).plannedName, "Rack-1")
        compare(previewRow(window, hallMac).plannedName, "Rack-2")
        mouseClick(element(window, "buttonBatchStart"))
        var question = element(window, "batchQuestion")
        if (question.opened)
            mouseClick(element(question.contentItem, "buttonQuestionConfirm"))
        tryCompare(dialog, "showResults", true)
        compare(batchConfiguration.running, true)
        // Closing the window now would leave both devices half configured: it asks, naming them.
        var closing = batchWindow.closeQuestion()
        verify(closing.indexOf(stageMac) !== -1 && closing.indexOf(hallMac) !== -1, closing)
        compare(element(window, "searchAction").enabled, false)
        compare(element(window, "clearAction").enabled, false)
        compare(element(window, "menuitemNetworkCard").enabled, false)
        var results = element(window, "resultsView")
        tryCompare(results, "count", 2)

        keyClick(Qt.Key_Escape)
        tryCompare(question, "opened", true)
        mouseClick(element(question.contentItem, "buttonQuestionCancel"))
        compare(dialog.opened, true)

        tryVerify(function () { return !batchConfiguration.running }, 30000, "the batch ends")
        compare(element(window, "menuitemNetworkCard").enabled, !configurationRun.sending)
        results.forceLayout()
        for (var row = 0; row < 2; ++row) {
            var line = results.itemAtIndex(row)
            verify(["confirmed", "refused", "noAnswer"].indexOf(line.tone) !== -1, line.mac + ": " + line.tone)
            verify(line.stateText !== "")
            var mark = element(line, "resultMark")
            compare(mark.visible, true)
            compare(element(line, "resultStateText").color, mark.toneColor)
        }
        verify(element(window, "batchSummary").text.indexOf("2 devices") === 0, element(window, "batchSummary").text)
        compare(element(window, "buttonBatchRerun").enabled, batchConfiguration.hasFailed)
        compare(element(window, "searchAction").enabled, true)
        var names = commands().filter(function (entry) { return entry.split(" ")[0] === "SET_DHCPNAME" })
        compare(names.length, 2)
        // The stand-ins keep their names, so a device that is watched for comes back
        // different: Rerun failed sends the same names again, to those that did not end
        // confirmed.
        verify(batchConfiguration.hasFailed, element(window, "batchSummary").text)
        var failed = []
        for (row = 0; row < 2; ++row) {
            if (results.itemAtIndex(row).tone !== "confirmed")
                failed.push(results.itemAtIndex(row).name)
        }
        verify(failed.length > 0)
        names = names.filter(function (entry) { return failed.indexOf(entry.split(" ")[1]) !== -1 })
        devices.clearReceived()
        mouseClick(element(window, "buttonBatchRerun"))
        compare(batchConfiguration.running, true)
        compare(element(window, "buttonBatchRerun").enabled, false)
        tryVerify(function () { return !batchConfiguration.running }, 30000, "the rerun ends")
        compare(commands().filter(function (entry) { return entry.split(" ")[0] === "SET_DHCPNAME" }).sort(),
                names.sort())
        keyClick(Qt.Key_Escape)
        tryCompare(dialog, "opened", false)
    }

    // Reboot selected asks, naming how many, and shows the same results table.
    function test_rebootSelectedAsksAndShowsTheResults() {
        var window = searchedWindow()
        element(window, "maclistviewall").forceActiveFocus()
        keyClick(Qt.Key_A, Qt.ControlModifier)
        compare(deviceList.selectionCount, 2)
        element(window, "rebootSelectedAction").trigger()
        var question = element(window, "batchRebootQuestion")
        tryCompare(question, "opened", true)
        verify(question.text.indexOf("(2)") !== -1, question.text)
        mouseClick(element(question.contentItem, "buttonQuestionConfirm"))
        var dialog = element(window, "batchDialog")
        tryCompare(dialog, "opened", true)
        compare(dialog.showResults, true)
        tryCompare(element(window, "resultsView"), "count", 2)
        tryVerify(function () { return commands().length >= 2 }, 5000, "both devices are sent RESET")
        compare(commands().map(function (entry) { return entry.split(" ")[0] }), ["RESET", "RESET"])
        tryVerify(function () { return !batchConfiguration.running }, 30000, "the batch ends")
        mouseClick(element(window, "buttonBatchClose"))
        tryCompare(dialog, "opened", false)
    }

    // Import CSV… reads an `orvoctl apply` file into the preview, in the file's order.
    function test_importedPlanFillsThePreview() {
        var window = searchedWindow()
        var dialog = openDialog(window, ["CAM-Stage"])
        dialog.chooseImport = function () { return Qt.resolvedUrl("data/batchplan.csv") }
        mouseClick(element(window, "buttonBatchImport"))
        compare(dialog.notice, "")
        compare(batchConfiguration.devices, [hallMac, stageMac])
        tryCompare(element(window, "previewView"), "count", 2)
        compare(previewRow(window, hallMac).plannedName, "Hall-Plan")
        compare(previewRow(window, stageMac).plannedName, "Stage-Plan")
        verify(element(window, "batchImported").visible, "the dialog says the plan is the file's")
        // A cancelled file dialog changes nothing.
        dialog.chooseImport = function () { return "" }
        mouseClick(element(window, "buttonBatchImport"))
        compare(batchConfiguration.devices, [hallMac, stageMac])
        keyClick(Qt.Key_Escape)
        tryCompare(dialog, "opened", false)
    }

    // The plan follows the list's order (by address: CAM-Stage, then CAM-Hall). A click on
    // a preview header sorts the lines without moving a name; "Number in this order" gives
    // the counter the order shown.
    function test_previewSortsAndRenumbers() {
        var window = searchedWindow()
        openDialog(window, ["CAM-Hall", "CAM-Stage"])
        compare(batchConfiguration.devices, [stageMac, hallMac])
        typeInto(window, "fieldNamePattern", "Cam-{n}")
        var view = element(window, "previewView")
        tryVerify(function () { return previewRow(window, stageMac) && previewRow(window, stageMac).plannedName === "Cam-1" },
                  2000, "CAM-Stage, first in the list, is Cam-1")
        var renumber = element(window, "buttonBatchRenumber")
        verify(!renumber.visible, "nothing to renumber in the plan's order")
        var header = element(view.headerItem, "previewHeader4")
        mouseClick(header)
        mouseClick(header)
        compare(batchConfiguration.preview.sortColumn, 4)
        compare(batchConfiguration.preview.sortAscending, false)
        verify(header.text.indexOf("\u25BC") !== -1, header.text)
        view.forceLayout()
        compare(view.itemAtIndex(0).mac, hallMac, "the higher address first")
        compare(view.itemAtIndex(0).plannedName, "Cam-2", "sorting moves no name")
        tryCompare(renumber, "visible", true)
        mouseClick(renumber)
        compare(batchConfiguration.devices, [hallMac, stageMac])
        compare(batchConfiguration.preview.sortColumn, -1)
        tryVerify(function () { view.forceLayout(); return view.itemAtIndex(0).mac === hallMac
                                && view.itemAtIndex(0).plannedName === "Cam-1" }, 2000, "CAM-Hall is now Cam-1")
        compare(commands(), [])
        keyClick(Qt.Key_Escape)
        tryCompare(element(window, "batchDialog"), "opened", false)
    }

    // Tab runs through the plan's fields in order, then the buttons.
    function test_tabVisitsTheFieldsInOrder() {
        var window = searchedWindow()
        openDialog(window, ["CAM-Stage"])
        mouseClick(element(window, "radioFixed"))
        element(window, "fieldNamePattern").forceActiveFocus()
        var order = ["fieldNamePattern", "fieldNameStart", "radioKeep", "radioDhcp", "radioFixed", "fieldFirstAddress",
                     "fieldMask", "fieldGateway", "fieldDns1", "fieldDns2", "buttonBatchImport", "buttonBatchClose"]
        for (var i = 1; i < order.length; ++i) {
            keyClick(Qt.Key_Tab)
            verify(element(window, order[i]).activeFocus, "Tab after " + order[i - 1] + " reaches " + order[i])
        }
        keyClick(Qt.Key_Escape)
        tryCompare(element(window, "batchDialog"), "opened", false)
    }
}
