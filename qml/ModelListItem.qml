import QtQuick 2.7
import QtQuick.Controls 2.3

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
    // The controller row of the entry the user selected; -1 while none is.
    property int selectedRow: -1
    // The row whose values the details show: the selected one, else the first (the scan
    // signals fill the details with row 0).
    readonly property int shownRow: selectedRow >= 0 ? selectedRow : 0

    property alias textEdit: rectangleDetails.ipField
    readonly property QtObject nameModel: deviceList.model
    property alias isStatic: rectangleDetails.fixedAddress
    property alias number: labelOrvo.number
    property alias rectangle: rectangleDetails
    property alias textEditName1: rectangleDetails.nameText
    property alias textEditMac1: rectangleDetails.macText
    property alias textEditIP1: rectangleDetails.ipText
    property alias textEditGateway1: rectangleDetails.gatewayText
    property alias textEditMask1: rectangleDetails.maskText
    property alias textEditPrimDNS1: rectangleDetails.primDnsText
    property alias textEditSecDNS1: rectangleDetails.secDnsText
    property alias contentModelName: rectangleDetails.modelText
    property alias buttonSave1: rectangleDetails.saveEnabled
    property alias listIndex: rectangleORVO.currentIndex
    property alias rectangleWarningVisable: rectangleDetails.messageVisible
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
        if (!hasUnsavedEdits()) {
            netPopup.close()
            return
        }
        questionPopup.ask(qsTr("Discard the changes to %1?").arg(shownValues.name) + qmlTranslator.e_str,
                          function () { netPopup.close() },
                          qsTr("Discard changes") + qmlTranslator.e_str, qsTr("Keep editing") + qmlTranslator.e_str,
                          true)
    }

    // The busy indicator was shown for a configuration run and is hidden when it ends.
    property bool runShowsBusy: false

    // A configuration run asked for a new search while the details were open.
    property bool refreshAfterDetails: false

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
        var question = configurationRun.save(selectedRow, textEditName1, true, isStatic, textEditIP1,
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
        var row = selectedRow
        var question = deviceList.rebootQuestion(row)
        if (question === "") {
            configurationRun.reboot(row)  // the run says why nothing was sent
            rectangleWarningVisable = true
            return
        }
        questionPopup.ask(question + qmlTranslator.e_str, function () {
            configurationRun.reboot(row)
            rectangleWarningVisable = true
        }, qsTr("Reboot") + qmlTranslator.e_str, qsTr("Don't reboot") + qmlTranslator.e_str)
    }

    function restoreSelected() {
        if (configurationRun.running || batchConfiguration.running)
            return
        if (selectedRow < 0) {
            configurationRun.restoreDefaults(selectedRow)
            rectangleWarningVisable = true
            return
        }
        var row = selectedRow
        questionPopup.ask(configurationRun.defaultQuestion(row), function () {
            configurationRun.restoreDefaults(row)
            rectangleWarningVisable = true
        }, qsTr("Restore factory settings") + qmlTranslator.e_str, qsTr("Keep settings") + qmlTranslator.e_str, true)
    }

    // The list entry of a controller row; an entry without roles when it is not shown.
    function entryOfControllerRow(row) {
        var shown = deviceList.model.rowOfControllerRow(row)
        return shown < 0 ? {} : deviceList.model.get(shown)
    }

    function selectEntry(viewRow) {
        iambusy.visible = true
        rectangleWarningVisable = false
        listIndex = viewRow
        deviceList.select(viewRow)
        var entry = deviceList.model.get(viewRow)
        selectedRow = entry.controllerRow
        detailsCheck.row = selectedRow
        textEditName1 = entry.name
        textEditMac1 = entry.mac
        detailsPresenter.showEntry(entry)
        isStatic = !detailsPresenter.isDhcp
        textEditIP1 = entry.ip
        textEditMask1 = entry.mask
        textEditGateway1 = entry.gateway
        textEditPrimDNS1 = entry.primdns
        textEditSecDNS1 = entry.secdns
        orvoObject.getModel(selectedRow)
        orvoObject.getModelName(selectedRow)
        // The answers to the two queries update the text later (onSetModelName).
        contentModelName = detailsPresenter.entryModelText(entry)
        iambusy.visible = false
        shownValues = detailsValues()
        netPopup.open()
    }

    // A new page shows no device and lets every row be edited.
    Component.onCompleted: detailsPresenter.clear()

    Image {
        id: imageBackground
        objectName: "imageBackground"
        anchors.fill: parent
        source: rectangleMain.orientLandscape ? "images/panel.bmp" : "images/panelPortrait.bmp"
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

    MouseArea {
        anchors.fill: parent
        onClicked: rectangleWarningVisable = false
    }

    Flickable {
        anchors.fill: parent
        flickableDirection: Flickable.AutoFlickIfNeeded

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
            x: (rectangleMain.width - width) / 2
            // Close below the page's top, leaving the caption room above: the rows get the height.
            y: rectangleMain.height * 0.1
            width: rectangleMain.width * 0.9
            height: rectangleMain.height * 0.85
            list: deviceList
            presenter: detailsPresenter
            basePixelSize: labelOrvo.pixelSize
            onEntryClicked: rectangleMain.selectEntry(viewRow)
            onWebPageRequested: rectangleMain.urlOpener(address)
        }

        // Under the details panel, over the whole window: dims it and takes every press
        // outside the panel, as a modal pop-up would, but asks before edits are lost.
        Rectangle {
            objectName: "detailsShade"
            parent: Overlay.overlay
            anchors.fill: parent
            visible: netPopup.visible
            opacity: netPopup.opacity
            color: Qt.rgba(0, 0, 0, 0.5)

            MouseArea {
                anchors.fill: parent
                onPressed: rectangleMain.closeDetailsAsked()
            }
        }

        DetailsPopup {
            id: netPopup
            objectName: "netPopup"
            pageWidth: rectangleMain.width
            pageHeight: rectangleMain.height
            panelPixelSize: rectangleDetails.pixelSize
            neededHeight: rectangleDetails.neededHeight
            topY: rectangleORVO.y
            onOpened: rectangleDetails.focusFirstField()
            onClosed: {
                rectangleORVO.focusList()
                // No invalid mark outlives the panel.
                detailsCheck.clearMarks()
                if (rectangleMain.refreshAfterDetails) {
                    rectangleMain.refreshAfterDetails = false
                    rectangleMain.refreshList()
                }
            }

            contentItem: DetailsPanel {
                id: rectangleDetails
                objectName: "rectangleDetails"
                basePixelSize: labelOrvo.pixelSize
                pageHeight: rectangleMain.height
                boxSize: rectangleMain.orientLandscape ? labelOrvo.height : labelOrvo.height * 0.6
                invalidFields: detailsCheck.marked
                // Not while a batch sends: its device may be this one.
                canSave: detailsCheck.changed && !batchConfiguration.running
                commandsAvailable: !batchConfiguration.running
                nameCounter: detailsCheck.nameCounter + qmlTranslator.e_str
                nameTooLong: detailsCheck.nameLength > 15
                nameEditable: detailsPresenter.nameEditable
                addressEditable: detailsPresenter.addressEditable
                addressLabelsEnabled: detailsPresenter.addressLabelsEnabled
                // Read again at every switch of language (the run translates as it is read).
                message: configurationRun.message + qmlTranslator.e_str
                // A watch this run's start ended is named before the run's own return check,
                // so that the countdown stays at the end.
                returnMessage: [configurationRun.endedWatchMessage, configurationRun.returnMessage]
                               .filter(function (line) { return line !== "" }).join("\n") + qmlTranslator.e_str
                resultTone: configurationRun.resultTone
                secondsLeft: configurationRun.watching ? configurationRun.watchSecondsLeft : 0
                onNameEdited: rectangleMain.nameChanged = true
                onFixedAddressChanged: detailsPresenter.setFixedAddress(fixedAddress)
                onSaveRequested: rectangleMain.saveSelected(false)
                onDefaultRequested: rectangleMain.restoreSelected()
                onRebootRequested: rectangleMain.rebootSelected()
                onEscapePressed: rectangleMain.closeDetailsAsked()
            }
        }
    }

    Connections {
        target: configurationRun

        function onStateChanged() {
            // Refused or unanswered, the edits are not saved: Escape asks again.
            if (!configurationRun.running && rectangleMain.valuesBeforeSave !== null) {
                if (configurationRun.resultTone === "refused" || configurationRun.resultTone === "noAnswer")
                    rectangleMain.shownValues = rectangleMain.valuesBeforeSave
                rectangleMain.valuesBeforeSave = null
            }
            if (configurationRun.running) {
                rectangleMain.runShowsBusy = true
                iambusy.visible = true
            } else if (rectangleMain.runShowsBusy) {
                rectangleMain.runShowsBusy = false
                iambusy.visible = false
            }
        }
        // After the check the list is searched again, once the details (and the result
        // message in them) are closed.
        function onRefreshRequested() {
            if (netPopup.opened)
                rectangleMain.refreshAfterDetails = true
            else
                rectangleMain.refreshList()
        }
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
                if (rectangleMain.selectedRow >= 0)
                    detailsCheck.row = rectangleMain.selectedRow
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

    // The shown device announced new values (after a save, a reboot, a restore or a batch)
    // and nothing was edited: the fields show what it holds now.
    Connections {
        target: detailsCheck

        function onDeviceFollowed() {
            if (rectangleMain.selectedRow < 0)
                return
            var entry = rectangleMain.entryOfControllerRow(rectangleMain.selectedRow)
            if (entry.mac !== rectangleMain.textEditMac1)
                return
            rectangleMain.textEditName1 = entry.name
            detailsPresenter.showEntry(entry)
            rectangleMain.isStatic = !detailsPresenter.isDhcp
            rectangleMain.textEditIP1 = entry.ip
            rectangleMain.textEditMask1 = entry.mask
            rectangleMain.textEditGateway1 = entry.gateway
            rectangleMain.textEditPrimDNS1 = entry.primdns
            rectangleMain.textEditSecDNS1 = entry.secdns
            rectangleMain.shownValues = rectangleMain.detailsValues()
        }
    }

    // The checker follows what the fields hold.
    Binding { target: detailsCheck; property: "name"; value: rectangleMain.textEditName1 }
    Binding { target: detailsCheck; property: "fixedAddress"; value: rectangleMain.isStatic }
    Binding { target: detailsCheck; property: "ip"; value: rectangleMain.textEditIP1 }
    Binding { target: detailsCheck; property: "mask"; value: rectangleMain.textEditMask1 }
    Binding { target: detailsCheck; property: "gateway"; value: rectangleMain.textEditGateway1 }
    Binding { target: detailsCheck; property: "dns1"; value: rectangleMain.textEditPrimDNS1 }
    Binding { target: detailsCheck; property: "dns2"; value: rectangleMain.textEditSecDNS1 }

    // A question before a command that cannot be taken back; its other button sends nothing.
    QuestionPopup {
        id: questionPopup
        objectName: "questionPopup"
        pixelSize: labelOrvo.pixelSize
    }
}
