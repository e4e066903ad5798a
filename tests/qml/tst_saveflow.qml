import QtQuick 2.7
import QtTest 1.2

// The Save and Default buttons of the details panel against the stand-in controller:
// the exact calls with their arguments (the pauses included) and the result message.
TestCase {
    id: testCase
    name: "SaveFlow"
    width: 1280
    height: 720
    visible: true
    when: windowShown

    property Component pageComponent: Qt.createComponent("qrc:/ModelListItem.qml")

    readonly property var otherDevice: ({
        name: "CAM-First", mac: "02:4E:56:06:00:01", isdhcp: "STATIC", ip: "10.1.2.1",
        mask: "255.255.255.0", gateway: "10.1.2.254", primdns: "10.1.2.253", secdns: "10.1.2.252",
        vid: "", pid: "", modelname: ""
    })

    function device(mode, mac) {
        return {
            name: "CAM-Stage", mac: mac, isdhcp: mode, ip: "10.1.2.21", mask: "255.255.255.0",
            gateway: "10.1.2.254", primdns: "10.1.2.253", secdns: "8.8.4.4", vid: "0927",
            pid: "0410", modelname: "CMX410"
        }
    }

    function announce(entry) {
        orvoObject.setModelList(entry.name, entry.mac, entry.isdhcp, entry.ip, entry.mask, entry.gateway,
                                entry.primdns, entry.secdns, entry.vid, entry.pid, entry.modelname)
    }

    function element(page, objectName) {
        var object = testSupport.find(page, objectName)
        verify(object, "the page has an element named " + objectName)
        return object
    }

    function controllerCalls() {
        return orvoObject.callTexts().filter(function (call) { return call !== "getVersion()" })
    }

    // A page listing otherDevice in row 0 and the given device in row 1, which is selected.
    function pageWithSelection(entry, renamed) {
        var page = createTemporaryObject(pageComponent, testCase, {width: 1280, height: 690})
        verify(page, "the device page loads: " + pageComponent.errorString())
        announce(otherDevice)
        announce(entry)
        var view = element(page, "maclistviewall")
        view.forceLayout()
        mouseClick(view.itemAtIndex(1))
        tryCompare(element(page, "netPopup"), "opened", true)
        if (renamed)
            page.textEditName1 = "CAM-Renamed"
        else
            page.nameChanged = false  // the name shown is the device's own
        orvoObject.clearCalls()
        return page
    }

    function release(page, buttonName) {
        var button = element(page, buttonName)
        mousePress(button)
        compare(page.iambusy, true, "the busy indicator shows while the button is held")
        mouseRelease(button)
    }

    function fixedAddressCalls(row, ip) {
        return ["setDhcpMode(" + row + ", 0)",
                "setIpAdr(" + row + ", \"" + ip + "\", \"10.1.2.254\")",
                "msleep(200)",
                "setGateway(" + row + ", \"10.1.2.254\")",
                "setNetmask(" + row + ", \"255.255.255.0\")",
                "setPrimDNS(" + row + ", \"10.1.2.253\")",
                "setSecDNS(" + row + ", \"8.8.4.4\")"]
    }

    function test_save_data() {
        var configured = " is configured.\nPlease scan to refresh."
        var reboot = "Please reboot this device: \n"
        return [
            {tag: "fixed, renamed, maker's prefix", mode: "STATIC", mac: "02:4E:56:06:00:21", renamed: true,
             calls: ["setDhcpName(1, \"CAM-Renamed\")"].concat(fixedAddressCalls(1, "10.1.2.21"),
                                                                ["msleep(3000)", "reset(1)"]),
             message: "CAM-Renamed" + configured,
             log: ["DHCP Name Changed(Static): CAM-Renamed", "Do Reboot command CMX410\n(VID:0927, PID:0410)"]},
            {tag: "fixed, name unchanged, maker's prefix", mode: "STATIC", mac: "02:4E:56:06:00:21", renamed: false,
             calls: fixedAddressCalls(1, "10.1.2.21").concat(["msleep(3000)", "reset(1)"]),
             message: "CAM-Stage" + configured, log: []},
            {tag: "fixed, renamed, other maker", mode: "STATIC", mac: "00:1A:2B:3C:4D:5E", renamed: true,
             calls: ["setDhcpName(1, \"CAM-Renamed\")"].concat(fixedAddressCalls(1, "10.1.2.21"), ["msleep(3000)"]),
             message: reboot + "CAM-Renamed", log: ["DHCP Name Changed(Static): CAM-Renamed"]},
            {tag: "fixed, name unchanged, other maker", mode: "STATIC", mac: "00:1A:2B:3C:4D:5E", renamed: false,
             calls: fixedAddressCalls(1, "10.1.2.21").concat(["msleep(3000)"]),
             message: reboot + "CAM-Stage", log: []},
            {tag: "DHCP, renamed, maker's prefix", mode: "DHCP", mac: "02:4E:56:06:00:21", renamed: true,
             calls: ["setDhcpName(1, \"CAM-Renamed\")", "setDhcpMode(1, 1)", "msleep(3000)", "reset(1)"],
             message: "CAM-Renamed" + configured,
             log: ["DHCP Name Changed(DHCP) 1: CAM-Renamed", "DHCP Name Changed(DHCP) 2: CAM-Renamed", "DHCP Mode: true"]},
            {tag: "DHCP, name unchanged, maker's prefix", mode: "DHCP", mac: "02:4E:56:06:00:21", renamed: false,
             calls: ["msleep(3000)", "reset(1)"], message: "CAM-Stage" + configured, log: []},
            {tag: "DHCP, renamed, other maker", mode: "DHCP", mac: "00:1A:2B:3C:4D:5E", renamed: true,
             calls: ["setDhcpName(1, \"CAM-Renamed\")", "setDhcpMode(1, 1)", "msleep(3000)"],
             message: reboot + "CAM-Renamed", log: []},
            {tag: "DHCP, name unchanged, other maker", mode: "DHCP", mac: "00:1A:2B:3C:4D:5E", renamed: false,
             calls: ["msleep(3000)"], message: reboot + "CAM-Stage", log: []},
            {tag: "prefix in the middle of the MAC text", mode: "DHCP", mac: "00:02:4E:56:06:21", renamed: false,
             calls: ["msleep(3000)", "reset(1)"], message: "CAM-Stage" + configured, log: []},
            {tag: "prefix in lower case", mode: "DHCP", mac: "02:4e:56:06:00:21", renamed: false,
             calls: ["msleep(3000)"], message: reboot + "CAM-Stage", log: []},
            {tag: "empty MAC text", mode: "STATIC", mac: "", renamed: true,
             calls: [], message: "There is nothing to save.", log: []}
        ]
    }

    function test_save(data) {
        var page = pageWithSelection(device(data.mode, data.mac), data.renamed)
        testSupport.clearLog()

        release(page, "buttonSave")

        compare(controllerCalls(), data.calls)
        compare(element(page, "textReboot").text, data.message)
        compare(page.rectangleWarningVisable, true)
        compare(page.iambusy, false)
        compare(page.nameChanged, data.renamed && data.mac === "", "a sent name lowers nameChanged")
        var lines = testSupport.logLines()
        for (var i = 0; i < data.log.length; ++i)
            verify(lines.indexOf(data.log[i]) !== -1, "debug line \"" + data.log[i] + "\" in " + lines)
    }

    function test_saveSendsTheFieldsAsShown() {
        var page = pageWithSelection(device("STATIC", "00:1A:2B:3C:4D:5E"), false)
        page.textEditIP1 = "10.1.2.99"
        page.textEditMask1 = "255.255"
        release(page, "buttonSave")
        compare(controllerCalls(), ["setDhcpMode(1, 0)", "setIpAdr(1, \"10.1.2.99\", \"10.1.2.254\")", "msleep(200)",
                                    "setGateway(1, \"10.1.2.254\")", "setNetmask(1, \"255.255\")",
                                    "setPrimDNS(1, \"10.1.2.253\")", "setSecDNS(1, \"8.8.4.4\")", "msleep(3000)"])
    }

    function test_switchingToDhcpSavesNoAddress() {
        var page = pageWithSelection(device("STATIC", "02:4E:56:06:00:21"), true)
        page.isStatic = false
        release(page, "buttonSave")
        compare(controllerCalls(), ["setDhcpName(1, \"CAM-Renamed\")", "setDhcpMode(1, 1)", "msleep(3000)", "reset(1)"])
    }

    function test_default_data() {
        return [
            {tag: "maker's device", mac: "02:4E:56:06:00:21", calls: ["e2p_default(1)", "msleep(3000)"],
             message: "Please reboot this device: \nCAM-Renamed"},
            {tag: "other maker", mac: "00:1A:2B:3C:4D:5E", calls: ["e2p_default(1)", "msleep(3000)"],
             message: "Please reboot this device: \nCAM-Renamed"},
            {tag: "empty MAC text", mac: "", calls: [], message: "There is nothing to set."}
        ]
    }

    function test_default(data) {
        var page = pageWithSelection(device("DHCP", data.mac), true)
        release(page, "buttonDefault")
        compare(controllerCalls(), data.calls, "no reboot and no settings")
        compare(element(page, "textReboot").text, data.message)
        compare(page.rectangleWarningVisable, true)
        compare(page.iambusy, false)
    }

    function test_messageBeforeTheFirstFlow() {
        var page = createTemporaryObject(pageComponent, testCase, {width: 1280, height: 690})
        compare(element(page, "textReboot").text, "Please reboot this device: \n")
        compare(page.rectangleWarningVisable, false)
    }

    function test_flowRunsWhenThePointerLeavesTheHeldButton() {
        var page = pageWithSelection(device("DHCP", "00:1A:2B:3C:4D:5E"), false)
        var button = element(page, "buttonSave")
        mousePress(button)
        mouseMove(button, -40, -40)
        compare(controllerCalls(), ["msleep(3000)"], "leaving the button ends the press")
        mouseRelease(button, -40, -40)
        compare(controllerCalls(), ["msleep(3000)"], "the release outside runs nothing more")
        compare(page.rectangleWarningVisable, true)
    }

    function test_flowRunsWhenAKeyPressOnTheButtonEnds() {
        var page = pageWithSelection(device("DHCP", "02:4E:56:06:00:21"), false)
        var button = element(page, "buttonDefault")
        button.forceActiveFocus()
        keyPress(Qt.Key_Space)
        compare(page.iambusy, true)
        keyRelease(Qt.Key_Space)
        compare(controllerCalls(), ["e2p_default(1)", "msleep(3000)"])
    }

    function test_clickOnThePanelHidesTheMessage() {
        var page = pageWithSelection(device("DHCP", ""), false)
        release(page, "buttonDefault")
        compare(page.rectangleWarningVisable, true)
        mouseClick(page.rectangle, 10, 10)
        compare(page.rectangleWarningVisable, false)
    }
}
