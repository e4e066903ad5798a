import QtQuick 2.7
import QtTest 1.2

// The history view of the main window with the real controller and two stand-in devices
// (CAM-Stage, CAM-Hall) over a journal of three changes: a save of CAM-Stage (called
// CAM-Old before), a reboot of CAM-Hall not seen back, and a refused save of Gone-9, which
// no search lists. The list reads newest first, the filter finds by MAC or name, and a
// restore asks first, naming the device and the settings, or says why nothing is sent.
TestCase {
    id: testCase
    name: "HistoryView"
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

    function openHistory(searchFirst) {
        var window = createTemporaryObject(windowComponent, testCase)
        verify(window, "the main window loads: " + windowComponent.errorString())
        testSupport.clearLog()
        if (searchFirst) {
            element(window, "searchAction").trigger()
            tryCompare(element(window, "first"), "number", "2")
            devices.clearReceived()
        }
        element(window, "menuitemHistory").trigger()
        tryCompare(element(window, "historyView"), "opened", true)
        return window
    }

    // The device line of every entry shown, top to bottom.
    function shownDevices(window) {
        var list = element(window, "historyList")
        var shown = []
        for (var row = 0; row < list.count; ++row) {
            list.positionViewAtIndex(row, 0)
            var item = list.itemAtIndex(row)
            verify(item, "entry " + row + " is drawn")
            shown.push(testSupport.find(item, "historyDevice").text)
        }
        return shown
    }

    function entryText(window, row, objectName) {
        var list = element(window, "historyList")
        list.positionViewAtIndex(row, 0)
        return testSupport.find(list.itemAtIndex(row), objectName).text
    }

    function noQmlWarnings() {
        var lines = testSupport.logLines().filter(function (line) { return line.indexOf("qrc:/") !== -1 })
        compare(lines, [], "QML warnings")
    }

    function test_newestFirst() {
        var window = openHistory(false)
        var shown = shownDevices(window)
        compare(shown.length, 3)
        verify(shown[0].indexOf("Gone-9 (02:4E:56:06:00:99)") !== -1, shown[0])
        verify(shown[1].indexOf("CAM-Hall (00:1A:2B:3C:4D:5E)") !== -1, shown[1])
        verify(shown[2].indexOf("CAM-Old (02:4E:56:06:00:21)") !== -1, shown[2])
        compare(entryText(window, 0, "historyResult"), "Refused: IP address")
        compare(entryText(window, 1, "historyAsked"), "Reboot")
        compare(entryText(window, 1, "historyResult"), "Not seen after the restart")
        compare(entryText(window, 2, "historyAsked"), "Host Name: CAM-Stage")
        compare(entryText(window, 2, "historyResult"), "Confirmed, back as saved")
        compare(element(window, "historyCount").text, "Changes: 3")
        noQmlWarnings()
    }

    function test_filter_data() {
        return [
            {tag: "by MAC, in any case", filter: "4d:5e", devices: ["CAM-Hall"]},
            {tag: "by name", filter: "cam-", devices: ["CAM-Hall", "CAM-Old"]},
            {tag: "by the name asked for", filter: "stage", devices: ["CAM-Old"]},
            {tag: "none", filter: "zzz", devices: []}
        ]
    }

    function test_filter(data) {
        var window = openHistory(false)
        var field = element(window, "historyFilter")
        field.forceActiveFocus()
        testSupport.type(field, data.filter)
        var shown = shownDevices(window)
        compare(shown.length, data.devices.length, JSON.stringify(shown))
        for (var i = 0; i < shown.length; ++i)
            verify(shown[i].indexOf(data.devices[i]) !== -1, shown[i] + " is " + data.devices[i])
        compare(element(window, "historyEmpty").visible, data.devices.length === 0)
        compare(element(window, "historyCount").text, data.devices.length + " of 3")
        compare(element(window, "buttonRestore").enabled, data.devices.length > 0)
        noQmlWarnings()
    }

    // The question names the device as listed now, its MAC and the settings that come back;
    // Cancel sends nothing.
    function test_restoreAsksFirst() {
        var window = openHistory(true)
        var field = element(window, "historyFilter")
        field.forceActiveFocus()
        testSupport.type(field, "stage")
        tryCompare(element(window, "historyList"), "count", 1)
        mouseClick(element(window, "buttonRestore"))
        var question = element(window, "restoreQuestion")
        tryCompare(question, "opened", true)
        var text = question.text
        verify(text.indexOf("CAM-Stage (02:4E:56:06:00:21)") !== -1, text)
        verify(text.indexOf("CAM-Old") !== -1 && text.indexOf("10.77.0.2") !== -1 && text.indexOf("8.8.4.4") !== -1, text)
        mouseClick(element(question, "buttonQuestionCancel"))
        tryCompare(question, "opened", false)
        wait(200)
        compare(devices.received().filter(function (entry) { return entry.indexOf("SET_") === 0 }), [])
        verify(!configurationRun.busy)
        noQmlWarnings()
    }

    // A device the list does not show gets nothing, and the view says why.
    function test_restoreOfADeviceNotListed() {
        var window = openHistory(true)
        compare(element(window, "historyList").currentIndex, 0)
        mouseClick(element(window, "buttonRestore"))
        var message = element(window, "historyMessage")
        tryVerify(function () { return message.visible && message.text.indexOf("is not in the device list") !== -1 },
                  2000, message.text)
        verify(message.text.indexOf("Gone-9 (02:4E:56:06:00:99)") !== -1, message.text)
        compare(element(window, "restoreQuestion").opened, false)
        compare(devices.received().filter(function (entry) { return entry.indexOf("SET_") === 0 }), [])
        noQmlWarnings()
    }
}
