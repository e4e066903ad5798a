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

    // A pop-up made at its first use counts as closed until then.
    function opened(root, objectName) {
        var popup = testSupport.find(root, objectName)
        return popup !== null && popup.opened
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

    function rowOf(shown, device) {
        for (var row = 0; row < shown.length; ++row) {
            if (shown[row].indexOf(device) !== -1)
                return row
        }
        return -1
    }

    // The sample's three entries in their order, whatever a restore below added on top.
    function test_newestFirst() {
        var window = openHistory(false)
        var shown = shownDevices(window)
        var gone = rowOf(shown, "Gone-9 (02:4E:56:06:00:99)")
        var hall = rowOf(shown, "CAM-Hall (00:1A:2B:3C:4D:5E)")
        var old = rowOf(shown, "CAM-Old (02:4E:56:06:00:21)")
        verify(gone >= 0 && gone < hall && hall < old, JSON.stringify(shown))
        compare(entryText(window, gone, "historyResult"), "Refused: IP address")
        compare(entryText(window, hall, "historyAsked"), "Reboot")
        compare(entryText(window, hall, "historyResult"), "Not seen after the restart")
        compare(entryText(window, old, "historyAsked"), "Host Name: CAM-Stage")
        compare(entryText(window, old, "historyResult"), "Confirmed, back as saved")
        compare(element(window, "historyCount").text, "Changes: " + shown.length)
        noQmlWarnings()
    }

    function test_filter_data() {
        return [
            {tag: "by MAC, in any case", filter: "4d:5e", device: "CAM-Hall (00:1A:2B:3C:4D:5E)"},
            {tag: "by name", filter: "gone", device: "Gone-9 (02:4E:56:06:00:99)"},
            {tag: "by the name asked for", filter: "cam-stage", device: "(02:4E:56:06:00:21)"},
            {tag: "none", filter: "zzz", device: ""}
        ]
    }

    function test_filter(data) {
        var window = openHistory(false)
        var field = element(window, "historyFilter")
        field.forceActiveFocus()
        testSupport.type(field, data.filter)
        var shown = shownDevices(window)
        compare(shown.length > 0, data.device !== "", JSON.stringify(shown))
        for (var i = 0; i < shown.length; ++i)
            verify(shown[i].indexOf(data.device) !== -1, shown[i] + " is " + data.device)
        compare(element(window, "historyEmpty").visible, shown.length === 0)
        compare(element(window, "historyCount").text, shown.length + " of " + historyModel.totalCount)
        compare(element(window, "buttonRestore").enabled, shown.length > 0)
        noQmlWarnings()
    }

    // Selects CAM-Stage's save (CAM-Old before it) and asks to restore it.
    function askToRestoreCamOld(window) {
        var field = element(window, "historyFilter")
        field.forceActiveFocus()
        testSupport.type(field, "00:21")
        var shown = shownDevices(window)
        var row = rowOf(shown, "CAM-Old")
        verify(row >= 0, JSON.stringify(shown))
        var list = element(window, "historyList")
        mouseClick(list.itemAtIndex(row))
        compare(list.currentIndex, row)
        mouseClick(element(window, "buttonRestore"))
        var question = element(window, "restoreQuestion")
        tryCompare(question, "opened", true)
        return question
    }

    function sent() {
        return devices.received().filter(function (entry) { return entry.indexOf("SET_") === 0 })
    }

    // The question names the device as listed now, its MAC and the settings that come back;
    // Cancel sends nothing.
    function test_restoreAsksFirst() {
        var window = openHistory(true)
        var question = askToRestoreCamOld(window)
        var text = question.text
        verify(text.indexOf("CAM-Stage (02:4E:56:06:00:21)") !== -1, text)
        verify(text.indexOf("CAM-Old") !== -1 && text.indexOf("10.77.0.2") !== -1 && text.indexOf("8.8.4.4") !== -1, text)
        mouseClick(element(question, "buttonQuestionCancel"))
        tryCompare(question, "opened", false)
        wait(200)
        compare(sent(), [])
        verify(!configurationRun.busy)
        noQmlWarnings()
    }

    // Continue: the window's run sends the name from before, the view shows the run's
    // message, and the restore is the newest entry once it has ended.
    function test_restoreSendsAfterTheQuestion() {
        var window = openHistory(true)
        var question = askToRestoreCamOld(window)
        mouseClick(element(question, "buttonQuestionConfirm"))
        tryVerify(function () { return sent().length > 0 }, 5000, "the restore sends")
        compare(sent()[0].indexOf("SET_DHCPNAME CAM-Stage"), 0, sent()[0])
        verify(sent()[0].indexOf("CAM-Old") !== -1, sent()[0])
        var message = element(window, "historyMessage")
        verify(message.visible && message.text.indexOf("CAM-Old") !== -1, message.text)
        tryVerify(function () { return !configurationRun.busy }, 30000, "the restore and its watch end")
        compare(message.text.indexOf(configurationRun.message), 0, message.text)
        element(window, "historyFilter").text = ""
        var shown = shownDevices(window)
        verify(shown[0].indexOf("CAM-Stage (02:4E:56:06:00:21)") !== -1, shown[0])
        compare(entryText(window, 0, "historyAsked"), "Host Name: CAM-Old")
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
        compare(opened(window, "restoreQuestion"), false)
        compare(devices.received().filter(function (entry) { return entry.indexOf("SET_") === 0 }), [])
        noQmlWarnings()
    }
}
