import QtQuick 2.7
import QtTest 1.2

// Every text of the main window reads against what lies behind it at WCAG AA (4.5 to 1),
// as drawn: the device list, the details with a result message, the batch dialog's plan
// with refusals and questions and its results, History and a question. The real
// controller and the two stand-in devices (CAM-Stage, CAM-Hall) give the texts.
TestCase {
    id: testCase
    name: "Contrast"
    width: 100
    height: 100
    visible: true
    when: windowShown

    readonly property real least: 4.5
    property Component windowComponent: Qt.createComponent("qrc:/main.qml")

    function element(root, objectName) {
        var object = testSupport.find(root, objectName)
        verify(object, objectName)
        return object
    }

    function searchedWindow(language) {
        qmlTranslator.setTranslation(language)
        var window = createTemporaryObject(windowComponent, testCase, {width: 1280, height: 720})
        verify(window, "the main window loads: " + windowComponent.errorString())
        tryVerify(function () { return !batchConfiguration.running && !configurationRun.busy }, 90000)
        element(window, "searchAction").trigger()
        tryCompare(element(window, "first"), "number", "2")
        tryVerify(function () { return !deviceList.searching }, 10000, "the search ends")
        return window
    }

    // The window as it stands now: every text below root weighed, none below the least
    // ratio. Under a modal pop-up only the pop-up is weighed: the shade dims the rest.
    function weigh(root, what) {
        wait(100)
        var low = testSupport.lowContrastTexts(root, least)
        verify(testSupport.textsWeighed() >= 3, what + ": texts weighed " + testSupport.textsWeighed())
        compare(low, [], what)
    }

    function cleanup() {
        qmlTranslator.setTranslation("en_US")
    }

    function test_everyTextReads_data() {
        return [{tag: "English", language: "en_US"}, {tag: "Simplified Chinese", language: "zh_CN"}]
    }

    function test_everyTextReads(data) {
        var window = searchedWindow(data.language)
        weigh(window, "the device list")

        // The details with a refused save's message.
        var view = element(window, "maclistviewall")
        view.forceLayout()
        mouseClick(view.itemAtIndex(0))
        tryCompare(element(window, "netPopup"), "opened", true)
        element(window, "first").textEditIP1 = "10.77.0.255"
        mouseClick(element(window, "buttonSave"))
        tryVerify(function () { return element(window, "first").rectangleWarningVisable }, 2000)
        weigh(element(window, "netPopup").contentItem, "the details with a message")
        element(window, "netPopup").close()
        tryCompare(element(window, "netPopup"), "visible", false)

        // The batch's plan with a fault of the plan, a refused line and the skips.
        deviceList.selectAllShown()
        element(window, "configureSelectedAction").trigger()
        var dialog = element(window, "batchDialog")
        tryCompare(dialog, "opened", true)
        batchConfiguration.addressMode = "fixed"
        batchConfiguration.firstAddress = "10.77.0.1"
        batchConfiguration.mask = "255.0.255.0"
        batchConfiguration.namePattern = "Cam-{x}"
        weigh(dialog.contentItem, "the batch's plan")
        batchConfiguration.namePattern = ""
        batchConfiguration.addressMode = "keep"
        batchConfiguration.mask = ""
        dialog.showResults = true
        weigh(dialog.contentItem, "the batch's results")
        dialog.close()
        tryCompare(dialog, "visible", false)
        deviceList.clearSelection()

        // History, its results in their colours.
        element(window, "menuitemHistory").trigger()
        var history = element(window, "historyView")
        tryCompare(history, "opened", true)
        weigh(history.contentItem, "History")
        history.close()

        // A question.
        element(window, "clearAction").trigger()
        var question = element(window, "clearQuestion")
        tryCompare(question, "opened", true)
        weigh(question.contentItem, "a question")
        keyClick(Qt.Key_Escape)
        tryCompare(question, "visible", false)
    }
}
