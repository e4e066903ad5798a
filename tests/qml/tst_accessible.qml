import QtQuick 2.7
import QtTest 1.2

// What a screen reader hears: every control of the main window that takes input, found by
// walking the objectName tree in each view (the list with its tool bar, the details, the
// batch's plan and results, History, a question), carries a role and a name, and the names
// are translated.
TestCase {
    id: testCase
    name: "Accessible"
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

    // A screen reader on from the start, as the controls are made.
    function initTestCase() {
        testSupport.unnamedControls(testCase)
    }

    function cleanup() {
        qmlTranslator.setTranslation("en_US")
    }

    // The names of every control in every view, each view checked for roles and names.
    function walk(language) {
        qmlTranslator.setTranslation(language)
        var window = createTemporaryObject(windowComponent, testCase, {width: 1280, height: 720})
        verify(window, "the main window loads: " + windowComponent.errorString())
        orvoObject.setModelList("CAM-Stage", "02:4E:56:06:00:21", "STATIC", "10.0.0.12", "255.255.255.0",
                                "10.0.0.254", "10.0.0.253", "10.0.0.252", "0927", "0410", "CMX410")
        var view = element(window, "maclistviewall")
        tryCompare(view, "count", 1)
        var names = {}
        function check(root, what) {
            compare(testSupport.unnamedControls(root), [], what)
            var found = testSupport.controlNames()
            verify(found.length > 0, what + ": controls found")
            for (var i = 0; i < found.length; ++i) {
                var pair = found[i].split("=")
                names[pair[0]] = pair.slice(1).join("=")
            }
        }
        check(window, "the list and the tool bar")

        tryVerify(function () { view.forceLayout(); return view.itemAtIndex(0) !== null }, 1000, "the entry is drawn")
        mouseClick(view.itemAtIndex(0))
        var details = element(window, "netPopup")
        tryCompare(details, "opened", true)
        check(details.contentItem, "the details")
        details.close()
        tryCompare(details, "visible", false)

        deviceList.selectAllShown()
        element(window, "configureSelectedAction").trigger()
        var dialog = element(window, "batchDialog")
        tryCompare(dialog, "opened", true)
        check(dialog.contentItem, "the batch's plan")
        dialog.showResults = true
        check(dialog.contentItem, "the batch's results")
        dialog.close()
        tryCompare(dialog, "visible", false)
        deviceList.clearSelection()

        element(window, "menuitemHistory").trigger()
        var history = element(window, "historyView")
        tryCompare(history, "opened", true)
        check(history.contentItem, "History")
        history.close()

        element(window, "clearAction").trigger()
        var question = element(window, "clearQuestion")
        tryCompare(question, "opened", true)
        check(question.contentItem, "a question")
        keyClick(Qt.Key_Escape)
        tryCompare(question, "visible", false)
        return names
    }

    function test_everyControlIsNamedInEachLanguage() {
        var english = walk("en_US")
        var chinese = walk("zh_CN")
        // Names that are the same in every language: addresses' acronyms and the like.
        var same = []
        for (var key in english) {
            if (chinese[key] === english[key] && !/^[A-Z0-9 .:\u2026-]*$/.test(english[key]))
                same.push(key + "=" + english[key])
        }
        compare(same, [], "names left in English")
    }
}
