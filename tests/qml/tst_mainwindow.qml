import QtQuick 2.7
import QtTest 1.2
import QtQuick.Window 2.2

// The main window against the stand-in controller: the search, clear and interface
// flows (calls, their order and the page they leave), the About pop-up, title, menus
// and tool bar.
TestCase {
    id: testCase
    name: "MainWindow"
    width: 100
    height: 100
    visible: true
    when: windowShown

    property Component windowComponent: Qt.createComponent("qrc:/main.qml")

    readonly property var watchedState: ["nameModel.count", "textEditName1", "textEditMac1", "textEditIP1",
        "textEditGateway1", "textEditMask1", "textEditPrimDNS1", "textEditSecDNS1", "contentModelName",
        "rectangleWarningVisable", "iambusy", "busytimerRun"]

    function init() {
        orvoObject.watch(null, [])
        orvoObject.setInterfaceChoiceResult(true)
    }

    function createWindow() {
        var window = createTemporaryObject(windowComponent, testCase)
        verify(window, "the main window loads: " + windowComponent.errorString())
        return window
    }

    function element(root, objectName) {
        var object = testSupport.find(root, objectName)
        verify(object, objectName)
        return object
    }

    function controllerCalls() {
        return orvoObject.callTexts().filter(function (call) { return call !== "getVersion()" })
    }

    function stateAtCall(index) {
        var calls = orvoObject.calls().filter(function (call) { return call.name !== "getVersion" })
        return calls[index].state
    }

    // A page showing two devices, the details of the first with the result message, and
    // no busy indicator or timer.
    function filledPage(window) {
        var page = element(window, "first")
        orvoObject.setModelList("CAM-A", "02:4E:56:06:00:01", "STATIC", "10.1.2.1", "255.255.255.0",
                                "10.1.2.254", "10.1.2.253", "10.1.2.252", "", "", "")
        orvoObject.setModelList("CAM-B", "02:4E:56:06:00:02", "DHCP", "10.1.2.2", "255.255.255.0",
                                "10.1.2.254", "10.1.2.253", "10.1.2.252", "", "", "")
        page.textEditName1 = "CAM-A"
        page.textEditMac1 = "02:4E:56:06:00:01"
        page.textEditIP1 = "10.1.2.1"
        page.textEditGateway1 = "10.1.2.254"
        page.textEditMask1 = "255.255.255.0"
        page.textEditPrimDNS1 = "10.1.2.253"
        page.textEditSecDNS1 = "10.1.2.252"
        page.contentModelName = "CMX410\n(VID:0927, PID:0410)"
        // The message lies in the details panel: it counts as shown only while the panel is open.
        var details = page.makeDetails().popup
        details.open()
        tryCompare(details, "opened", true)
        page.rectangleWarningVisable = true
        compare(page.rectangleWarningVisable, true)
        page.iambusy = false
        page.busytimerRun = false
        orvoObject.clearCalls()
        orvoObject.watch(page, watchedState)
        return page
    }

    function test_flow_data() {
        return [
            {tag: "search", trigger: "searchAction",
             calls: ["scanSlot(\"clear\")", "scanSlot(\"scan\")"], messageAtClear: false,
             message: false, busy: true, timer: true, modelName: "", keepsList: true},
            {tag: "clear", trigger: "clearAction", question: "clearQuestion",
             calls: ["scanSlot(\"clear\")"], messageAtClear: true,
             message: true, busy: false, timer: false, modelName: ""},
            {tag: "network card, accepted", trigger: "menuitemNetworkCard", interfaceChosen: true,
             calls: ["scanSlot(\"clear\")", "oRVOpreScanProcess()"], messageAtClear: true,
             message: false, busy: true, timer: true, modelName: "CMX410\n(VID:0927, PID:0410)"},
            {tag: "network card, cancelled", trigger: "menuitemNetworkCard", interfaceChosen: false,
             calls: ["scanSlot(\"clear\")", "oRVOpreScanProcess()"], messageAtClear: true,
             message: false, busy: true, timer: true, modelName: "CMX410\n(VID:0927, PID:0410)"}
        ]
    }

    function test_flow(data) {
        var window = createWindow()
        var page = filledPage(window)
        if (data.interfaceChosen !== undefined)
            orvoObject.setInterfaceChoiceResult(data.interfaceChosen)

        element(window, data.trigger).trigger()
        if (data.question) {
            var question = element(window, data.question)
            tryCompare(question, "opened", true)
            compare(controllerCalls(), [], "nothing happens while it asks")
            mouseClick(element(question.contentItem, "buttonQuestionConfirm"))
            tryCompare(question, "opened", false)
        }

        compare(controllerCalls(), data.calls)
        // The controller's table is emptied first, while the page still shows the devices.
        var atClear = stateAtCall(0)
        compare(atClear["nameModel.count"], 2)
        // A search empties the details first and keeps the list (silent devices stay, greyed).
        compare(atClear.textEditName1, data.keepsList ? "" : "CAM-A")
        compare(atClear.rectangleWarningVisable, data.messageAtClear, "the search hides the message first")
        if (data.calls.length > 1) {
            // Then the page is emptied, before the new request; the indicator comes last.
            var atRequest = stateAtCall(1)
            compare(atRequest["nameModel.count"], data.keepsList ? 2 : 0)
            var fields = ["textEditName1", "textEditMac1", "textEditIP1", "textEditGateway1", "textEditMask1",
                          "textEditPrimDNS1", "textEditSecDNS1"]
            for (var i = 0; i < fields.length; ++i)
                compare(atRequest[fields[i]], "", fields[i] + " emptied before the request")
            compare(atRequest.contentModelName, data.modelName)
            compare(atRequest.iambusy, false, "the indicator shows after the request")
            compare(atRequest.rectangleWarningVisable, false)
        }

        compare(page.nameModel.count, data.keepsList ? 2 : 0)
        compare(page.textEditName1, "")
        compare(page.textEditMac1, "")
        compare(page.textEditIP1, "")
        compare(page.textEditGateway1, "")
        compare(page.textEditMask1, "")
        compare(page.textEditPrimDNS1, "")
        compare(page.textEditSecDNS1, "")
        compare(page.contentModelName, data.modelName)
        compare(page.rectangleWarningVisable, data.message)
        compare(page.iambusy, data.busy)
        compare(page.busytimerRun, data.timer)
    }

    function test_flowsReenableTheDetailFields_data() {
        return [{tag: "search", trigger: "searchAction"}, {tag: "clear", trigger: "clearAction"},
                {tag: "network card", trigger: "menuitemNetworkCard"}]
    }

    function test_flowsReenableTheDetailFields(data) {
        var window = createWindow()
        element(window, "first").makeDetails()
        orvoObject.scanDHCPSignal("DHCP")
        compare(element(window, "textEditIP").enabled, false)
        element(window, data.trigger).trigger()
        compare(element(window, "textEditIP").enabled, true)
        compare(element(window, "textEditSecDNS").enabled, true)
    }

    function test_windowTitleAndSize() {
        var window = createWindow()
        compare(window.title, "ORVO Network Configuration Tool v1.1.6")
        // 1280x720 at most, inside the available screen (this one is 800x600) less a unit
        // for the rounding of scaled screens, with room for a title bar; the minimum 511x600
        // where the screen holds it.
        compare(window.width, Math.min(1280, Screen.desktopAvailableWidth - 1))
        verify(window.height <= Math.min(720, Screen.desktopAvailableHeight - 30), "height " + window.height)
        compare(window.minimumWidth, Math.min(511, Screen.desktopAvailableWidth - 1))
        verify(window.minimumHeight <= window.height, "minimum height " + window.minimumHeight)
        verify(window.minimumHeight === 600 || window.minimumHeight === window.height,
               "minimum height " + window.minimumHeight)
        compare(window.visible, true)
        var page = element(window, "first")
        compare(page.visible, true)
        compare(page.width, window.contentItem.width, "the device page fills the window")
    }

    function test_menusAndActions() {
        var window = createWindow()
        compare(element(window, "menuSettings").title, "&Settings")
        compare(element(window, "menuitemNetwork").title, "&Network")
        compare(element(window, "menuitemNetworkCard").text, "&Network Card")
        compare(element(window, "menuitemLanguage").title, "&Language")
        compare(element(window, "tw").text, "\u7E41\u9AD4\u4E2D\u6587")
        compare(element(window, "simple").text, "\u7B80\u4F53\u4E2D\u6587")
        compare(element(window, "eng").text, "English")
        compare(element(window, "menuitemabout").text, "&About")

        var search = element(window, "searchAction")
        compare(search.text, "Search device")
        compare(String(search.iconSource), "qrc:/images/search.png")
        compare(search.iconName, "device-search")
        var clear = element(window, "clearAction")
        compare(clear.text, "Clear device list")
        compare(String(clear.iconSource), "qrc:/images/clear.png")
        compare(clear.iconName, "device-clear")
        compare(element(window, "searchButton").action, search)
        compare(element(window, "clearButton").action, clear)
        verify(element(window, "searchButton").x < element(window, "clearButton").x, "search first, at the left")
    }

    function test_aboutPopup() {
        var window = createWindow()
        verify(!testSupport.find(window, "aboutPopup"), "made when first opened")

        element(window, "menuitemabout").trigger()
        var popup = element(window, "aboutPopup")
        tryCompare(popup, "opened", true)
        compare(popup.opacity, 1, "faded in")
        compare(popup.width, 480)
        compare(popup.height, 200)
        compare(popup.x, popup.parent.width / 2 - 240)
        compare(popup.y, popup.parent.height / 2 - 100)
        compare(popup.modal, true)
        var text = element(window, "about").text
        compare(text.indexOf("ORVO Network Configuration Tool\n\nv1.1.6\n\n"), 0)
        verify(text.indexOf("Copyright") > 0, text)

        mouseClick(element(window, "first"), 5, 5)  // a press outside closes it
        tryCompare(popup, "visible", false)
    }
}
