import QtQuick 2.7

// The device page: the devices found by the last discovery as a table (host name, IP and
// MAC address, mode, model) that sorts by a click on a column header and filters by a text,
// and, for the selected device, a modal details panel to edit its host name and addressing.
// The rows come from `deviceList` (C++), which follows the controller; each row carries its
// controller row, and every command is given that row (`selectedRow`), never the position
// on screen. What the details show beyond the values (mode, editable rows, model text) comes
// from `detailsPresenter` (C++); whether there is anything to save, the reasons, questions
// and marks from `detailsCheck` (C++, the checker orvoctl uses too). The page holds the
// flows; its parts are components.
Rectangle {
    id: rectangleMain
    color: Theme.page

    // Raised by every change of the host-name text; lowered once a save has sent the name.
    property bool nameChanged: false
    property bool orientLandscape: width > height + 80
    // The controller row of the entry the user selected; -1 while none is (or it has none:
    // a device beyond the controller's hundred rows).
    property int selectedRow: -1
    // The MAC of the entry the user selected: every command names the device by it.
    property string selectedMac: ""
    // The row whose values the details show: the selected one, else the first (the scan
    // signals fill the details with row 0); -1 for a selected device without a row.
    readonly property int shownRow: selectedRow >= 0 ? selectedRow : (selectedMac !== "" ? -1 : 0)

    // The details pop-up and panel (PageDetails), made when a device is first selected; null
    // until then. The page holds the values they show.
    readonly property Item details: detailsLoader.item
    readonly property Item textEdit: details ? details.panel.ipField : null
    readonly property QtObject nameModel: deviceList.model
    property bool isStatic: false
    onIsStaticChanged: detailsPresenter.setFixedAddress(isStatic)
    property alias number: labelOrvo.number
    readonly property Item rectangle: details ? details.panel : null
    property string textEditName1
    property string textEditMac1
    property string textEditIP1
    property string textEditGateway1
    property string textEditMask1
    property string textEditPrimDNS1
    property string textEditSecDNS1
    property string contentModelName
    readonly property bool buttonSave1: details !== null && details.panel.saveEnabled
    property alias listIndex: rectangleORVO.currentIndex
    // The details' result message is shown.
    property bool rectangleWarningVisable: false
    // What the details take from the page's caption and table.
    readonly property int captionPixelSize: labelOrvo.pixelSize
    readonly property real captionHeight: labelOrvo.height
    readonly property real tableTop: rectangleORVO.y
    property alias iambusy: iambusy.visible
    property alias busytimerRun: busytimer.running

    // Empties the list before a new discovery and re-enables the detail fields.
    function clrName() {
        deviceList.clear()
        forgetSelection()
    }

    // No entry selected, the result message hidden, every detail field editable again.
    function forgetSelection() {
        selectedRow = -1
        selectedMac = ""
        detailsCheck.row = -1
        rectangleWarningVisable = false
        detailsPresenter.unlockFields()
    }

    // Opens a device's web page; tests put a recorder here instead of the browser.
    property var urlOpener: function (address) { Qt.openUrlExternally(address) }

    // The values the details showed when they were opened or last saved: Escape asks before
    // closing the details on other values.
    property var shownValues: ({})
    // What they were before the save that runs: a save the device refuses leaves them so.
    property var valuesBeforeSave: null
    function detailsValues() {
        return {name: textEditName1, fixed: isStatic, ip: textEditIP1, mask: textEditMask1,
                gateway: textEditGateway1, dns1: textEditPrimDNS1, dns2: textEditSecDNS1}
    }
    function hasUnsavedEdits() {
        var now = detailsValues()
        for (var key in now) {
            if (now[key] !== shownValues[key])
                return true
        }
        return false
    }
    function closeDetailsAsked() {
        if (!details)
            return
        if (!hasUnsavedEdits()) {
            details.popup.close()
            return
        }
        questionPopup.ask(qsTr("Discard the changes to %1?").arg(shownValues.name) + qmlTranslator.e_str,
                          function () { details.popup.close() },
                          qsTr("Discard changes") + qmlTranslator.e_str, qsTr("Keep editing") + qmlTranslator.e_str,
                          true)
    }

    // The busy indicator was shown for a configuration run and is hidden when it ends.
    property bool runShowsBusy: false

    // A configuration run asked for a new search while the details were open.
    property bool refreshAfterDetails: false
    readonly property bool detailsOpen: details !== null && details.popup.opened

    // Makes the details the first time they are needed.
    function makeDetails() {
        if (!details)
            detailsLoader.setSource("PageDetails.qml", {page: rectangleMain})
        return details
    }
    function focusTable() {
        rectangleORVO.focusList()
    }

    // A search that keeps the list, as the tool bar's.
    function refreshList() {
        forgetSelection()
        deviceList.search()
    }

    // The checker decides what goes out: a name equal to the device's is not sent.
    function saveSelected(questionsAccepted) {
        // One run at a time: its message is on screen, or the batch's runs are in its table.
        if (configurationRun.running || batchConfiguration.running)
            return
        var question = configurationRun.saveDevice(selectedMac, textEditName1, true, isStatic, textEditIP1,
                                                   textEditMask1, textEditGateway1, textEditPrimDNS1,
                                                   textEditSecDNS1, questionsAccepted)
        if (question !== "") {
            questionPopup.ask(question, function () { saveSelected(true) },
                              qsTr("Save anyway") + qmlTranslator.e_str, qsTr("Keep editing") + qmlTranslator.e_str)
            return
        }
        if (configurationRun.running) {
            nameChanged = false  // the name is on its way
            valuesBeforeSave = shownValues
            shownValues = detailsValues()
        }
        if (configurationRun.invalidFields.length > 0)
            detailsCheck.markRefused()
        rectangleWarningVisable = true
    }

    // RESET alone, through the configuration run with its watch for the device's return;
    // asked first, naming the device.
    function rebootSelected() {
        if (configurationRun.running || batchConfiguration.running)
            return
        var mac = selectedMac
        var question = deviceList.rebootQuestionOf(mac)
        if (question === "") {
            configurationRun.rebootDevice(mac)  // the run says why nothing was sent
            rectangleWarningVisable = true
            return
        }
        questionPopup.ask(question + qmlTranslator.e_str, function () {
            configurationRun.rebootDevice(mac)
            rectangleWarningVisable = true
        }, qsTr("Reboot") + qmlTranslator.e_str, qsTr("Don't reboot") + qmlTranslator.e_str)
    }

    function restoreSelected() {
        if (configurationRun.running || batchConfiguration.running)
            return
        if (selectedMac === "") {
            configurationRun.restoreDefaultsOf(selectedMac)
            rectangleWarningVisable = true
            return
        }
        var mac = selectedMac
        questionPopup.ask(configurationRun.defaultQuestionOf(mac), function () {
            configurationRun.restoreDefaultsOf(mac)
            rectangleWarningVisable = true
        }, qsTr("Restore factory settings") + qmlTranslator.e_str, qsTr("Keep settings") + qmlTranslator.e_str, true)
    }

    // The list entry of a controller row; an entry without roles when it is not shown.
    function entryOfControllerRow(row) {
        var shown = deviceList.model.rowOfControllerRow(row)
        return shown < 0 ? {} : deviceList.model.get(shown)
    }
    function entryOfMac(mac) {
        var shown = deviceList.model.rowOfMac(mac)
        return shown < 0 ? {} : deviceList.model.get(shown)
    }

    function selectEntry(viewRow) {
        iambusy.visible = true
        rectangleWarningVisable = false
        listIndex = viewRow
        deviceList.select(viewRow)
        var entry = deviceList.model.get(viewRow)
        selectedRow = entry.controllerRow
        selectedMac = entry.mac
        detailsCheck.mac = selectedMac
        textEditName1 = entry.name
        textEditMac1 = entry.mac
        detailsPresenter.showEntry(entry)
        isStatic = !detailsPresenter.isDhcp
        textEditIP1 = entry.ip
        textEditMask1 = entry.mask
        textEditGateway1 = entry.gateway
        textEditPrimDNS1 = entry.primdns
        textEditSecDNS1 = entry.secdns
        // Asked again without holding the window; the answers update the text later.
        deviceList.askModelOf(selectedMac)
        contentModelName = detailsPresenter.entryModelText(entry)
        iambusy.visible = false
        shownValues = detailsValues()
        makeDetails().popup.open()
    }

    // A new page shows no device and lets every row be edited.
    Component.onCompleted: detailsPresenter.clear()

    Image {
        id: imageBackground
        objectName: "imageBackground"
        anchors.fill: parent
        // Chosen once the page has its size: an empty page counts as portrait, and decoding
        // that picture first would cost the start a second picture nobody sees. The
        // orientation is read from the size itself: orientLandscape may not have followed
        // a change of size yet when this is evaluated.
        source: rectangleMain.width <= 0 || rectangleMain.height <= 0 ? ""
              : rectangleMain.width > rectangleMain.height + 80 ? "images/panel.bmp" : "images/panelPortrait.bmp"
    }

    PageBusy {
        id: iambusy
        objectName: "iambusy"
        anchors.centerIn: parent
        z: 1
        scale: 1
    }

    Timer {
        id: busytimer
        objectName: "busytimer"
        interval: 5000
        running: true
        repeat: false
        onTriggered: {
            iambusy.visible = false
            // The search has had its time: the page now says how it went.
            deviceList.endSearch()
        }
    }

    Flickable {
        anchors.fill: parent
        flickableDirection: Flickable.AutoFlickIfNeeded

        // A click on the page's background hides the result message. Inside the Flickable,
        // which would otherwise take the press for a flick that never comes.
        MouseArea {
            width: rectangleMain.width
            height: rectangleMain.height
            onClicked: rectangleWarningVisable = false
        }

        // The caption at the frame's left, where the details panel (at the page's right)
        // does not reach it: the count, and how many are selected for a batch.
        PageCaption {
            id: labelOrvo
            anchors.left: rectangleORVO.left
            anchors.leftMargin: 10
            anchors.bottom: rectangleORVO.top
            anchors.bottomMargin: 4
            width: rectangleORVO.width
            // Never below 16 px: at 200 % on a laptop the caption read at 9 px.
            height: Math.max(16, rectangleMain.height * 0.035)
            selectionCount: deviceList.selectionCount
            selectionText: deviceList.selectionText
        }

        DeviceTable {
            id: rectangleORVO
            objectName: "rectangleORVO"
            // Centred on the page.
            x: Math.round((rectangleMain.width - width) / 2)
            // Close below the page's top, leaving the caption room above: the rows get the height.
            // On whole pixels: scrolled rows would show a pixel above the header that stays
            // over them where the frame's edge fell between two pixels.
            y: Math.round(rectangleMain.height * 0.1)
            width: Math.round(rectangleMain.width * 0.9)
            height: Math.round(rectangleMain.height * 0.85)
            list: deviceList
            presenter: detailsPresenter
            basePixelSize: labelOrvo.pixelSize
            onEntryClicked: rectangleMain.selectEntry(viewRow)
            onWebPageRequested: rectangleMain.urlOpener(address)
        }
    }

    Loader {
        id: detailsLoader
        anchors.fill: parent
    }

    Connections {
        id: cppConnection
        target: orvoObject
        ignoreUnknownSignals: true

        function onScanIPSignal(data) {
            rectangleMain.textEditIP1 = data
        }
        function onScanNameSignal(data) {
            rectangleMain.textEditName1 = data
        }
        function onScanMACSignal(data) {
            rectangleMain.textEditMac1 = data
        }
        function onScanMaskSignal(data) {
            rectangleMain.textEditMask1 = data
        }
        function onScanGatewaySignal(data) {
            rectangleMain.textEditGateway1 = data
        }
        function onScanPrimDNSSignal(data) {
            rectangleMain.textEditPrimDNS1 = data
        }
        function onScanSecDNSSignal(data) {
            rectangleMain.textEditSecDNS1 = data
        }
        function onScanModelNameSignal(data) {
            rectangleMain.contentModelName = data
        }
        function onScanDHCPSignal(data) {
            detailsPresenter.showReportedMode(data)
            rectangleMain.isStatic = !detailsPresenter.isDhcp
        }
        // The entry itself comes through deviceList; the first one ends the wait.
        function onSetModelList(name, mac, isdhcp, ip, mask, gateway, primdns, secdns, vid, pid, modelname) {
            iambusy.visible = false
        }
        // Every listed device is asked for its model: only the shown device's answer
        // changes the details.
        function onSetModelName(modelname, vid, pid) {
            if (deviceList.answerConcerns(rectangleMain.shownRow)) {
                rectangleMain.contentModelName = detailsPresenter.formatModelText(modelname, vid, pid)
                // The ids decide a panel's name prefix: the checker reads the device again.
                if (rectangleMain.selectedMac !== "")
                    detailsCheck.mac = rectangleMain.selectedMac
            }
        }
        function onFakeListClick(index) {
            orvoObject.getModel(index)
            orvoObject.getModelName(index)
            // The details of a device the user has already selected stay its own.
            if (rectangleMain.selectedRow < 0 || rectangleMain.selectedRow === index)
                rectangleMain.contentModelName = detailsPresenter.entryModelText(rectangleMain.entryOfControllerRow(index))
        }
        function onScanOrvoNumberSignal(camaraindex) {
            labelOrvo.number = camaraindex
        }
    }




    PageFollowers {}

    // A question before a command that cannot be taken back; its other button sends nothing.
    LazyPopup {
        id: questionPopup
        popupName: "questionPopup"
        source: "QuestionPopup.qml"
        onLoaded: item.pixelSize = Qt.binding(function () { return labelOrvo.pixelSize })
    }
}
