import QtQuick 2.7
import QtTest 1.2

// The main window with the real controller, bound to 10.77.0.1 inside the sandbox, and two
// stand-in devices: CAM-Stage (10.77.0.2, fixed address, the maker's MAC prefix) and
// CAM-Hall (10.77.0.3, DHCP, another maker's MAC). What the devices receive is checked.
TestCase {
    id: testCase
    name: "RealController"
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

    // The commands a device received, without the discovery and model queries.
    function commandsFor(device) {
        return devices.received().filter(function (entry) {
            var keyword = entry.split(" ")[0]
            return entry.split(" ")[1] === device && keyword !== "ETH_REQ" && keyword !== "GET_MODEL"
                && keyword !== "GET_MODEL_NAME"
        })
    }

    readonly property var broadcastKeywords: ["SET_DHCPMODE", "SET_IPADR", "RESET", "E2P_DEFAULT"]

    function sentByBroadcast(entry) {
        return broadcastKeywords.indexOf(entry.split(" ")[0]) !== -1
    }

    // The datagrams wait in the devices' sockets until the flow has returned to the event
    // loop; a device reads its broadcasts and its unicasts on two sockets, so the order is
    // checked within each of the two.
    function expectCommands(device, expected) {
        tryVerify(function () { return commandsFor(device).length >= expected.length }, 5000,
                  device + " receives " + expected.length + " commands")
        var received = commandsFor(device)
        compare(received.filter(sentByBroadcast), expected.filter(sentByBroadcast), "broadcast commands")
        compare(received.filter(function (entry) { return !sentByBroadcast(entry) }),
                expected.filter(function (entry) { return !sentByBroadcast(entry) }), "unicast commands")
    }

    function searchedWindow() {
        var window = createTemporaryObject(windowComponent, testCase)
        verify(window, "the main window loads: " + windowComponent.errorString())
        var page = element(window, "first")
        // Search is offered again once an earlier test's save has sent everything, and its
        // device, silent while it restarts, is back.
        tryVerify(function () { return !configurationRun.busy }, 90000)
        element(window, "searchAction").trigger()
        tryCompare(page, "number", "2")
        tryVerify(function () { return page.contentModelName.indexOf("(VID:0927, PID:04") !== -1 },
                  5000, "the model of row 0 is asked and shown")
        devices.clearReceived()
        return window
    }

    function open(window, name) {
        var page = element(window, "first")
        var row = rowOf(page, name)
        var view = element(window, "maclistviewall")
        view.forceLayout()
        mouseClick(view.itemAtIndex(row))
        tryCompare(element(window, "netPopup"), "opened", true)
        return row
    }

    function test_searchListsTheDevices() {
        var window = searchedWindow()
        var page = element(window, "first")
        compare(page.nameModel.count, 2)
        var stage = page.nameModel.get(rowOf(page, "CAM-Stage"))
        compare(stage.mac, "02:4E:56:06:00:21")
        compare(stage.isdhcp, "STATIC")
        compare(stage.ip, "10.77.0.2")
        compare(stage.gateway, "10.77.0.254")
        var hall = page.nameModel.get(rowOf(page, "CAM-Hall"))
        compare(hall.isdhcp, "DHCP")
        compare(hall.ip, "10.77.0.3")
        // The first device found (controller row 0) fills the details through the controller's
        // scan signals. The list keeps its entries across searches, so its first row may be
        // a device that answered first in an earlier search.
        var first = page.entryOfControllerRow(0)
        compare(page.textEditName1, first.name)
        compare(page.textEditMac1, first.mac)
        compare(page.textEditIP1, first.ip)
        compare(page.isStatic, first.isdhcp !== "DHCP")
        compare(page.iambusy, false)
    }

    function test_selectingAnEntryShowsItsModel() {
        var window = searchedWindow()
        var page = element(window, "first")
        open(window, "CAM-Hall")
        compare(page.textEditName1, "CAM-Hall")
        compare(page.isStatic, false)
        tryCompare(page, "contentModelName", "CMX420\n(VID:0927, PID:0420)")
    }

    function test_saveConfiguresAFixedAddressDevice() {
        var window = searchedWindow()
        var page = element(window, "first")
        open(window, "CAM-Stage")
        page.textEditName1 = "CAM-Renamed"
        page.textEditIP1 = "10.77.0.20"

        mouseClick(element(window, "buttonSave"))

        var message = element(window, "textReboot")
        tryVerify(function () { return message.text.indexOf("CAM-Renamed is configured.\nPlease scan to refresh.") === 0 },
                  15000, "the save ends confirmed")
        expectCommands("CAM-Stage", ["SET_DHCPNAME CAM-Stage CAM-Renamed",
                                     "SET_DHCPMODE CAM-Stage 00",
                                     "SET_IPADR CAM-Stage 10.77.0.20 10.77.0.254",
                                     "SET_GATEWAY CAM-Stage 10.77.0.254",
                                     "SET_NETMASK CAM-Stage 255.255.255.0",
                                     "SET_PRIDNS CAM-Stage 10.77.0.253",
                                     "SET_SECDNS CAM-Stage 8.8.4.4",
                                     "RESET CAM-Stage"])
        compare(commandsFor("CAM-Hall"), [])
    }

    function test_defaultRestoresADevice() {
        var window = searchedWindow()
        open(window, "CAM-Hall")
        mouseClick(element(window, "buttonDefault"))
        var question = element(window, "questionPopup")
        tryCompare(question, "opened", true)
        verify(element(window, "questionPopup").text.indexOf("CAM-\u2060Hall\u00A0(00:1A:2B:3C:4D:5E)") !== -1)
        mouseClick(element(window, "buttonQuestionConfirm"))
        tryCompare(element(window, "textReboot"), "text", "CAM-Hall has its factory settings again.\nPress Reboot to restart it.", 15000)
        expectCommands("CAM-Hall", ["E2P_DEFAULT CAM-Hall"])
        compare(commandsFor("CAM-Stage"), [])
    }

    function confirmQuestion(window) {
        var question = element(window, "questionPopup")
        tryCompare(question, "opened", true)
        mouseClick(element(question.contentItem, "buttonQuestionConfirm"))
        tryCompare(question, "opened", false)
    }

    // A reboot of another device while one is watched after its reboot ends that watch, and
    // the message says so beside the new run's own.
    function test_aStartDuringAWatchNamesTheWatchItEnded() {
        var window = searchedWindow()
        var page = element(window, "first")
        open(window, "CAM-Hall")
        mouseClick(element(window, "buttonReboot"))
        confirmQuestion(window)
        tryVerify(function () { return configurationRun.watching }, 5000, "CAM-Hall is watched after its reboot")
        page.closeDetailsAsked()
        tryCompare(element(window, "netPopup"), "opened", false)
        open(window, "CAM-Stage")
        mouseClick(element(window, "buttonReboot"))
        confirmQuestion(window)
        var message = element(window, "textReboot")
        var ended = "No longer watching for CAM-Hall (00:1A:2B:3C:4D:5E): another device's run started; "
            + "whether it came back was not checked."
        tryVerify(function () { return message.text.indexOf(ended) !== -1 }, 5000, "the ended watch is named")
        verify(message.text.indexOf("CAM-Stage") !== -1, message.text)
        expectCommands("CAM-Hall", ["RESET CAM-Hall"])
        expectCommands("CAM-Stage", ["RESET CAM-Stage"])
    }
}
