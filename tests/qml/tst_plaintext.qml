import QtQuick 2.7
import QtTest 1.2

// Texts from outside are shown as the characters they are. A device whose host name and
// model name carry markup, and whose address CAM-Hall also uses (so that the conflict's
// tool tip names it), is listed beside the two usual stand-ins; every view the window has
// is opened on it and every text item of the window is walked. The model name's image tag
// points at a local web server that counts connections: a text read as markup would
// fetch it.
TestCase {
    id: testCase
    name: "PlainText"
    width: 100
    height: 100
    visible: true
    when: windowShown

    property Component windowComponent: Qt.createComponent("qrc:/main.qml")
    property int port: 0
    readonly property string markupMac: "02:4E:56:06:00:66"
    readonly property string markupName: "<b>Cam</b>"

    function imageTag(file) {
        return "<img src=\"http://10.77.0.1:" + port + "/" + file + "\">"
    }

    // A text item in the default (automatic) format, which reads a tag as markup.
    property Component automaticText: Component {
        Text {}
    }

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

    function expectPlain(window, view) {
        compare(testSupport.markupTexts(window), [], view + ": every text item is plain")
    }

    function initTestCase() {
        port = testSupport.listenForFetches()
        verify(port > 0, "the counting web server listens")
        verify(devices.add({address: "10.77.0.4", ip: "10.77.0.3", name: markupName, mac: markupMac,
                            dhcp: false, netmask: "255.255.255.0", gateway: "10.77.0.254",
                            vid: "0927", pid: "0410", modelName: imageTag("device.png") + "<i>Dome</i>"}),
               "the markup device listens")
    }

    function test_deviceTextsAreNeverMarkup() {
        var window = createTemporaryObject(windowComponent, testCase, {width: 1280, height: 720})
        verify(window, "the main window loads: " + windowComponent.errorString())
        window.requestActivate()
        testSupport.clearLog()
        var page = element(window, "first")
        element(window, "searchAction").trigger()
        tryCompare(page, "number", "3")
        var view = element(window, "maclistviewall")
        var row = rowOf(page, markupName)
        view.forceLayout()
        tryVerify(function () { return view.itemAtIndex(row).modelName.indexOf("Dome") !== -1 }, 10000,
                  "the markup device's model is shown")
        tryVerify(function () { return !deviceList.searching }, 10000, "the search ends")
        expectPlain(window, "the list")

        // The conflict's explanation names the markup device.
        var hall = rowOf(page, "CAM-Hall")
        view.forceLayout()
        mouseMove(view.itemAtIndex(hall), 20, 5)
        var tip = element(view.itemAtIndex(hall), "conflictToolTip")
        tryCompare(tip, "opened", true)
        verify(tip.text.indexOf(markupName) !== -1, tip.text)
        expectPlain(window, "the conflict's tool tip")
        mouseMove(view.itemAtIndex(hall), 20, 500)

        // Its details, and the question before Default, which names it.
        mouseClick(view.itemAtIndex(row))
        tryCompare(element(window, "netPopup"), "opened", true)
        expectPlain(window, "the details")
        mouseClick(element(window, "buttonDefault"))
        var question = element(window, "questionText")
        tryVerify(function () { return question.visible && question.text.indexOf("Cam") !== -1 }, 5000,
                  "the question names the device")
        expectPlain(window, "the question before Default")
        mouseClick(element(window, "buttonQuestionCancel"))
        keyClick(Qt.Key_Escape)
        tryCompare(element(window, "netPopup"), "opened", false)

        // The batch's preview of it.
        deviceList.clearSelection()
        view.forceLayout()
        mouseClick(view.itemAtIndex(row), 10, 5, Qt.LeftButton, Qt.ControlModifier)
        compare(deviceList.selectionCount, 1)
        element(window, "configureSelectedAction").trigger()
        var dialog = element(window, "batchDialog")
        tryCompare(dialog, "opened", true)
        expectPlain(window, "the batch's preview")
        dialog.close()
        tryCompare(dialog, "opened", false)

        // The history of the journal.
        element(window, "menuitemHistory").trigger()
        tryCompare(element(window, "historyView"), "opened", true)
        expectPlain(window, "the history")

        // The views are drawn. A text in the automatic format, made after them, fetches its
        // image: its request is the only one the server has seen.
        compare(testSupport.fetches(), 0, "no view fetched an image")
        verify(createTemporaryObject(automaticText, testCase, {text: imageTag("control.png") + "control"}))
        tryVerify(function () { return testSupport.fetches() > 0 }, 10000, "a rich text fetches its image")
        compare(testSupport.fetches(), 1, "nothing but the control's image was fetched")
        compare(testSupport.logLines().filter(function (line) { return line.indexOf("qrc:/") !== -1 }), [],
                "no QML warning")
    }
}
