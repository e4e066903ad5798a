import QtQuick 2.7
import QtTest 1.2

// Save and Default of the details panel with the real controller and its configuration run,
// against two stand-in devices in the sandbox: CAM-Stage (10.77.0.2, fixed address, the
// maker's MAC prefix) and CAM-Hall (10.77.0.3, DHCP, another maker's MAC). What the devices
// receive is checked: bad input, a cancelled question and a release outside send nothing.
TestCase {
    id: testCase
    name: "SaveFlow"
    width: 100
    height: 100
    visible: true
    when: windowShown

    property Component windowComponent: Qt.createComponent("qrc:/main.qml")

    function element(root, objectName) {
        var object = testSupport.find(root, objectName)
        verify(object, objectName)
        return object
    }

    // A pop-up made at its first use counts as closed until then.
    function opened(root, objectName) {
        var popup = testSupport.find(root, objectName)
        return popup !== null && popup.opened
    }

    function rowOf(page, name) {
        for (var row = 0; row < page.nameModel.count; ++row) {
            if (page.nameModel.get(row).name === name)
                return row
        }
        fail("no entry " + name)
    }

    // Everything but discovery and the model queries.
    function commands() {
        return devices.received().filter(function (entry) {
            var keyword = entry.split(" ")[0]
            return keyword !== "ETH_REQ" && keyword !== "GET_MODEL" && keyword !== "GET_MODEL_NAME"
        })
    }

    function openDevice(name) {
        var window = createTemporaryObject(windowComponent, testCase)
        verify(window, "the main window loads: " + windowComponent.errorString())
        var page = element(window, "first")
        // Search is offered again once an earlier test's save has sent everything, and its
        // device, silent while it restarts, is back.
        tryVerify(function () { return !configurationRun.busy }, 90000)
        element(window, "searchAction").trigger()
        tryCompare(page, "number", "2")
        var view = element(window, "maclistviewall")
        view.forceLayout()
        mouseClick(view.itemAtIndex(rowOf(page, name)))
        tryCompare(element(window, "netPopup"), "opened", true)
        tryVerify(function () { return !configurationRun.running && !configurationRun.watching }, 90000)
        devices.clearReceived()
        return window
    }

    // A refused field sends nothing; the message names the field and the checker's reason,
    // and the field carries the invalid mark.
    function test_badInputSendsNothingAndMarksTheField_data() {
        return [
            {tag: "unfinished address", property: "textEditIP1", value: "10.77.0.", key: "ip", row: "rowIP",
             label: "IP address", reason: "\"10.77.0.\" is not a complete IPv4 address"},
            {tag: "the subnet's broadcast", property: "textEditIP1", value: "10.77.0.255", key: "ip", row: "rowIP",
             label: "IP address", reason: "10.77.0.255 is the broadcast address of 10.77.0.0/24"},
            {tag: "this computer's address", property: "textEditIP1", value: "10.77.0.1", key: "ip", row: "rowIP",
             label: "IP address", reason: "10.77.0.1 is this computer's own address"},
            {tag: "mask /31", property: "textEditMask1", value: "255.255.255.254", key: "mask", row: "rowMask",
             label: "Mask", reason: "255.255.255.254 (/31) leaves no room for a device and a gateway"},
            {tag: "mask with a hole", property: "textEditMask1", value: "255.0.255.0", key: "mask", row: "rowMask",
             label: "Mask", reason: "its ones are not contiguous"},
            {tag: "gateway elsewhere", property: "textEditGateway1", value: "192.168.1.1", key: "gateway",
             row: "rowGateway", label: "Gateway", reason: "192.168.1.1 is outside the device's subnet 10.77.0.0/24"},
            {tag: "name with a blank and a slash", property: "textEditName1", value: "Cam 1/Left?", key: "name",
             row: "rowName", label: "Host Name", reason: "a blank cannot be in a host name"},
            {tag: "name of 20 characters", property: "textEditName1", value: "ThisNameIsWayTooLong", key: "name",
             row: "rowName", label: "Host Name", reason: "ThisNameIsWayTooLong has 20 characters; a host name holds at most 15"},
            {tag: "empty name", property: "textEditName1", value: "", key: "name", row: "rowName",
             label: "Host Name", reason: "the host name is empty"}
        ]
    }

    function test_badInputSendsNothingAndMarksTheField(data) {
        var window = openDevice("CAM-Stage")
        var page = element(window, "first")
        page[data.property] = data.value
        compare(element(window, data.row).invalid, false, "no mark before Save")
        mouseClick(element(window, "buttonSave"))
        var message = element(window, "textReboot").text
        verify(message.indexOf("Nothing was sent. Check: " + data.label + ".\n" + data.label + ": ") === 0, message)
        verify(message.indexOf(data.reason) !== -1, message)
        verify(page.rectangleWarningVisable)
        compare(configurationRun.invalidFields, [data.key])
        compare(element(window, data.row).invalid, true, "the field is marked")
        wait(300)
        compare(commands(), [])
    }

    // A save refused before sending keeps the edits unsaved: Escape asks, as for any edit.
    function test_escapeAfterARefusedSaveAsks() {
        var window = openDevice("CAM-Stage")
        var page = element(window, "first")
        var field = element(window, "textEditIP")
        field.forceActiveFocus()
        field.selectAll()
        testSupport.type(field, "10.77.0.255")
        mouseClick(element(window, "buttonSave"))
        verify(element(window, "textReboot").text.indexOf("Nothing was sent.") === 0, element(window, "textReboot").text)
        keyClick(Qt.Key_Escape)
        var question = element(window, "questionPopup")
        tryCompare(question, "opened", true)
        compare(element(window, "netPopup").visible, true, "the details stay while the question is open")
        keyClick(Qt.Key_Escape)
        tryCompare(question, "visible", false)
        compare(field.text, "10.77.0.255", "the edit is kept")
        element(window, "netPopup").close()
        wait(300)
        compare(commands(), [])
    }

    // The name goes out exactly as typed, keystroke by keystroke, or not at all.
    function test_typedNameIsKeptAndRefusedWithItsReason() {
        var window = openDevice("CAM-Stage")
        var field = element(window, "textEditName")
        field.text = ""
        field.forceActiveFocus()
        testSupport.type(field, "Cam 1/Left?")
        compare(field.text, "Cam 1/Left?")
        compare(element(window, "textNameCounter").text, "11/15 characters")
        mouseClick(element(window, "buttonSave"))
        verify(element(window, "textReboot").text.indexOf("Host Name: a blank cannot be in a host name") !== -1)
        wait(300)
        compare(commands(), [])
        field.text = "Cam-1_Left"
        compare(element(window, "textNameCounter").text, "10/15 characters")
    }

    // A mark goes as soon as its field changes, and none outlives the panel.
    function test_markClearsOnEdit() {
        var window = openDevice("CAM-Stage")
        var page = element(window, "first")
        page.textEditIP1 = "10.77.0.255"
        page.textEditGateway1 = "192.168.1.1"
        mouseClick(element(window, "buttonSave"))
        compare(element(window, "rowIP").invalid, true)
        compare(element(window, "rowGateway").invalid, true)

        page.textEditIP1 = "10.77.0.25"  // edited: its mark goes, the other stays
        compare(element(window, "rowIP").invalid, false)
        compare(element(window, "rowGateway").invalid, true)
        page.textEditIP1 = "10.77.0.255"  // refused again, but not marked until the next Save
        compare(element(window, "rowIP").invalid, false)

        var popup = element(window, "netPopup")
        popup.close()
        tryCompare(popup, "opened", false)
        compare(element(window, "rowGateway").invalid, false, "closing the panel clears the marks")
        compare(detailsCheck.marked, [])
        compare(commands(), [])
    }

    // Save is enabled only while a field or the mode differs from what the device reported.
    function test_unchangedDeviceSaveIsDisabled() {
        var window = openDevice("CAM-Stage")
        var page = element(window, "first")
        var button = element(window, "buttonSave")
        compare(button.enabled, false, "as reported")
        var disabledFace = String(button.background.gradient.stops[0].color)
        compare(disabledFace, "#d8d8d8", "a disabled Save looks disabled")

        page.textEditIP1 = "10.77.0.20"
        compare(button.enabled, true)
        verify(String(button.background.gradient.stops[0].color) !== disabledFace)
        page.textEditIP1 = "010.077.000.002"  // the reported address, typed otherwise
        compare(button.enabled, false)
        page.isStatic = false
        compare(button.enabled, true, "the mode")
        page.isStatic = true
        compare(button.enabled, false)
        page.textEditName1 = "CAM-Stage"
        compare(button.enabled, false, "the same name")
        page.textEditSecDNS1 = ""
        compare(button.enabled, true, "a DNS server cleared")
        mouseClick(button)
        tryCompare(configurationRun, "running", false, 15000)
        // A cleared DNS server goes out as 0.0.0.0.
        verify(commands().indexOf("SET_SECDNS CAM-Stage 0.0.0.0") !== -1, commands().join(" | "))
    }

    // A question is asked before anything is sent; Cancel sends nothing.
    function test_questionBeforeSending() {
        var window = openDevice("CAM-Stage")
        var page = element(window, "first")
        page.textEditIP1 = "10.77.1.5"
        page.textEditMask1 = "255.255.0.0"
        mouseClick(element(window, "buttonSave"))
        var question = element(window, "questionPopup")
        tryCompare(question, "opened", true)
        var text = element(window, "questionText").text
        verify(text.indexOf("10.77.1.5 is outside 10.77.0.0/24, the subnet of this computer's interface") === 0, text)
        mouseClick(element(window, "buttonQuestionCancel"))
        tryCompare(question, "opened", false)
        wait(300)
        compare(commands(), [])
        compare(configurationRun.running, false)
    }

    // Reboot asks, naming the device; its default answer sends RESET alone and watches for
    // the device to come back.
    function test_rebootSendsOnlyResetAndWatches() {
        var window = openDevice("CAM-Stage")
        mouseClick(element(window, "buttonReboot"))
        var question = element(window, "questionPopup")
        tryCompare(question, "opened", true)
        compare(question.text, "Reboot CAM-Stage (02:4E:56:06:00:21)?\nIt does not answer until it has restarted.")
        compare(commands(), [])
        keyClick(Qt.Key_Return)
        tryCompare(question, "opened", false)
        tryCompare(configurationRun, "watching", true, 15000)
        compare(commands(), ["RESET CAM-Stage"])
        var message = element(window, "textReboot")
        verify(message.text.indexOf("CAM-Stage is rebooting.") === 0, message.text)
        tryVerify(function () { return message.text.indexOf("CAM-Stage is back.") !== -1 }, 15000, message.text)
        // Back: the message no longer says it is rebooting.
        verify(message.text.indexOf("is rebooting") === -1, message.text)
        compare(commands().filter(function (entry) { return entry.split(" ")[0] !== "RESET" }), [])
    }

    // Enter in a field saves as Save does, the Network Card menu entry waiting while it
    // sends; Enter with nothing edited sends nothing.
    function test_enterInAFieldSaves_data() {
        return [
            {tag: "host name edited, Enter in the mask", field: "textEditMask", edit: true, key: Qt.Key_Enter},
            {tag: "nothing edited", field: "textEditIP", edit: false, key: Qt.Key_Return}
        ]
    }

    function test_enterInAFieldSaves(data) {
        var window = openDevice("CAM-Stage")
        var name = element(window, "textEditName")
        tryVerify(function () { return name.activeFocus }, 1000, "the details open on the host name")
        if (data.edit) {
            name.selectAll()
            testSupport.type(name, "CAM-Keys")
        }
        element(window, data.field).forceActiveFocus()
        keyClick(data.key)
        if (!data.edit) {
            wait(300)
            compare(configurationRun.running, false)
            compare(commands(), [])
            return
        }
        tryVerify(function () { return commands().length > 0 }, 5000, "a command goes out")
        compare(commands()[0].split(" ")[0], "SET_DHCPNAME")
        // While the save sends, no menu entry empties the list under it.
        var networkCard = element(window, "menuitemNetworkCard")
        compare(configurationRun.sending, true)
        compare(networkCard.enabled, false)
        tryVerify(function () { return !configurationRun.running && !configurationRun.watching }, 90000)
        compare(networkCard.enabled, true)
    }

    function test_releaseOutsideRunsNothing_data() {
        return [{tag: "Save", button: "buttonSave"}, {tag: "Default", button: "buttonDefault"}]
    }

    function test_releaseOutsideRunsNothing(data) {
        var window = openDevice("CAM-Stage")
        var page = element(window, "first")
        page.textEditName1 = "CAM-Moved"
        var button = element(window, data.button)
        mousePress(button)
        mouseMove(button, button.width + 40, button.height / 2)
        mouseRelease(button, button.width + 40, button.height / 2)
        compare(opened(window, "questionPopup"), false)
        compare(configurationRun.running, false)
        wait(300)
        compare(commands(), [])
    }

    // Every question of the details names its two answers; Enter presses the default one
    // (the one that loses nothing where something would be lost), Tab moves to the other,
    // Escape runs nothing.
    function test_questionsAnswerToTheKeyboard_data() {
        var reboot = {button: "buttonReboot", device: "CAM-Stage", confirm: "Reboot", cancel: "Don't reboot",
                      defaultConfirms: true}
        var factory = {button: "buttonDefault", device: "CAM-Hall", confirm: "Restore factory settings",
                       cancel: "Keep settings", defaultConfirms: false}
        function row(base, tag, keys, sent) {
            var entry = {tag: tag, keys: keys, sent: sent}
            for (var key in base)
                entry[key] = base[key]
            return entry
        }
        return [
            row(reboot, "reboot, Enter reboots", [Qt.Key_Return], ["RESET CAM-Stage"]),
            row(reboot, "reboot, Escape keeps", [Qt.Key_Escape], []),
            row(reboot, "reboot, Shift+Tab and Enter keep", [Qt.Key_Backtab, Qt.Key_Enter], []),
            row(factory, "default, Enter keeps", [Qt.Key_Enter], []),
            row(factory, "default, Escape keeps", [Qt.Key_Escape], []),
            row(factory, "default, Tab and Enter restore", [Qt.Key_Tab, Qt.Key_Return], ["E2P_DEFAULT CAM-Hall"])
        ]
    }

    function test_questionsAnswerToTheKeyboard(data) {
        var window = openDevice(data.device)
        mouseClick(element(window, data.button))
        var question = element(window, "questionPopup")
        tryCompare(question, "opened", true)
        var confirm = element(question.contentItem, "buttonQuestionConfirm")
        var cancel = element(question.contentItem, "buttonQuestionCancel")
        compare(confirm.text, data.confirm)
        compare(cancel.text, data.cancel)
        compare(confirm.highlighted, data.defaultConfirms, "the default button is marked")
        compare(cancel.highlighted, !data.defaultConfirms)
        tryVerify(function () { return (data.defaultConfirms ? confirm : cancel).activeFocus }, 1000,
                  "the default button has the focus")
        for (var i = 0; i < data.keys.length; ++i)
            keyClick(data.keys[i])
        tryCompare(question, "opened", false)
        if (data.sent.length === 0) {
            wait(300)
            compare(commands(), [])
            compare(configurationRun.running, false)
            return
        }
        tryVerify(function () { return commands().length > 0 }, 5000, "the command goes out")
        compare(commands()[0], data.sent[0])
        tryVerify(function () { return !configurationRun.running && !configurationRun.watching }, 90000)
    }

    function test_defaultAsksFirstAndCancelSendsNothing() {
        var window = openDevice("CAM-Hall")
        mouseClick(element(window, "buttonDefault"))
        var question = element(window, "questionPopup")
        tryCompare(question, "opened", true)
        compare(element(window, "questionPopup").text,
                "Restore the factory settings of CAM-\u2060Hall\u00A0(00:1A:2B:3C:4D:5E)?\nIts network settings will be lost.")
        mouseClick(element(window, "buttonQuestionCancel"))
        tryCompare(question, "opened", false)
        wait(300)
        compare(commands(), [])
        compare(configurationRun.running, false)
    }

    function test_addressOfAnotherDeviceAsksFirst() {
        var window = openDevice("CAM-Stage")
        var page = element(window, "first")
        page.textEditIP1 = "10.77.0.3"
        mouseClick(element(window, "buttonSave"))
        var question = element(window, "questionPopup")
        tryCompare(question, "opened", true)
        verify(element(window, "questionPopup").text.indexOf("CAM-Hall (00:1A:2B:3C:4D:5E)") !== -1)
        mouseClick(element(window, "buttonQuestionCancel"))
        wait(300)
        compare(commands(), [])

        mouseClick(element(window, "buttonSave"))
        tryCompare(question, "opened", true)
        mouseClick(element(window, "buttonQuestionConfirm"))
        tryCompare(configurationRun, "running", true)
        // The window stays alive while the run goes: the busy indicator shows and a second
        // Save is refused rather than interleaved.
        compare(page.iambusy, true)
        mouseClick(element(window, "buttonSave"))
        tryCompare(configurationRun, "running", false, 15000)
        compare(page.iambusy, false)
        var modes = commands().filter(function (entry) { return entry.split(" ")[0] === "SET_DHCPMODE" })
        compare(modes.length, 1)
        verify(element(window, "textReboot").text.indexOf("CAM-Stage is configured.") === 0)
    }
}
