import QtQuick 2.7
import QtTest 1.2

// The device page against the stand-in controller: what the controller's signals do to
// the fields and the list, selecting an entry, clrName(), orientation and font size,
// the Save button's enabling and the busy indicator's lifecycle.
TestCase {
    id: testCase
    name: "DevicePage"
    width: 1280
    height: 720
    visible: true
    when: windowShown

    property Component pageComponent: Qt.createComponent("qrc:/ModelListItem.qml")

    readonly property var fixedDevice: ({
        name: "CAM-Stage", mac: "02:4E:56:06:00:21", isdhcp: "STATIC", ip: "10.1.2.21",
        mask: "255.255.255.0", gateway: "10.1.2.254", primdns: "10.1.2.253", secdns: "8.8.4.4",
        vid: "", pid: "", modelname: ""
    })
    readonly property var dhcpDevice: ({
        name: "CAM-Hall", mac: "00:1A:2B:3C:4D:5E", isdhcp: "DHCP", ip: "10.1.2.22",
        mask: "255.255.0.0", gateway: "10.1.0.1", primdns: "10.1.0.2", secdns: "10.1.0.3",
        vid: "", pid: "", modelname: ""
    })

    function createPage(pageWidth, pageHeight) {
        var page = createTemporaryObject(pageComponent, testCase,
                                         {width: pageWidth || 1280, height: pageHeight || 690})
        verify(page, "the device page loads: " + pageComponent.errorString())
        // These tests read the rows in the order the signals add them.
        deviceList.sortBy(-1)
        orvoObject.clearCalls()
        // Most tests read the details panel's parts before a device is selected.
        page.makeDetails()
        return page
    }

    function element(page, objectName) {
        var object = testSupport.find(page, objectName)
        verify(object, "the page has an element named " + objectName)
        return object
    }

    function announce(device) {
        orvoObject.setModelList(device.name, device.mac, device.isdhcp, device.ip, device.mask,
                                device.gateway, device.primdns, device.secdns, device.vid,
                                device.pid, device.modelname)
    }

    function withChanges(device, changes) {
        var copy = {}
        for (var key in device)
            copy[key] = device[key]
        for (key in changes)
            copy[key] = changes[key]
        return copy
    }

    function controllerCalls() {
        return orvoObject.callTexts().filter(function (call) { return call !== "getVersion()" })
    }

    function selectEntry(page, row) {
        var view = element(page, "maclistviewall")
        view.forceLayout()
        var entry = view.itemAtIndex(row)
        verify(entry, "list entry " + row + " exists")
        mouseClick(entry)
        tryCompare(element(page, "netPopup"), "opened", true)
    }

    function test_detailSignalFillsItsField_data() {
        return [
            {tag: "scanIPSignal", signal: "scanIPSignal", field: "textEditIP1", value: "10.9.8.7"},
            {tag: "scanNameSignal", signal: "scanNameSignal", field: "textEditName1", value: "CAM-Roof"},
            {tag: "scanMACSignal", signal: "scanMACSignal", field: "textEditMac1", value: "02:4E:56:06:AA:BB"},
            {tag: "scanMaskSignal", signal: "scanMaskSignal", field: "textEditMask1", value: "255.255.255.128"},
            {tag: "scanGatewaySignal", signal: "scanGatewaySignal", field: "textEditGateway1", value: "10.9.8.1"},
            {tag: "scanPrimDNSSignal", signal: "scanPrimDNSSignal", field: "textEditPrimDNS1", value: "10.9.8.2"},
            {tag: "scanSecDNSSignal", signal: "scanSecDNSSignal", field: "textEditSecDNS1", value: "10.9.8.3"},
            {tag: "scanModelNameSignal", signal: "scanModelNameSignal", field: "contentModelName", value: "(VID:, PID:)"}
        ]
    }

    function test_detailSignalFillsItsField(data) {
        var page = createPage()
        orvoObject[data.signal](data.value)
        compare(page[data.field], data.value)
        compare(controllerCalls(), [], "a detail signal sends nothing")
    }

    // The page's public properties reach the parts they name, inside its components, both ways.
    function test_aliasesReachTheirParts_data() {
        return [
            {tag: "textEditName1", alias: "textEditName1", part: "textEditName", property: "text", value: "CAM-Roof"},
            {tag: "textEditMac1", alias: "textEditMac1", part: "textEditMac", property: "text", value: "02:4E:56:06:AA:BB"},
            {tag: "textEditIP1", alias: "textEditIP1", part: "textEditIP", property: "text", value: "10.9.8.7"},
            {tag: "textEditMask1", alias: "textEditMask1", part: "textEditMask", property: "text", value: "255.255.0.0"},
            {tag: "textEditGateway1", alias: "textEditGateway1", part: "textEditGateway", property: "text", value: "10.9.8.1"},
            {tag: "textEditPrimDNS1", alias: "textEditPrimDNS1", part: "textEditPrimDNS", property: "text", value: "10.9.8.2"},
            {tag: "textEditSecDNS1", alias: "textEditSecDNS1", part: "textEditSecDNS", property: "text", value: "10.9.8.3"},
            {tag: "contentModelName", alias: "contentModelName", part: "contentModelName", property: "text", value: "M\n(VID:1, PID:2)"},
            {tag: "isStatic", alias: "isStatic", part: "checkStatic", property: "checked", value: true},
            {tag: "number", alias: "number", part: "textOrvoNumber", property: "text", value: "7"},
            {tag: "iambusy", alias: "iambusy", part: "iambusy", property: "visible", value: false},
            {tag: "busytimerRun", alias: "busytimerRun", part: "busytimer", property: "running", value: false}
        ]
    }

    function test_aliasesReachTheirParts(data) {
        var page = createPage()
        page[data.alias] = data.value
        compare(element(page, data.part)[data.property], data.value, "written through the alias")
        element(page, data.part)[data.property] = data.value === true ? false : (data.value === false ? true : "")
        compare(page[data.alias], element(page, data.part)[data.property], "read through the alias")
        compare(page.textEdit, element(page, "textEditIP"), "textEdit is the IP field")
        // Save's state is the checker's: read through the alias, never written.
        compare(page.buttonSave1, element(page, "buttonSave").enabled)
        compare(page.rectangle, element(page, "rectangleDetails"), "rectangle is the details panel")
    }

    // The details are made when a device is first selected; the values set on the page before
    // are the ones they show, and each side follows the other after that.
    function test_detailsAreMadeWhenFirstSelected() {
        var page = createTemporaryObject(pageComponent, testCase, {width: 1280, height: 690})
        verify(page, "the device page loads: " + pageComponent.errorString())
        compare(page.details, null, "a new page has no details")
        verify(!testSupport.find(page, "netPopup"))
        verify(!testSupport.find(page, "rectangleDetails"))
        page.textEditMask1 = "255.255.0.0"
        page.isStatic = true
        announce(fixedDevice)
        selectEntry(page, 0)
        verify(page.details !== null)
        compare(element(page, "textEditName").text, fixedDevice.name)
        compare(element(page, "textEditIP").text, fixedDevice.ip)
        compare(element(page, "textEditMask").text, fixedDevice.mask)
        compare(element(page, "checkStatic").checked, true)
        compare(page.textEdit, element(page, "textEditIP"))

        var field = element(page, "textEditGateway")
        field.forceActiveFocus()
        field.selectAll()
        testSupport.type(field, "10.1.2.1")
        compare(page.textEditGateway1, "10.1.2.1", "what is typed reaches the page")
        page.textEditGateway1 = "10.1.2.9"
        compare(field.text, "10.1.2.9", "the page's value reaches the field")
        mouseClick(element(page, "checkStatic"))
        compare(page.isStatic, false, "a click on the box reaches the page")
        page.rectangleWarningVisable = true
        compare(element(page, "rectangleWarning").visible, true)
        element(page, "netPopup").close()
    }

    function test_scanDHCPSignalSetsTheMode_data() {
        return [
            {tag: "DHCP", mode: "DHCP", isStatic: false},
            {tag: "STATIC", mode: "STATIC", isStatic: true},
            {tag: "dhcp in lower case counts as fixed", mode: "dhcp", isStatic: true}
        ]
    }

    function test_scanDHCPSignalSetsTheMode(data) {
        var page = createPage()
        orvoObject.scanDHCPSignal(data.mode)
        compare(page.isStatic, data.isStatic)
        var names = ["labelIP", "labelMask", "labelGateway", "labelPrimDNS", "labelSecDNS",
                     "textEditGateway", "textEditIP", "textEditMask", "textEditPrimDNS", "textEditSecDNS"]
        for (var i = 0; i < names.length; ++i)
            compare(element(page, names[i]).enabled, data.isStatic, names[i] + " enabled")
    }

    function test_setModelListAppendsOneEntryPerDevice() {
        var page = createPage()
        var panel = withChanges(fixedDevice, {name: "KPL500_Desk", mac: "02:4E:56:06:00:30",
                                              vid: "0927", pid: "5713", modelname: "KPL-500"})
        var devices = [fixedDevice, dhcpDevice, panel]
        for (var i = 0; i < devices.length; ++i)
            announce(devices[i])

        compare(page.nameModel.count, 3)
        var roles = ["name", "mac", "isdhcp", "ip", "mask", "gateway", "primdns", "secdns", "vid", "pid", "modelname"]
        for (i = 0; i < devices.length; ++i) {
            var entry = page.nameModel.get(i)
            for (var r = 0; r < roles.length; ++r)
                compare(entry[roles[r]], devices[i][roles[r]], "row " + i + " role " + roles[r])
        }
        // Each entry shows its values in aligned columns: host name, IP, MAC, mode, model.
        var view = element(page, "maclistviewall")
        view.forceLayout()
        var expected = [["CAM-Stage", "10.1.2.21", "02:4E:56:06:00:21", "Fixed", ""],
                        ["CAM-Hall", "10.1.2.22", "00:1A:2B:3C:4D:5E", "DHCP", ""],
                        ["KPL500_Desk", "10.1.2.21", "02:4E:56:06:00:30", "Fixed", "KPL-500"]]
        var cells = ["listcontentText", "cellIpText", "cellMac", "cellMode", "cellModel"]
        for (i = 0; i < expected.length; ++i) {
            for (var c = 0; c < cells.length; ++c) {
                var cell = testSupport.find(view.itemAtIndex(i), cells[c])
                compare(cell.text, expected[i][c], "row " + i + " " + cells[c])
                if (i > 0)
                    compare(cell.x, testSupport.find(view.itemAtIndex(0), cells[c]).x, "aligned column " + cells[c])
            }
        }
        compare(page.iambusy, false, "the first device hides the busy indicator")
        compare(controllerCalls(), [])
    }

    function test_deviceCountIsShown() {
        var page = createPage()
        compare(page.number, "")
        orvoObject.scanOrvoNumberSignal(3)
        compare(page.number, "3")
        orvoObject.scanOrvoNumberSignal(0)
        compare(page.number, "0")
    }

    function test_setModelNameShowsNameAndIds_data() {
        return [
            {tag: "named", modelname: "CMX410", expected: "CMX410\n(VID:0927, PID:0410)"},
            {tag: "empty name keeps the ids", modelname: "", expected: "\n(VID:0927, PID:0410)"}
        ]
    }

    function test_setModelNameShowsNameAndIds(data) {
        var page = createPage()
        orvoObject.setModelName(data.modelname, "0927", "0410")
        compare(page.contentModelName, data.expected)
    }

    function test_fakeListClickQueriesTheRow_data() {
        return [
            {tag: "entry without model name", device: fixedDevice, row: 0, expected: ""},
            {tag: "entry with model name",
             device: withChanges(fixedDevice, {vid: "0927", pid: "0410", modelname: "CMX410"}),
             row: 0, expected: "CMX410\n(VID:0927, PID:0410)"},
            {tag: "row beyond the list", device: fixedDevice, row: 4, expected: ""}
        ]
    }

    function test_fakeListClickQueriesTheRow(data) {
        var page = createPage()
        announce(data.device)
        page.contentModelName = "stale"
        orvoObject.fakeListClick(data.row)
        compare(controllerCalls(), ["getModel(" + data.row + ")", "getModelName(" + data.row + ")"])
        compare(page.contentModelName, data.expected)
        compare(page.detailsOpen, false, "the details panel stays closed")
    }

    // The first burst's click asks for row 0's model; the details of a device the user has
    // selected meanwhile keep that device's model text.
    function test_fakeListClickKeepsTheSelectedDevicesModel() {
        var page = createPage()
        announce(fixedDevice)
        announce(withChanges(dhcpDevice, {vid: "0927", pid: "0420", modelname: "CMX420"}))
        selectEntry(page, 1)
        compare(page.contentModelName, "CMX420\n(VID:0927, PID:0420)")
        orvoObject.clearCalls()
        orvoObject.fakeListClick(0)
        compare(controllerCalls(), ["getModel(0)", "getModelName(0)"])
        compare(page.contentModelName, "CMX420\n(VID:0927, PID:0420)")
        element(page, "netPopup").close()
    }

    function test_selectingAnEntryFillsTheDetails_data() {
        return [
            {tag: "fixed address", device: fixedDevice, isStatic: true, model: ""},
            {tag: "DHCP", device: dhcpDevice, isStatic: false, model: ""},
            {tag: "lower-case dhcp counts as fixed", device: withChanges(dhcpDevice, {isdhcp: "dhcp"}),
             isStatic: true, model: ""},
            {tag: "with model name",
             device: withChanges(fixedDevice, {vid: "0927", pid: "0410", modelname: "CMX410"}),
             isStatic: true, model: "CMX410\n(VID:0927, PID:0410)"}
        ]
    }

    function test_selectingAnEntryFillsTheDetails(data) {
        var page = createPage()
        announce(withChanges(fixedDevice, {name: "Other", mac: "02:4E:56:06:00:99", isdhcp: "DHCP"}))
        announce(data.device)
        page.rectangleWarningVisable = true
        orvoObject.clearCalls()

        selectEntry(page, 1)

        compare(page.listIndex, 1)
        compare(page.textEditName1, data.device.name)
        compare(page.textEditMac1, data.device.mac)
        compare(page.textEditIP1, data.device.ip)
        compare(page.textEditMask1, data.device.mask)
        compare(page.textEditGateway1, data.device.gateway)
        compare(page.textEditPrimDNS1, data.device.primdns)
        compare(page.textEditSecDNS1, data.device.secdns)
        compare(page.isStatic, data.isStatic)
        compare(page.contentModelName, data.model)
        compare(element(page, "textEditIP").enabled, data.isStatic)
        compare(element(page, "textEditSecDNS").enabled, data.isStatic)
        compare(page.rectangleWarningVisable, false)
        compare(page.iambusy, false)
        compare(controllerCalls(), ["getModel(1)", "getModelName(1)"])
    }

    function test_selectingShowsTheBusyIndicatorWhileItRuns() {
        var page = createPage()
        announce(fixedDevice)
        var busy = element(page, "iambusy")
        var spy = createTemporaryObject(signalSpyComponent, testCase, {target: busy, signalName: "visibleChanged"})
        selectEntry(page, 0)
        compare(spy.count, 2, "shown, then hidden at the end of the selection")
        compare(busy.visible, false)
    }

    Component {
        id: signalSpyComponent
        SignalSpy {}
    }

    function test_clrNameEmptiesTheListAndEnablesTheFields() {
        var page = createPage()
        announce(fixedDevice)
        announce(dhcpDevice)
        orvoObject.scanDHCPSignal("DHCP")
        page.rectangleWarningVisable = true

        page.clrName()

        compare(page.nameModel.count, 0)
        compare(page.rectangleWarningVisable, false)
        var fields = ["textEditName", "textEditMac", "textEditGateway", "textEditIP", "textEditMask",
                      "textEditPrimDNS", "textEditSecDNS", "checkStatic"]
        for (var i = 0; i < fields.length; ++i)
            compare(element(page, fields[i]).enabled, true, fields[i] + " enabled")
        compare(element(page, "labelIP").enabled, false, "the labels keep their state")
        compare(controllerCalls(), [])
    }

    function test_aClickOnThePageHidesTheMessage() {
        var page = createPage()
        page.rectangleWarningVisable = true
        mouseClick(page, 10, page.height - 10)
        compare(page.rectangleWarningVisable, false)
    }

    // Heights around the caption's 28 px limit (page height 800) and both sides of the
    // 80 px orientation threshold.
    function test_orientationAndBaseFontSize_data() {
        return [
            // A frame too narrow for the five columns (72 characters) draws the entries smaller,
            // all alike: one 44th of the list's width, never below 11 px.
            {tag: "881x800 landscape", width: 881, height: 800, landscape: true, font: 21, entryFont: 17},
            {tag: "880x800 portrait", width: 880, height: 800, landscape: false, font: 21, entryFont: 17},
            {tag: "1400x1000 font stays 21", width: 1400, height: 1000, landscape: true, font: 21, entryFont: 21},
            {tag: "1000x600 font 15.75", width: 1000, height: 600, landscape: true, font: 15.75, entryFont: 16},
            {tag: "600x1000 portrait", width: 600, height: 1000, landscape: false, font: 21, entryFont: 11},
            // A low page (1366x768 at 200 %): the caption keeps a readable 12 px.
            {tag: "683x300 caption stays readable", width: 683, height: 300, landscape: true, font: 12, entryFont: 12}
        ]
    }

    function test_orientationAndBaseFontSize(data) {
        var page = createPage(data.width, data.height)
        compare(page.orientLandscape, data.landscape)

        var background = element(page, "imageBackground")
        var image = data.landscape ? "images/panel.bmp" : "images/panelPortrait.bmp"
        verify(String(background.source).indexOf(image) === String(background.source).length - image.length,
               "background " + background.source)
        compare(background.status, Image.Ready, "the background image is embedded")

        var caption = element(page, "labelOrvo")
        fuzzyCompare(caption.height, Math.max(16, data.height * 0.035), 0.001)
        // A font's pixel size is a whole number: 15.75 px is rounded to 16 px.
        compare(caption.font.pixelSize, Math.round(data.font))
        compare(element(page, "textOrvoNumber").font.pixelSize, caption.font.pixelSize)

        var frame = element(page, "rectangleORVO")
        // On whole pixels: within half a pixel of its share of the page.
        compare(frame.y, Math.round(data.height * 0.1))
        compare(frame.width, Math.round(data.width * 0.9))
        compare(frame.height, Math.round(data.height * 0.85))
        compare(frame.x, Math.round((data.width - frame.width) / 2))
        verify(caption.mapToItem(page, 0, 0).y >= 0, "the caption lies inside the page")
        var indicator = element(page, "checkStatic").indicator
        fuzzyCompare(indicator.width, caption.height * (data.landscape ? 1 : 0.6), 0.001)

        announce(fixedDevice)
        var view = element(page, "maclistviewall")
        view.forceLayout()
        compare(testSupport.find(view.itemAtIndex(0), "listcontentText").font.pixelSize, data.entryFont)
        // A full address fits its field, also in a narrow details panel.
        var field = element(page, "textEditIP")
        page.textEditIP1 = "255.255.255.255"
        verify(field.contentWidth <= field.width - field.leftPadding - field.rightPadding,
               field.contentWidth + " in " + field.width)
        verify(field.font.pixelSize <= caption.font.pixelSize)
    }

    // Save follows the checker: with no device of the controller's table shown (the stand-in
    // lists none there) there is nothing to save, whatever the fields hold. Edits still raise
    // nameChanged for the host name only.
    function test_editsWithoutADeviceLeaveSaveDisabled_data() {
        return [
            {tag: "host name", field: "textEditName1", value: "CAM-New", raisesName: true},
            {tag: "IP", field: "textEditIP1", value: "10.0.0.1", raisesName: false},
            {tag: "mask", field: "textEditMask1", value: "255.0.0.0", raisesName: false},
            {tag: "secondary DNS", field: "textEditSecDNS1", value: "10.0.0.252", raisesName: false},
            {tag: "fixed-IP check box", field: "isStatic", value: true, raisesName: false}
        ]
    }

    function test_editsWithoutADeviceLeaveSaveDisabled(data) {
        var page = createPage()
        announce(fixedDevice)
        selectEntry(page, 0)
        page.nameChanged = false  // the selection itself assigned the name
        page[data.field] = data.value
        compare(page.buttonSave1, false)
        compare(element(page, "buttonSave").enabled, false)
        compare(page.nameChanged, data.raisesName)
    }

    function test_busyIndicatorLifecycle() {
        var page = createPage()
        compare(page.iambusy, true, "shown when the page is created")
        compare(page.busytimerRun, true, "the 5-second timer starts with the page")
        var timer = element(page, "busytimer")
        compare(timer.interval, 5000)
        compare(timer.repeat, false)

        timer.triggered()
        compare(page.iambusy, false, "the timer hides it")

        page.iambusy = true
        announce(fixedDevice)
        compare(page.iambusy, false, "the first device found hides it")

        page.iambusy = true
        orvoObject.scanOrvoNumberSignal(1)
        orvoObject.scanIPSignal("10.1.2.3")
        compare(page.iambusy, true, "other signals leave it shown")
    }

    function threeDevices() {
        return [withChanges(fixedDevice, {name: "Bravo", mac: "02:4E:56:06:00:01", ip: "10.1.2.100"}),
                withChanges(fixedDevice, {name: "alpha", mac: "02:4E:56:06:00:02", ip: "10.1.2.9"}),
                withChanges(dhcpDevice, {name: "Charlie", mac: "02:4E:56:06:00:03", ip: "10.1.2.20"})]
    }

    function shownValues(page, role) {
        var values = []
        for (var i = 0; i < page.nameModel.count; ++i)
            values.push(page.nameModel.get(i)[role])
        return values
    }

    // A header click sorts (addresses by value); selecting a moved entry still names its own
    // controller row in every call.
    function test_headerClickSortsAndCommandsKeepTheirRow() {
        var page = createPage()
        var devices = threeDevices()
        for (var i = 0; i < devices.length; ++i)
            announce(devices[i])
        var view = element(page, "maclistviewall")
        view.forceLayout()
        var header = testSupport.find(view.headerItem, "headerIp")
        verify(header, "the IP column has a header")
        mouseClick(header)
        compare(shownValues(page, "ip"), ["10.1.2.9", "10.1.2.20", "10.1.2.100"])
        compare(shownValues(page, "controllerRow"), [1, 2, 0])
        verify(header.text.indexOf("\u25B2") > 0, "ascending mark: " + header.text)
        mouseClick(header)
        compare(shownValues(page, "ip"), ["10.1.2.100", "10.1.2.20", "10.1.2.9"])
        verify(header.text.indexOf("\u25BC") > 0, "descending mark: " + header.text)
        mouseClick(testSupport.find(view.headerItem, "headerName"))
        compare(shownValues(page, "name"), ["alpha", "Bravo", "Charlie"])

        selectEntry(page, 0)
        compare(page.selectedRow, 1)
        compare(page.textEditName1, "alpha")
        compare(controllerCalls(), ["getModel(1)", "getModelName(1)"])
        element(page, "netPopup").close()
        deviceList.sortBy(-1)  // back to the order of arrival for the next test
    }

    function test_filterFieldShowsNOfM_data() {
        return [
            {tag: "no filter", text: "", names: ["Bravo", "alpha", "Charlie"], count: "3 of 3"},
            {tag: "mode", text: "dhcp", names: ["Charlie"], count: "1 of 3"},
            {tag: "fixed mode", text: "Fixed", names: ["Bravo", "alpha"], count: "2 of 3"},
            {tag: "part of an address", text: "2.10", names: ["Bravo"], count: "1 of 3"},
            {tag: "nothing", text: "zzz", names: [], count: "0 of 3"}
        ]
    }

    function test_filterFieldShowsNOfM(data) {
        var page = createPage()
        var devices = threeDevices()
        for (var i = 0; i < devices.length; ++i)
            announce(devices[i])
        var field = element(page, "textFilter")
        field.forceActiveFocus()
        testSupport.type(element(page, "textFilterInput"), data.text)
        compare(shownValues(page, "name"), data.names)
        compare(element(page, "textShownCount").text, data.count)
        field.text = ""
        compare(page.nameModel.count, 3)
    }

    // The list's scroll bar is made when its rows first overflow it, and stays.
    function test_scrollBarComesWithTheFirstOverflow() {
        var page = createPage()
        var devices = threeDevices()
        for (var i = 0; i < devices.length; ++i)
            announce(devices[i])
        var view = element(page, "maclistviewall")
        view.forceLayout()
        compare(testSupport.find(page, "listScrollBar"), null, "three rows fit: no scroll bar")
        for (i = 0; i < 40; ++i) {
            var suffix = (i < 10 ? "0" : "") + i
            announce(withChanges(fixedDevice, {name: "Cam-" + suffix, mac: "02:4E:56:06:01:" + suffix,
                                               ip: "10.1.3." + (i + 1)}))
        }
        view.forceLayout()
        var bar = testSupport.find(page, "listScrollBar")
        verify(bar, "forty-three rows overflow the list")
        tryCompare(bar, "visible", true)
        compare(bar.parent, view)
        compare(bar.size < 1, true, "it shows the part of the list in view")
        compare(bar.x + bar.width, view.width, "at the list's right edge")
        element(page, "textFilter").text = "Bravo"
        compare(testSupport.find(page, "listScrollBar"), bar, "kept when the rows fit again")
        element(page, "textFilter").text = ""
    }

    function test_sharedAddressIsMarkedAndExplained() {
        var page = createPage()
        var devices = threeDevices()
        devices[2].ip = devices[0].ip
        for (var i = 0; i < devices.length; ++i)
            announce(devices[i])
        var view = element(page, "maclistviewall")
        view.forceLayout()
        var marked = [true, false, true]
        for (i = 0; i < marked.length; ++i) {
            compare(testSupport.find(view.itemAtIndex(i), "conflictMark").visible, marked[i], "row " + i)
            compare(page.nameModel.get(i).conflict, marked[i])
        }
        compare(deviceList.conflictText(0), "10.1.2.100 is also used by Charlie (02:4E:56:06:00:03)")
        compare(deviceList.conflictText(1), "")
    }

    function test_searchEndsWithAnAnswer() {
        var page = createPage()
        var message = element(page, "textSearchOutcome")
        compare(message.visible, false, "no answer while the search runs")
        element(page, "busytimer").triggered()
        compare(message.visible, true)
        compare(message.text, "No devices found\nIs the right network card chosen? See Settings > Network > Network Card.")
        announce(fixedDevice)
        compare(message.text, "1 device answered")
        page.clrName()
        compare(message.visible, false, "a new search starts without an answer")
    }
}
