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

    function test_badInputSendsNothingAndMarksTheField_data() {
        return [
            {tag: "unfinished address", property: "textEditIP1", value: "10.77.0.", key: "ip", label: "IP address"},
            {tag: "mask with a hole", property: "textEditMask1", value: "255.0.255.0", key: "mask", label: "Mask"},
            {tag: "unfinished gateway", property: "textEditGateway1", value: "10.77.", key: "gateway", label: "Gateway"},
            {tag: "empty name", property: "textEditName1", value: "", key: "name", label: "Host Name"}
        ]
    }

    function test_badInputSendsNothingAndMarksTheField(data) {
        var window = openDevice("CAM-Stage")
        var page = element(window, "first")
        page[data.property] = data.value
        mouseClick(element(window, "buttonSave"))
        compare(element(window, "textReboot").text, "Nothing was sent. Check: " + data.label + ".")
        verify(page.rectangleWarningVisable)
        compare(configurationRun.invalidFields, [data.key])
        wait(300)
        compare(commands(), [])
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
        compare(element(window, "questionPopup").opened, false)
        compare(configurationRun.running, false)
        wait(300)
        compare(commands(), [])
    }

    function test_defaultAsksFirstAndCancelSendsNothing() {
        var window = openDevice("CAM-Hall")
        mouseClick(element(window, "buttonDefault"))
        var question = element(window, "questionPopup")
        tryCompare(question, "opened", true)
        compare(element(window, "questionPopup").text,
                "Restore the factory settings of CAM-Hall (00:1A:2B:3C:4D:5E)?\nIts network settings will be lost.")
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
