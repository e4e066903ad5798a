import QtQuick 2.7
import QtTest 1.2

// The keyboard path through the real main window: the list takes focus and the arrows move
// the selection, Enter opens the details, Tab runs through the details in order (Enter
// saves: the save flow's test), Escape asks first when edits would be lost, Ctrl+C copies a row's MAC (with Shift
// its IP address), the row's context menu copies either or opens the device's web page, and
// a header's edge resizes its column.
TestCase {
    id: testCase
    name: "Keyboard"
    width: 100
    height: 100
    visible: true
    when: windowShown

    property Component windowComponent: Qt.createComponent("qrc:/main.qml")

    // Reads the clipboard the way a user would: by pasting.
    TextEdit {
        id: pasteTarget
    }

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

    // A window with three fixed-address devices, the list holding the keyboard focus.
    function windowWithDevices() {
        var window = createTemporaryObject(windowComponent, testCase, {width: 1280, height: 720})
        verify(window, "the main window loads: " + windowComponent.errorString())
        window.requestActivate()
        tryCompare(window, "active", true)
        var devices = [["CAM-A", "02:4E:56:06:00:01", "10.0.0.11"], ["CAM-B", "02:4E:56:06:00:02", "10.0.0.12"],
                       ["CAM-C", "02:4E:56:06:00:03", "10.0.0.13"]]
        for (var i = 0; i < devices.length; ++i)
            orvoObject.setModelList(devices[i][0], devices[i][1], "STATIC", devices[i][2], "255.255.255.0",
                                    "10.0.0.254", "10.0.0.253", "10.0.0.252", "0927", "0410", "CMX410")
        var view = element(window, "maclistviewall")
        tryCompare(view, "count", 3)
        return window
    }

    function focusList(window) {
        var view = element(window, "maclistviewall")
        // From the filter, as a user would reach it.
        var filter = element(window, "textFilter")
        filter.forceActiveFocus()
        tryVerify(function () { return filter.activeFocus }, 1000, "the filter takes the focus")
        var ring = element(window, "textFilterFocus")
        verify(ring.visible, "the filter shows its focus")
        verify(!ring.parent.clip, "nothing clips the ring, which lies outside the box")
        keyClick(Qt.Key_Tab)
        tryVerify(function () { return view.activeFocus }, 1000, "Tab from the filter reaches the list")
        return view
    }

    function openDetailsByKeyboard(window, row) {
        var view = focusList(window)
        for (var i = view.currentIndex; i < row; ++i)
            keyClick(Qt.Key_Down)
        compare(view.currentIndex, row)
        keyClick(Qt.Key_Return)
        var popup = element(window, "netPopup")
        tryCompare(popup, "opened", true)
        return popup
    }

    function test_arrowsMoveTheSelection_data() {
        return [
            {tag: "down once", keys: [Qt.Key_Down], row: 1},
            {tag: "down past the end", keys: [Qt.Key_Down, Qt.Key_Down, Qt.Key_Down, Qt.Key_Down], row: 2},
            {tag: "down, up", keys: [Qt.Key_Down, Qt.Key_Down, Qt.Key_Up], row: 1},
            {tag: "up at the top", keys: [Qt.Key_Up], row: 0},
            {tag: "end, home", keys: [Qt.Key_End, Qt.Key_Home], row: 0},
            {tag: "end", keys: [Qt.Key_End], row: 2}
        ]
    }

    function test_arrowsMoveTheSelection(data) {
        var window = windowWithDevices()
        var view = focusList(window)
        compare(view.currentIndex, 0, "the first row is current once the list has focus")
        for (var i = 0; i < data.keys.length; ++i)
            keyClick(data.keys[i])
        compare(view.currentIndex, data.row)
        compare(element(window, "first").detailsOpen, false, "arrows alone open nothing")
    }

    function test_enterOpensTheDetailsOfTheCurrentRow_data() {
        return [{tag: "Return", key: Qt.Key_Return, row: 1}, {tag: "Enter", key: Qt.Key_Enter, row: 2}]
    }

    function test_enterOpensTheDetailsOfTheCurrentRow(data) {
        var window = windowWithDevices()
        var view = focusList(window)
        for (var i = 0; i < data.row; ++i)
            keyClick(Qt.Key_Down)
        keyClick(data.key)
        tryCompare(element(window, "netPopup"), "opened", true)
        compare(element(window, "textEditName").text, ["CAM-A", "CAM-B", "CAM-C"][data.row])
        tryVerify(function () { return element(window, "textEditName").activeFocus }, 1000,
                  "the host name takes the focus")
    }

    // Tab from the list goes on to the tool bar's buttons that can be used, each with the
    // same ring as every other control; Space on Clear asks before the list is emptied.
    function test_tabReachesTheToolBar() {
        var window = windowWithDevices()
        focusList(window)
        var reached = []
        for (var i = 0; i < 12 && reached.length < 2; ++i) {
            keyClick(Qt.Key_Tab)
            var names = ["searchButton", "clearButton"]
            for (var n = 0; n < names.length; ++n) {
                if (element(window, names[n]).activeFocus && reached.indexOf(names[n]) === -1) {
                    reached.push(names[n])
                    var frame = testSupport.find(window, names[n] + "Focus")
                    verify(frame && frame.visible, names[n] + " shows its focus")
                    compare(frame.border.width, 2)
                }
            }
        }
        compare(reached.sort(), ["clearButton", "searchButton"], "Tab reaches Search and Clear")
        while (!element(window, "clearButton").activeFocus)
            keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Space)
        tryCompare(element(window, "clearQuestion"), "opened", true)
        keyClick(Qt.Key_Escape)
        tryCompare(element(window, "clearQuestion"), "visible", false)
        compare(element(window, "maclistviewall").count, 3, "the list is kept")
    }

    // Tab visits the editable parts top to bottom, then the buttons, and comes round again;
    // Shift+Tab goes back. Every stop shows its focus.
    function test_tabRunsThroughTheDetailsInOrder() {
        var window = windowWithDevices()
        openDetailsByKeyboard(window, 0)
        var order = ["textEditName", "textEditIP", "checkStatic", "textEditMask", "textEditGateway",
                     "textEditPrimDNS", "textEditSecDNS", "buttonReboot", "buttonDefault"]
        // Save, disabled while nothing differs from the device, takes no focus (Enter in a
        // field saves: the save flow's test).
        verify(!element(window, "buttonSave").enabled)
        tryVerify(function () { return element(window, order[0]).activeFocus }, 1000, order[0])
        for (var i = 1; i <= order.length; ++i) {
            keyClick(Qt.Key_Tab)
            var name = order[i % order.length]
            verify(element(window, name).activeFocus, "Tab after " + order[i - 1] + " reaches " + name)
            var frame = testSupport.find(window, name + "Focus")
            verify(frame && frame.visible, name + " shows its focus")
        }
        keyClick(Qt.Key_Tab, Qt.ShiftModifier)
        verify(element(window, "buttonDefault").activeFocus, "Shift+Tab goes back")
    }

    // Escape, or a press outside the panel, closes the details at once when nothing was
    // edited; with unsaved edits it asks, and only "Discard" closes them.
    function test_escapeAsksBeforeEditsAreLost_data() {
        return [
            {tag: "nothing edited", edit: false, answer: "", closed: true},
            {tag: "edited, kept", edit: true, answer: "buttonQuestionCancel", closed: false},
            {tag: "edited, Escape again keeps", edit: true, answer: "escape", closed: false},
            {tag: "edited, Enter keeps (the default)", edit: true, answer: "enter", closed: false},
            {tag: "edited, Tab and Enter discard", edit: true, answer: "tab enter", closed: true},
            {tag: "edited, discarded", edit: true, answer: "buttonQuestionConfirm", closed: true},
            {tag: "press outside, nothing edited", edit: false, answer: "", closed: true, outside: true},
            {tag: "press outside, edited, kept", edit: true, answer: "buttonQuestionCancel", closed: false, outside: true},
            {tag: "press outside, edited, discarded", edit: true, answer: "buttonQuestionConfirm", closed: true, outside: true}
        ]
    }

    function test_escapeAsksBeforeEditsAreLost(data) {
        var window = windowWithDevices()
        var popup = openDetailsByKeyboard(window, 1)
        var name = element(window, "textEditName")
        if (data.edit) {
            name.forceActiveFocus()
            name.selectAll()
            testSupport.type(name, "CAM-EDITED")
            compare(name.text, "CAM-EDITED")
        }
        if (data.outside)
            mouseClick(window.contentItem, 4, window.contentItem.height - 4)
        else
            keyClick(Qt.Key_Escape)
        if (!data.edit) {
            tryCompare(popup, "visible", false)
            compare(opened(window, "questionPopup"), false, "no question without edits")
            return
        }
        tryVerify(function () { return opened(window, "questionPopup") }, 1000, "the question opens")
        var question = element(window, "questionPopup")
        compare(popup.visible, true, "the details stay while the question is open")
        compare(element(question.contentItem, "buttonQuestionConfirm").text, "Discard changes")
        compare(element(question.contentItem, "buttonQuestionCancel").text, "Keep editing")
        if (data.answer === "escape") {
            keyClick(Qt.Key_Escape)
        } else if (data.answer === "enter" || data.answer === "tab enter") {
            var keep = element(question.contentItem, "buttonQuestionCancel")
            tryVerify(function () { return keep.activeFocus }, 1000, "Keep editing is the default")
            if (data.answer === "tab enter")
                keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Return)
        } else
            mouseClick(element(window, data.answer))
        tryCompare(question, "visible", false)
        tryCompare(popup, "visible", !data.closed)
        if (!data.closed)
            compare(name.text, "CAM-EDITED", "the edit is kept")
    }

    // Clear asks while the list holds devices, naming how many; Enter clears (the default),
    // Escape and "Keep the list" keep it; an empty list is cleared without a question.
    function test_clearAsksWhileTheListHoldsDevices_data() {
        return [
            {tag: "Enter clears", devices: true, answer: "enter", count: 0},
            {tag: "Escape keeps", devices: true, answer: "escape", count: 3},
            {tag: "Keep the list", devices: true, answer: "buttonQuestionCancel", count: 3},
            {tag: "Clear the list", devices: true, answer: "buttonQuestionConfirm", count: 0},
            {tag: "empty list, no question", devices: false, answer: "", count: 0}
        ]
    }

    function test_clearAsksWhileTheListHoldsDevices(data) {
        var window = data.devices ? windowWithDevices()
                                  : createTemporaryObject(windowComponent, testCase, {width: 1280, height: 720})
        var view = element(window, "maclistviewall")
        var calls = orvoObject.callTexts().length
        element(window, "clearAction").trigger()
        if (!data.devices) {
            compare(opened(window, "clearQuestion"), false)
            compare(orvoObject.callTexts().slice(calls), ["scanSlot(\"clear\")"])
            return
        }
        var question = element(window, "clearQuestion")
        tryCompare(question, "opened", true)
        compare(question.text, "Clear the list? It holds 3 devices; a search lists them again.")
        compare(element(question.contentItem, "buttonQuestionConfirm").text, "Clear the list")
        compare(element(question.contentItem, "buttonQuestionCancel").text, "Keep the list")
        compare(orvoObject.callTexts().length, calls, "nothing cleared while it asks")
        if (data.answer === "enter")
            keyClick(Qt.Key_Return)
        else if (data.answer === "escape")
            keyClick(Qt.Key_Escape)
        else
            mouseClick(element(question.contentItem, data.answer))
        tryCompare(question, "opened", false)
        compare(view.count, data.count)
    }

    function test_ctrlCCopiesTheCurrentRow_data() {
        return [
            {tag: "MAC", modifiers: Qt.ControlModifier, text: "02:4E:56:06:00:02"},
            {tag: "IP address", modifiers: Qt.ControlModifier | Qt.ShiftModifier, text: "10.0.0.12"}
        ]
    }

    function test_ctrlCCopiesTheCurrentRow(data) {
        var window = windowWithDevices()
        focusList(window)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_C, data.modifiers)
        pasteTarget.text = ""
        pasteTarget.paste()
        compare(pasteTarget.text, data.text)
    }

    // The context menu of a row: copy its MAC or IP address, or open http://IP/ in the
    // browser (here a stand-in opener records the address instead).
    function test_contextMenu_data() {
        return [
            {tag: "copy MAC", item: "menuCopyMac", text: "02:4E:56:06:00:03", url: ""},
            {tag: "copy IP address", item: "menuCopyIp", text: "10.0.0.13", url: ""},
            {tag: "open the web page", item: "menuOpenWebPage", text: "", url: "http://10.0.0.13/"}
        ]
    }

    function test_contextMenu(data) {
        var window = windowWithDevices()
        var page = element(window, "first")
        var opened = []
        page.urlOpener = function (url) { opened.push(String(url)) }
        var view = element(window, "maclistviewall")
        tryVerify(function () { view.forceLayout(); return view.itemAtIndex(2) !== null }, 1000, "the row is drawn")
        var row = view.itemAtIndex(2)
        mouseClick(row, row.width / 2, row.height / 2, Qt.RightButton)
        var menu = element(window, "entryMenu")
        tryCompare(menu, "opened", true)
        pasteTarget.text = ""
        mouseClick(element(window, data.item))
        tryCompare(menu, "visible", false)
        compare(element(window, "first").detailsOpen, false, "a right click opens no details")
        if (data.url !== "") {
            compare(opened.length, 1)
            compare(opened[0], data.url)
        } else {
            compare(opened.length, 0)
            pasteTarget.paste()
            compare(pasteTarget.text, data.text)
        }
    }

    // A header's right edge drags the column wider; its right neighbour gives the room, the
    // rows follow, and a column never shrinks to nothing.
    function test_columnsResizeByTheirHeaderEdge_data() {
        return [{tag: "host name wider", header: "headerName", dx: 60, wider: true},
                {tag: "IP address narrower", header: "headerIp", dx: -40, wider: false},
                {tag: "MAC address dragged to nothing", header: "headerMac", dx: -2000, wider: false},
                // The grab zone lies on both sides of the line: just right of it, in the next
                // header, it still resizes rather than sorts.
                {tag: "grabbed just right of the line", header: "headerName", dx: 60, wider: true, at: "right"}]
    }

    function test_columnsResizeByTheirHeaderEdge(data) {
        var window = windowWithDevices()
        var view = element(window, "maclistviewall")
        tryVerify(function () { view.forceLayout(); return view.itemAtIndex(0) !== null && view.headerItem !== null },
                  1000, "the table is drawn")
        var header = testSupport.find(view.headerItem, data.header)
        var edge = testSupport.find(view.headerItem, data.header + "Edge")
        verify(header && edge, data.header)
        var rowWidth = view.contentWidth
        var before = header.width
        var sorted = deviceList.sortColumn
        // On the line, or a few pixels right of it, over the next header.
        var x = data.at === "right" ? edge.mapFromItem(header, header.width + 3, 0).x : 4
        mousePress(edge, x, edge.height / 2)
        mouseMove(edge, x + data.dx / 2, edge.height / 2)
        mouseMove(edge, x + data.dx, edge.height / 2)
        mouseRelease(edge, x + data.dx, edge.height / 2)
        compare(deviceList.sortColumn, sorted, "a drag sorts nothing")
        verify(data.wider ? header.width > before + 20 : header.width < before - 20,
               data.header + " " + before + " -> " + header.width)
        verify(header.width >= rowWidth * 3 / 72 - 1, "no column narrower than three characters: " + header.width)
        compare(view.contentWidth, rowWidth, "the row keeps its width")
        var cells = {headerName: "listcontentText", headerIp: "cellIp", headerMac: "cellMac"}
        compare(testSupport.find(view.itemAtIndex(0), cells[data.header]).width, header.width, "the rows follow")
        compare(element(window, "first").detailsOpen, false, "a drag opens nothing")
    }
}
