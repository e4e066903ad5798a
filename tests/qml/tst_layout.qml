import QtQuick 2.7
import QtTest 1.2

// The real main window at the sizes people use, from the minimum to a full-HD screen, and
// on 1366x768 and 1920x1080 screens scaled to 150 % and 200 % (the sizes the window takes
// there, in the device-independent units the layout works in): the
// details panel's rows, buttons and result message (four lines of it) neither overlap nor
// stick out of the panel, the panel stays inside the window (scrolling where the page is too
// low for it), and every text is drawn whole at a readable size.
TestCase {
    id: testCase
    name: "Layout"
    width: 100
    height: 100
    visible: true
    when: windowShown

    property Component windowComponent: Qt.createComponent("qrc:/main.qml")

    readonly property var parts: ["rowName", "rowModelName", "rowMac", "rowIP", "checkStatic", "rowMask",
        "rowGateway", "rowPrimDNS", "rowSecDNS", "buttonDefault", "buttonSave", "rectangleWarning"]
    readonly property var rows: ["rowName", "rowModelName", "rowMac", "rowIP", "rowMask", "rowGateway",
        "rowPrimDNS", "rowSecDNS"]
    // The smallest pixel size that still reads.
    readonly property int readable: 9

    FontMetrics {
        id: metrics
    }

    function element(root, objectName) {
        var object = testSupport.find(root, objectName)
        verify(object, objectName)
        return object
    }

    function rectIn(item, reference) {
        var topLeft = item.mapToItem(reference, 0, 0)
        return {x: topLeft.x, y: topLeft.y, width: item.width, height: item.height}
    }

    function overlap(a, b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height
    }

    function inside(inner, outer, what) {
        verify(inner.x >= -0.5 && inner.y >= -0.5 && inner.x + inner.width <= outer.width + 0.5
               && inner.y + inner.height <= outer.height + 0.5,
               what + " at " + JSON.stringify(inner) + " within " + outer.width + "x" + outer.height)
    }

    function test_detailsPanelHolds_data() {
        return [
            {tag: "511x600 (minimum)", width: 511, height: 600},
            {tag: "511x795", width: 511, height: 795},
            {tag: "1280x720 (initial)", width: 1280, height: 720},
            {tag: "1366x768", width: 1366, height: 768},
            {tag: "1920x1080", width: 1920, height: 1080},
            // Scaled screens: the window as the main window fits it to the available area
            // in device-independent units, less 40 for the title bar.
            {tag: "1280x800 at 125 %", width: 1024, height: 600},
            {tag: "1366x768 at 150 %", width: 911, height: 472},
            {tag: "1920x1080 at 150 %", width: 1280, height: 680},
            {tag: "1920x1080 at 200 %", width: 960, height: 500},
            {tag: "1366x768 at 200 %", width: 683, height: 344}
        ]
    }

    function test_detailsPanelHolds(data) {
        var window = createTemporaryObject(windowComponent, testCase, {width: data.width, height: data.height})
        verify(window, "the main window loads: " + windowComponent.errorString())
        tryCompare(window, "height", data.height)
        var page = element(window, "first")
        orvoObject.setModelList("KPL500_Desk-01", "02:4E:56:06:00:30", "STATIC", "255.255.255.255",
                                "255.255.255.255", "255.255.255.255", "255.255.255.255", "255.255.255.254",
                                "0927", "5713", "KPL-500")
        var view = element(window, "maclistviewall")
        tryVerify(function () { view.forceLayout(); return view.itemAtIndex(0) !== null },
                  1000, "the entry is drawn (list " + view.width + "x" + view.height + ", " + view.count + " rows)")
        mouseClick(view.itemAtIndex(0))
        var popup = element(window, "netPopup")
        tryCompare(popup, "opened", true)
        var panel = page.rectangle
        var message = element(window, "textReboot")
        message.text = "KPL500_Desk-01 is configured.\nPlease scan to refresh.\nA third line of the message.\nAnd a fourth one."
        page.rectangleWarningVisable = true
        // The column places the message below the buttons once it is shown.
        var buttons = element(window, "rowButtons")
        var warning = element(window, "rectangleWarning")
        tryVerify(function () { return warning.y > buttons.y }, 1000, "the message is placed below the buttons")

        // The panel inside the window's page.
        inside(rectIn(panel, page), page, "the details panel")
        // The caption stays in sight: beside the panel on a wide page, above it on a high
        // one; only a page both narrow and low has no room for both.
        var caption = rectIn(element(window, "labelOrvo"), page)
        var count = rectIn(element(window, "textOrvoNumber"), page)
        if (caption.y + caption.height + 8 + panel.height <= page.height || page.width >= 900) {
            verify(!overlap(caption, rectIn(panel, page)), "the panel covers the caption")
            verify(!overlap(count, rectIn(panel, page)), "the panel covers the count")
        }
        // The table's frame is centred.
        var frame = rectIn(element(window, "rectangleORVO"), page)
        verify(Math.abs(frame.x - (page.width - frame.x - frame.width)) <= 1, "the frame is off-centre: " + JSON.stringify(frame))

        // The panel scrolls exactly when the page is too low for it, with a scroll bar.
        var scroller = element(window, "detailsScroll")
        var mustScroll = panel.neededHeight > page.height - 16 + 0.5
        compare(scroller.scrolls, mustScroll, "the panel scrolls (" + panel.neededHeight + " in " + page.height + ")")
        compare(element(window, "detailsScrollBar").visible, mustScroll, "the scroll bar")

        // Rows, buttons and message inside the panel once scrolled to, none on another.
        var column = element(window, "detailsColumn")
        var rects = []
        for (var i = 0; i < parts.length; ++i) {
            var part = element(window, parts[i])
            verify(part.visible, parts[i] + " is shown")
            panel.ensureVisible(part)
            inside(rectIn(part, panel), panel, parts[i])
            var rect = rectIn(part, column)
            verify(rect.height >= readable, parts[i] + " height " + rect.height)
            for (var j = 0; j < rects.length; ++j)
                verify(!overlap(rect, rects[j].rect), parts[i] + " overlaps " + rects[j].name + ": "
                       + JSON.stringify(rect) + " / " + JSON.stringify(rects[j].rect))
            rects.push({name: parts[i], rect: rect})
        }

        // In each row the label and the field lie side by side within the row.
        for (i = 0; i < rows.length; ++i) {
            var row = element(window, rows[i])
            var label = rectIn(row.label, row)
            var field = rectIn(row.field, row)
            inside(label, row, rows[i] + " label")
            inside(field, row, rows[i] + " field")
            verify(!overlap(label, field), rows[i] + ": label and field overlap")
            verify(row.label.font.pixelSize >= readable, rows[i] + " label font " + row.label.font.pixelSize)
            verify(row.field.font.pixelSize >= readable, rows[i] + " field font " + row.field.font.pixelSize)
            // A label drawn smaller to fit still reads; a field's text fits unscrolled.
            verify(row.label.contentWidth <= row.label.width + 1, rows[i] + " label is cut")
            if (row.field.echoMode !== undefined) {
                verify(row.field.contentWidth <= row.field.width - row.field.leftPadding - row.field.rightPadding + 1,
                       rows[i] + ": " + row.field.text + " does not fit (" + row.field.contentWidth + " in " + row.field.width + ")")
                verify(row.field.contentHeight <= row.field.height - row.field.topPadding - row.field.bottomPadding + 1,
                       rows[i] + ": the text is cut at top or bottom (" + row.field.contentHeight + " in "
                       + row.field.height + " less " + row.field.topPadding + " and " + row.field.bottomPadding + ")")
            }
        }
        // Both lines of the model name show at the panel's size, not shrunk to fit.
        var model = element(window, "contentModelName")
        metrics.font = model.font
        verify(2 * metrics.height <= model.height - model.topPadding - model.bottomPadding + 1,
               "two lines of " + metrics.height + " px in " + model.height + " px")

        // Four lines of the message fit at its own size, wrapped within the box.
        metrics.font = message.font
        verify(message.font.pixelSize >= readable, "message font " + message.font.pixelSize)
        verify(4 * metrics.height <= message.height + 1,
               "four lines of " + metrics.height + " px in " + message.height + " px")
        verify(message.contentWidth <= message.width + 1, "message width")
        verify(!message.truncated, "the message is not cut")

        // The check box's caption and both button captions show whole.
        var caption = element(window, "checkStatic").contentItem
        verify(caption.implicitWidth <= element(window, "checkStatic").width + 1, "check box caption")
        verify(element(window, "textsave").contentWidth <= element(window, "buttonSave").width + 1, "Save caption")
        verify(element(window, "textDefault").contentWidth <= element(window, "buttonDefault").width + 1, "Default caption")

        // The focus brings what it reaches into sight, down and back up.
        var save = element(window, "buttonSave")
        save.forceActiveFocus()
        inside(rectIn(save, panel), panel, "Save, focused")
        element(window, "textEditName").forceActiveFocus()
        inside(rectIn(element(window, "rowName"), panel), panel, "the host name, focused")
        compare(scroller.contentY, 0, "back at the top")
        popup.close()
    }

    // The list's columns fit or scroll, and a row is as high as its text.
    function test_listColumnsRead_data() {
        return test_detailsPanelHolds_data()
    }

    function test_listColumnsRead(data) {
        var window = createTemporaryObject(windowComponent, testCase, {width: data.width, height: data.height})
        verify(window, "the main window loads: " + windowComponent.errorString())
        tryCompare(window, "height", data.height)
        orvoObject.setModelList("KPL500_Desk-01", "02:4E:56:06:00:30", "STATIC", "255.255.255.255",
                                "255.255.255.0", "10.1.2.254", "10.1.2.253", "10.1.2.252", "", "", "")
        var view = element(window, "maclistviewall")
        tryVerify(function () { view.forceLayout(); return view.itemAtIndex(0) !== null },
                  1000, "the entry is drawn (list " + view.width + "x" + view.height + ", " + view.count + " rows)")
        var entry = view.itemAtIndex(0)
        var cells = ["listcontentText", "cellIpText", "cellMac", "cellMode"]
        for (var i = 0; i < cells.length; ++i) {
            var cell = testSupport.find(entry, cells[i])
            verify(cell.font.pixelSize >= 11, cells[i] + " font " + cell.font.pixelSize)
            verify(!cell.truncated, cells[i] + " is cut: " + cell.text)
            verify(cell.contentHeight <= entry.height, cells[i] + " height")
        }
        verify(view.contentWidth >= view.width, "the row is never narrower than the list")
    }

    // The history view: title, filter, list, message and buttons inside the view, none on
    // another; the buttons' captions whole; every entry's text within the list's width.
    function test_historyViewHolds_data() {
        return test_detailsPanelHolds_data()
    }

    function test_historyViewHolds(data) {
        var window = createTemporaryObject(windowComponent, testCase, {width: data.width, height: data.height})
        verify(window, "the main window loads: " + windowComponent.errorString())
        tryCompare(window, "height", data.height)
        element(window, "menuitemHistory").trigger()
        var view = element(window, "historyView")
        tryCompare(view, "opened", true)
        view.message = "Gone-9 (02:4E:56:06:00:99) is not in the device list now: search for it first.\nNothing was sent."
        var content = view.contentItem
        var page = element(window, "first")
        tryVerify(function () { return page.height > 0 && content.height > 0 }, 1000, "the page and the view are laid out")
        inside(rectIn(content, page), page, "the history view")
        var rects = []
        var parts = ["historyTitle", "historyFilter", "historyCount", "historyList", "historyMessageBox", "historyButtons"]
        for (var i = 0; i < parts.length; ++i) {
            var part = element(window, parts[i])
            verify(part.visible, parts[i] + " is shown")
            var rect = rectIn(part, content)
            inside(rect, content, parts[i])
            for (var j = 0; j < rects.length; ++j)
                verify(!overlap(rect, rects[j].rect), parts[i] + " overlaps " + rects[j].name + ": "
                       + JSON.stringify(rect) + " / " + JSON.stringify(rects[j].rect))
            rects.push({name: parts[i], rect: rect})
        }
        var list = element(window, "historyList")
        var first = list.itemAtIndex(0)
        verify(first, "an entry is drawn")
        verify(list.height >= first.height, "the list holds at least one entry: " + list.height + " < " + first.height)
        var texts = ["historyDevice", "historyAsked", "historyResult"]
        for (i = 0; i < texts.length; ++i) {
            var text = testSupport.find(first, texts[i])
            verify(text.font.pixelSize >= readable, texts[i] + " font " + text.font.pixelSize)
            verify(rectIn(text, list).x + text.contentWidth <= list.width + 1, texts[i] + " sticks out: " + text.text)
        }
        var message = element(window, "historyMessage")
        verify(!message.truncated, "the message is not cut")
        var buttons = ["buttonHistoryClose", "buttonRestore", "buttonCommissioning"]
        for (i = 0; i < buttons.length; ++i) {
            var button = element(window, buttons[i])
            inside(rectIn(button, content), content, buttons[i])
            verify(button.contentItem.implicitWidth <= button.availableWidth + 1, buttons[i] + " caption is cut")
        }
        view.close()
    }

    // The batch dialog at the sizes of the scaled screens, the smallest window and in both
    // Chinese languages: its title, plan and buttons (then its results, summary and buttons)
    // lie inside it without overlapping, the dialog inside the window; the plan's parts lie
    // one below the other across its width (it scrolls when low); the preview's columns fit
    // or scroll sideways; a wrong pattern is said once, and why Start is off beside it;
    // every address field holds a whole address and every text reads.
    function test_batchDialogHolds_data() {
        return [
            {tag: "511x600 (minimum)", width: 511, height: 600},
            {tag: "1280x720 (initial)", width: 1280, height: 720},
            {tag: "1280x800", width: 1280, height: 760},
            {tag: "1280x800 at 125 %", width: 1024, height: 600},
            {tag: "1366x768 at 150 %", width: 911, height: 472},
            {tag: "1920x1080 at 150 %", width: 1280, height: 680},
            {tag: "1920x1080 at 200 %", width: 960, height: 500},
            {tag: "1366x768 at 200 %", width: 683, height: 344},
            {tag: "1280x800, Simplified Chinese", width: 1280, height: 760, language: "zh_CN"},
            {tag: "1366x768 at 200 %, Traditional Chinese", width: 683, height: 344, language: "zh_TW"}
        ]
    }

    function test_batchDialogHolds(data) {
        qmlTranslator.setTranslation(data.language || "en_US")
        var window = createTemporaryObject(windowComponent, testCase, {width: data.width, height: data.height})
        verify(window, "the main window loads: " + windowComponent.errorString())
        tryCompare(window, "height", data.height)
        orvoObject.setModelList("KPL500_Desk-01", "02:4E:56:06:00:30", "STATIC", "10.1.2.30",
                                "255.255.255.0", "10.1.2.254", "10.1.2.253", "10.1.2.252", "", "", "")
        var view = element(window, "maclistviewall")
        tryCompare(view, "count", 1)
        deviceList.selectAllShown()
        element(window, "configureSelectedAction").trigger()
        var dialog = element(window, "batchDialog")
        tryCompare(dialog, "opened", true)
        mouseClick(element(window, "radioFixed"))
        batchConfiguration.namePattern = "Cam-{x}"
        var content = dialog.contentItem
        // The window lays its content out below the tool bar once it is shown.
        tryVerify(function () { return window.contentItem.width > 0 && content.width > 0 }, 2000, "the dialog is laid out")
        inside(rectIn(content, window.contentItem), window.contentItem, "the dialog")

        var pages = [
            {results: false, table: "batchPlanPane",
             parts: ["batchTitle", "batchPlanPane", "buttonBatchImport", "batchStartBlocker", "buttonBatchClose",
                     "buttonBatchStart"]},
            {results: true, table: "batchResults",
             parts: ["batchTitle", "batchResults", "buttonBatchRerun", "buttonBatchExport", "buttonBatchClose"]}
        ]
        for (var p = 0; p < pages.length; ++p) {
            dialog.showResults = pages[p].results
            var table = element(window, pages[p].table)
            tryVerify(function () { return table.visible && table.height > 0 }, 1000, pages[p].table + " is laid out")
            var rects = []
            for (var i = 0; i < pages[p].parts.length; ++i) {
                var part = element(window, pages[p].parts[i])
                verify(part.visible, pages[p].parts[i] + " is shown")
                var rect = rectIn(part, content)
                inside(rect, content, pages[p].parts[i])
                verify(rect.height >= readable, pages[p].parts[i] + " height " + rect.height)
                for (var j = 0; j < rects.length; ++j)
                    verify(!overlap(rect, rects[j].rect), pages[p].parts[i] + " overlaps " + rects[j].name + ": "
                           + JSON.stringify(rect) + " / " + JSON.stringify(rects[j].rect))
                rects.push({name: pages[p].parts[i], rect: rect})
            }
        }
        dialog.showResults = false

        // The plan's parts within the pane's width, one below the other; the pane scrolls
        // exactly when they are higher than it.
        var pane = element(window, "batchPlanPane")
        var planParts = ["batchPlanForm", "batchPlanProblems", "batchPreview"]
        var above = -1
        for (i = 0; i < planParts.length; ++i) {
            part = element(window, planParts[i])
            verify(part.visible, planParts[i] + " is shown")
            rect = rectIn(part, pane.contentItem)
            verify(rect.x >= -0.5 && rect.x + rect.width <= pane.width + 0.5, planParts[i] + " sticks out sideways: "
                   + JSON.stringify(rect) + " in " + pane.width)
            verify(rect.y >= above - 0.5, planParts[i] + " overlaps the part above it")
            above = rect.y + rect.height
        }
        compare(pane.scrolls, pane.contentHeight > pane.height + 1, "the plan scrolls when it is higher than its room")
        verify(!pane.scrolls || element(window, "batchPlanScrollBar").size < 1, "the plan's scroll bar")
        // The pattern's fault once, above the lines; none of the lines repeats it.
        verify(element(window, "batchPlanProblems").text.indexOf("{n:02}") !== -1, element(window, "batchPlanProblems").text)
        var preview = element(window, "previewView")
        preview.forceLayout()
        var line = preview.itemAtIndex(0)
        verify(line, "a preview line is drawn")
        verify(line.refusals.indexOf("{n:02}") === -1, "a line repeats the plan's fault: " + line.refusals)
        // A line's own refusal wraps under it, within the width shown.
        var remark = element(line, "previewRefusals")
        verify(remark.visible && remark.text !== "", "the line's refusal is shown")
        rect = rectIn(remark, preview)
        verify(rect.x >= -0.5 && rect.x + rect.width <= preview.width + 0.5, "the refusal sticks out: " + JSON.stringify(rect))
        verify(remark.contentWidth <= remark.width + 1 && !remark.truncated, "the refusal is cut")
        verify(element(window, "batchStartBlocker").text !== "", "Start says why it is off")
        // The preview's columns fit, or the preview scrolls sideways.
        compare(element(window, "batchPreview").scrollsSideways, preview.contentWidth > preview.width + 1,
                "the preview is wider than shown and does not scroll")

        // A whole address fits each address field; the pattern's hint and the labels read.
        var fields = ["fieldFirstAddress", "fieldMask", "fieldGateway", "fieldDns1", "fieldDns2"]
        for (i = 0; i < fields.length; ++i) {
            var field = element(window, fields[i])
            verify(field.font.pixelSize >= readable, fields[i] + " font " + field.font.pixelSize)
            metrics.font = field.font
            var room = field.width - field.leftPadding - field.rightPadding
            verify(metrics.advanceWidth("255.255.255.255") <= room + 1,
                   fields[i] + ": an address needs " + metrics.advanceWidth("255.255.255.255") + " px, has " + room)
        }
        var title = element(window, "batchTitle")
        verify(!title.truncated, "the title is cut: " + title.text)
        batchConfiguration.namePattern = ""
        keyClick(Qt.Key_Escape)
        tryCompare(dialog, "opened", false)
        deviceList.clearSelection()
        qmlTranslator.setTranslation("en_US")
    }
}
