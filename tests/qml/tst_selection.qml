import QtQuick 2.7
import QtTest 1.2

// Selecting several devices in the real main window (stand-in controller): Ctrl-click
// toggles, Shift-click extends from the last click, Shift+arrows extend, Ctrl+A takes the
// shown rows; the count shows beside the device count and the batch's actions follow. A
// plain click or Enter still opens the details of one device; with several selected they
// stay closed.
TestCase {
    id: testCase
    name: "Selection"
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

    // Four fixed-address devices, in the list's order CAM-A to CAM-D.
    function windowWithDevices() {
        var window = createTemporaryObject(windowComponent, testCase, {width: 1280, height: 720})
        verify(window, "the main window loads: " + windowComponent.errorString())
        window.requestActivate()
        tryCompare(window, "active", true)
        for (var i = 1; i <= 4; ++i)
            orvoObject.setModelList("CAM-" + String.fromCharCode(64 + i), "02:4E:56:06:00:0" + i, "STATIC",
                                    "10.0.0.1" + i, "255.255.255.0", "10.0.0.254", "10.0.0.253", "10.0.0.252",
                                    "0927", "0410", "CMX410")
        var view = element(window, "maclistviewall")
        tryCompare(view, "count", 4)
        return window
    }

    function cleanup() {
        deviceList.filterText = ""
    }

    function entry(window, row) {
        var view = element(window, "maclistviewall")
        view.forceLayout()
        var item = view.itemAtIndex(row)
        verify(item, "list entry " + row)
        return item
    }

    function shownNames(window) {
        return deviceList.selectedMacs.map(function (mac) { return "CAM-" + String.fromCharCode(64 + Number(mac.slice(-1))) })
    }

    function test_mouseGestures_data() {
        return [
            {tag: "a click", clicks: [[2, Qt.NoModifier]], selected: ["CAM-C"], details: true},
            {tag: "ctrl adds", clicks: [[0, Qt.NoModifier], [2, Qt.ControlModifier]], selected: ["CAM-A", "CAM-C"],
             details: false},
            {tag: "ctrl again takes out", clicks: [[0, Qt.ControlModifier], [2, Qt.ControlModifier], [0, Qt.ControlModifier]],
             selected: ["CAM-C"], details: false},
            {tag: "shift from the last click", clicks: [[1, Qt.ControlModifier], [3, Qt.ShiftModifier]],
             selected: ["CAM-B", "CAM-C", "CAM-D"], details: false},
            {tag: "a click after many", clicks: [[0, Qt.ControlModifier], [1, Qt.ControlModifier], [3, Qt.NoModifier]],
             selected: ["CAM-D"], details: true}
        ]
    }

    function test_mouseGestures(data) {
        var window = windowWithDevices()
        var popup = element(window, "first").makeDetails().popup
        for (var i = 0; i < data.clicks.length; ++i) {
            if (popup.visible)
                popup.close()
            tryCompare(popup, "visible", false)
            mouseClick(entry(window, data.clicks[i][0]), 10, 5, Qt.LeftButton, data.clicks[i][1])
        }
        compare(shownNames(window), data.selected)
        if (data.details)
            tryCompare(popup, "opened", true)
        compare(popup.visible, data.details, "the details are open for one device only")
        if (data.details)
            compare(element(window, "first").selectedRow, deviceList.model.controllerRow(data.clicks[data.clicks.length - 1][0]))
        for (var row = 0; row < 4; ++row)
            compare(entry(window, row).selected, data.selected.indexOf(entry(window, row).hostName) >= 0,
                    "row " + row + " is drawn as selected or not")
        var count = element(window, "textSelectionCount")
        compare(count.text, data.selected.length + " selected")
        compare(element(window, "configureSelectedAction").enabled, true)
        compare(element(window, "rebootSelectedAction").enabled, true)
    }

    function test_keyboardGestures_data() {
        return [
            {tag: "shift+down twice", keys: [[Qt.Key_Down, Qt.ShiftModifier], [Qt.Key_Down, Qt.ShiftModifier]],
             selected: ["CAM-A", "CAM-B", "CAM-C"], current: 2},
            {tag: "shift+up takes back", keys: [[Qt.Key_Down, Qt.ShiftModifier], [Qt.Key_Down, Qt.ShiftModifier],
                                                [Qt.Key_Up, Qt.ShiftModifier]], selected: ["CAM-A", "CAM-B"], current: 1},
            {tag: "ctrl+space toggles", keys: [[Qt.Key_Down, Qt.NoModifier], [Qt.Key_Space, Qt.ControlModifier],
                                               [Qt.Key_Down, Qt.NoModifier], [Qt.Key_Down, Qt.NoModifier],
                                               [Qt.Key_Space, Qt.ControlModifier]],
             selected: ["CAM-B", "CAM-D"], current: 3},
            {tag: "ctrl+a", keys: [[Qt.Key_A, Qt.ControlModifier]], selected: ["CAM-A", "CAM-B", "CAM-C", "CAM-D"],
             current: 0},
            // The range starts where the keyboard stands, not at the last click.
            {tag: "after a click: ctrl+a, home, shift+down three times", click: 2,
             keys: [[Qt.Key_A, Qt.ControlModifier], [Qt.Key_Home, Qt.NoModifier], [Qt.Key_Down, Qt.ShiftModifier],
                    [Qt.Key_Down, Qt.ShiftModifier], [Qt.Key_Down, Qt.ShiftModifier]],
             selected: ["CAM-A", "CAM-B", "CAM-C", "CAM-D"], current: 3},
            {tag: "after a click: end, shift+up twice", click: 0,
             keys: [[Qt.Key_End, Qt.NoModifier], [Qt.Key_Up, Qt.ShiftModifier], [Qt.Key_Up, Qt.ShiftModifier]],
             selected: ["CAM-B", "CAM-C", "CAM-D"], current: 1},
            {tag: "after a click: down, shift+down", click: 0,
             keys: [[Qt.Key_Down, Qt.NoModifier], [Qt.Key_Down, Qt.ShiftModifier]],
             selected: ["CAM-B", "CAM-C"], current: 2}
        ]
    }

    function test_keyboardGestures(data) {
        var window = windowWithDevices()
        var view = element(window, "maclistviewall")
        if (data.click !== undefined) {
            mouseClick(entry(window, data.click), 10, 5, Qt.LeftButton, Qt.ControlModifier)
            mouseClick(entry(window, data.click), 10, 5, Qt.LeftButton, Qt.ControlModifier)
        }
        view.forceActiveFocus()
        view.currentIndex = 0
        tryVerify(function () { return view.activeFocus }, 1000, "the list takes the focus")
        for (var i = 0; i < data.keys.length; ++i)
            keyClick(data.keys[i][0], data.keys[i][1])
        compare(shownNames(window), data.selected)
        compare(view.currentIndex, data.current)
        compare(element(window, "first").detailsOpen, false)
    }

    // Ctrl+A takes only what the filter shows; with nothing selected the batch's actions
    // are not offered.
    function test_selectAllTakesTheShownRows() {
        var window = windowWithDevices()
        compare(element(window, "configureSelectedAction").enabled, false)
        compare(element(window, "rebootSelectedAction").enabled, false)
        compare(element(window, "textSelectionCount").text, "")
        deviceList.filterText = "0.0.13"
        var view = element(window, "maclistviewall")
        tryCompare(view, "count", 1)
        view.forceActiveFocus()
        keyClick(Qt.Key_A, Qt.ControlModifier)
        compare(shownNames(window), ["CAM-C"])
        deviceList.filterText = ""
        tryCompare(view, "count", 4)
        keyClick(Qt.Key_A, Qt.ControlModifier)
        compare(deviceList.selectionCount, 4)
        compare(element(window, "textSelectionCount").text, "4 selected")
    }
}
