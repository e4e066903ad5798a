import QtQuick 2.7
import QtQuick.Controls 2.1

// The device page: the devices found by the last discovery as a table (host name, IP and
// MAC address, mode, model) that sorts by a click on a column header and filters by a text,
// and, for the selected device, a modal details panel to edit its host name and addressing.
// The rows come from `deviceList` (C++), which follows the controller; each row carries its
// controller row, and every command is given that row (`selectedRow`), never the position
// on screen.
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

    property alias textEdit: textEditIP
    readonly property QtObject nameModel: deviceList.model
    property alias isStatic: checkStatic.checked
    property alias number: textOrvoNumber.text
    property alias rectangle: rectangleDetails
    property alias textEditName1: textEditName.text
    property alias textEditMac1: textEditMac.text
    property alias textEditIP1: textEditIP.text
    property alias textEditGateway1: textEditGateway.text
    property alias textEditMask1: textEditMask.text
    property alias textEditPrimDNS1: textEditPrimDNS.text
    property alias textEditSecDNS1: textEditSecDNS.text
    property alias contentModelName: contentModelName.text
    property alias buttonSave1: buttonSave.enabled
    property alias listIndex: rectangleORVO.currentIndex
    property alias rectangleWarningVisable: rectangleWarning.visible
    property alias iambusy: iambusy.visible
    property alias busytimerRun: busytimer.running

    // Empties the list before a new discovery and re-enables the detail fields.
    function clrName() {
        deviceList.clear()
        selectedRow = -1
        rectangleWarning.visible = false
        textEditName.enabled = true
        textEditMac.enabled = true
        textEditGateway.enabled = true
        textEditIP.enabled = true
        textEditMask.enabled = true
        textEditPrimDNS.enabled = true
        textEditSecDNS.enabled = true
        checkStatic.enabled = true
    }

    // The busy indicator was shown for a configuration run and is hidden when it ends.
    property bool runShowsBusy: false

    // A configuration run asked for a new search while the details were open.
    property bool refreshAfterDetails: false

    function refreshList() {
        orvoObject.scanSlot("clear")
        clrName()
        orvoObject.scanSlot("scan")
    }

    // True while the field with this key ("name", "ip", "mask", ...) stopped the last save.
    function isInvalid(key) {
        return configurationRun.invalidFields.indexOf(key) !== -1
    }

    function saveSelected(addressInUseAccepted) {
        if (configurationRun.running)
            return  // one run at a time; its message is on screen
        var question = configurationRun.save(selectedRow, textEditName.text, nameChanged, isStatic, textEditIP.text,
                                             textEditMask.text, textEditGateway.text, textEditPrimDNS.text,
                                             textEditSecDNS.text, addressInUseAccepted)
        if (question !== "") {
            questionPopup.ask(question, function () { saveSelected(true) })
            return
        }
        if (configurationRun.running)
            nameChanged = false  // the name is on its way
        rectangleWarning.visible = true
    }

    function restoreSelected() {
        if (configurationRun.running)
            return
        if (selectedRow < 0) {
            configurationRun.restoreDefaults(selectedRow)
            rectangleWarning.visible = true
            return
        }
        var row = selectedRow
        questionPopup.ask(configurationRun.defaultQuestion(row), function () {
            configurationRun.restoreDefaults(row)
            rectangleWarning.visible = true
        })
    }

    // Two lines, name then ids; nothing at all while the device has not told its model.
    function entryModelText(entry) {
        if (entry === undefined || entry === null || entry.modelname === undefined || entry.modelname === "")
            return ""
        return entry.modelname + "\n(VID:" + entry.vid + ", PID:" + entry.pid + ")"
    }

    // The list entry of a controller row, or nothing when it is not shown.
    function entryOfControllerRow(row) {
        var shown = deviceList.model.rowOfControllerRow(row)
        return shown < 0 ? null : deviceList.model.get(shown)
    }

    function selectEntry(viewRow) {
        iambusy.visible = true
        rectangleWarning.visible = false
        listIndex = viewRow
        var entry = deviceList.model.get(viewRow)
        rectangleMain.selectedRow = entry.controllerRow
        var row = rectangleMain.selectedRow
        textEditName.text = entry.name
        textEditMac.text = entry.mac
        if (entry.isdhcp === "DHCP") {
            rectangleMain.isStatic = false
            checkStatic.checked = false
            textEditGateway.enabled = false
            textEditIP.enabled = false
            textEditMask.enabled = false
            textEditPrimDNS.enabled = false
            textEditSecDNS.enabled = false
        } else {
            rectangleMain.isStatic = true
            checkStatic.checked = true
        }
        textEditIP.text = entry.ip
        textEditMask.text = entry.mask
        textEditGateway.text = entry.gateway
        textEditPrimDNS.text = entry.primdns
        textEditSecDNS.text = entry.secdns
        orvoObject.getModel(row)
        orvoObject.getModelName(row)
        // The answers to the two queries update the text later (onSetModelName).
        contentModelName.text = rectangleMain.entryModelText(entry)
        iambusy.visible = false
        netPopup.open()
    }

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
        onClicked: rectangleWarning.visible = false
    }

    Flickable {
        id: flickHori
        anchors.fill: parent
        flickableDirection: Flickable.AutoFlickIfNeeded

        Label {
            id: labelOrvo
            objectName: "labelOrvo"
            anchors.right: rectangleORVO.horizontalCenter
            anchors.rightMargin: 6
            anchors.bottom: rectangleORVO.top
            anchors.bottomMargin: 4
            width: rectangleORVO.width * 0.5
            height: rectangleMain.height * 0.035
            horizontalAlignment: Text.AlignRight
            color: Theme.page
            text: qsTr("Number of Devices:") + qmlTranslator.e_str
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 6
            font.family: Theme.fontFamily
            // The base font size of the page: every other text follows it.
            font.pixelSize: (height <= 28) ? height * 0.75 : 21
        }

        Text {
            id: textOrvoNumber
            objectName: "textOrvoNumber"
            anchors.top: labelOrvo.top
            anchors.left: rectangleORVO.horizontalCenter
            anchors.leftMargin: 10
            width: labelOrvo.width * 0.5
            height: labelOrvo.height
            color: Theme.page
            text: ""
            font.family: Theme.fontFamily
            font.pixelSize: labelOrvo.font.pixelSize
        }

        DeviceTable {
            id: rectangleORVO
            objectName: "rectangleORVO"
            x: rectangleMain.width * 0.04
            y: rectangleMain.orientLandscape ? rectangleMain.height * 0.18 : rectangleMain.height * 0.15
            width: rectangleMain.width * 0.9
            height: rectangleMain.height * 0.75
            list: deviceList
            presenter: detailsPresenter
            selectedRow: rectangleMain.selectedRow
            basePixelSize: labelOrvo.font.pixelSize
            onEntryClicked: rectangleMain.selectEntry(viewRow)
        }

        Popup {
            id: netPopup
            objectName: "netPopup"
            // At the right of the page, as wide as its rows need and never wider than the page,
            // as high as its content (rows, buttons and a four-line message) at the panel's font.
            width: Math.min(rectangleMain.width - 16,
                            Math.max(rectangleMain.width * 0.5, 22 * rectangleDetails.pixelSize + 60))
            height: rectangleDetails.neededHeight
            x: Math.max(8, rectangleMain.width - width - rectangleMain.width * 0.02)
            y: Math.max(8, Math.min(rectangleMain.height * 0.15, rectangleMain.height - height - 8))
            modal: true
            focus: true
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            font.family: Theme.fontFamily
            opacity: 0
            onClosed: {
                if (rectangleMain.refreshAfterDetails) {
                    rectangleMain.refreshAfterDetails = false
                    rectangleMain.refreshList()
                }
            }
            // The details panel draws its own frame and fills the pop-up.
            padding: 0

            enter: Transition {
                NumberAnimation {
                    property: "opacity"
                    from: 0
                    to: 1
                }
            }

            contentItem: PanelFrame {
                id: rectangleDetails
                objectName: "rectangleDetails"

                // The panel's metrics, all from one font size: the page's, or smaller when
                // the page is too low for the rows, the buttons and a four-line message.
                readonly property int margin: 12
                readonly property real heightInFontUnits: 27.4
                readonly property int pixelSize: Math.max(9, Math.min(labelOrvo.font.pixelSize,
                        Math.floor((rectangleMain.height - 16 - 2 * margin - 12) / heightInFontUnits)))
                readonly property int rowHeight: Math.round(pixelSize * 1.8)
                readonly property int modelRowHeight: Math.round(pixelSize * 2.6)
                readonly property int buttonHeight: Math.round(pixelSize * 2)
                readonly property int messagePixelSize: Math.max(8, Math.round(pixelSize * 0.9))
                readonly property int messageHeight: Math.ceil(messageMetrics.height * 4 + 12)
                readonly property int spacing: Math.round(pixelSize * 0.35)
                readonly property real neededHeight: 2 * margin + 8 * rowHeight + modelRowHeight + buttonHeight
                                                     + messageHeight + 11 * spacing
                readonly property real contentWidth: width - 2 * margin
                readonly property real labelWidth: Math.min(pixelSize * 8.4, contentWidth * 0.45)
                readonly property real fieldWidth: contentWidth - labelWidth - 12
                // A full address (fifteen characters) always fits its field.
                readonly property int fieldPixelSize: Math.min(pixelSize,
                        Math.floor(pixelSize * (fieldWidth - textEditIP.leftPadding - textEditIP.rightPadding - 2)
                                   / Math.max(1, fieldMetrics.advanceWidth("255.255.255.255"))))

                FontMetrics {
                    id: fieldMetrics
                    font.family: Theme.fontFamily
                    font.pixelSize: rectangleDetails.pixelSize
                }

                FontMetrics {
                    id: messageMetrics
                    font.family: Theme.fontFamily
                    font.pixelSize: rectangleDetails.messagePixelSize
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: rectangleWarning.visible = false
                }

                // Four dotted octets 0 to 255; leading zeros allowed up to three digits.
                RegExpValidator {
                    id: addressValidator
                    regExp: /^(([01]?[0-9]?[0-9]|2([0-4][0-9]|5[0-5]))\.){3}([01]?[0-9]?[0-9]|2([0-4][0-9]|5[0-5]))$/
                }

                Column {
                    id: detailsColumn
                    objectName: "detailsColumn"
                    x: rectangleDetails.margin
                    y: rectangleDetails.margin
                    width: rectangleDetails.contentWidth
                    spacing: rectangleDetails.spacing

                    LabelledField {
                        id: rowName
                        objectName: "rowName"
                        width: parent.width
                        height: rectangleDetails.rowHeight
                        labelWidth: rectangleDetails.labelWidth
                        pixelSize: rectangleDetails.pixelSize
                        fieldPixelSize: rectangleDetails.fieldPixelSize
                        label: labelName
                        field: textEditName
                        validator: RegExpValidator {
                            regExp: /[0-9A-Za-z_!"#$%&'()*+,-.//:;<=>?@ ]+/
                        }

                        Label {
                            id: labelName
                            objectName: "labelName"
                            text: qsTr("Host Name") + qmlTranslator.e_str
                        }

                        TextField {
                            id: textEditName
                            objectName: "textEditName"
                            // Marked while this field stopped the last save.
                            Rectangle {
                                anchors.fill: parent
                                color: "transparent"
                                border.color: "#E02020"
                                border.width: 3
                                visible: rectangleMain.isInvalid("name")
                                z: 1
                            }
                            selectByMouse: true
                            // At most fifteen characters, none required.
                            inputMask: "xxxxxxxxxxxxxxx"
                            onTextChanged: {
                                rectangleMain.nameChanged = true
                                buttonSave.enabled = true
                            }

                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.IBeamCursor
                                acceptedButtons: Qt.NoButton
                            }
                        }
                    }

                    LabelledField {
                        id: rowModelName
                        objectName: "rowModelName"
                        width: parent.width
                        height: rectangleDetails.modelRowHeight
                        labelWidth: rectangleDetails.labelWidth
                        pixelSize: rectangleDetails.pixelSize
                        label: labelModelName
                        field: contentModelName

                        Label {
                            id: labelModelName
                            objectName: "labelModelName"
                            text: qsTr("Model Name") + qmlTranslator.e_str
                        }

                        Label {
                            id: contentModelName
                            objectName: "contentModelName"
                            verticalAlignment: Text.AlignVCenter
                            fontSizeMode: Text.Fit
                            minimumPixelSize: 6
                        }
                    }

                    LabelledField {
                        id: rowMac
                        objectName: "rowMac"
                        width: parent.width
                        height: rectangleDetails.rowHeight
                        labelWidth: rectangleDetails.labelWidth
                        pixelSize: rectangleDetails.pixelSize
                        label: labelMac
                        field: textEditMac

                        Label {
                            id: labelMac
                            objectName: "labelMac"
                            text: qsTr("MAC address") + qmlTranslator.e_str
                        }

                        Label {
                            id: textEditMac
                            objectName: "textEditMac"
                            verticalAlignment: Text.AlignVCenter
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 6
                            text: ""
                        }
                    }

                    LabelledField {
                        id: rowIP
                        objectName: "rowIP"
                        width: parent.width
                        height: rectangleDetails.rowHeight
                        labelWidth: rectangleDetails.labelWidth
                        pixelSize: rectangleDetails.pixelSize
                        fieldPixelSize: rectangleDetails.fieldPixelSize
                        label: labelIP
                        field: textEditIP
                        validator: addressValidator
                        addressField: true
                        fixedAddress: rectangleMain.isStatic

                        Label {
                            id: labelIP
                            objectName: "labelIP"
                            text: qsTr("IP address") + qmlTranslator.e_str
                        }

                        TextField {
                            id: textEditIP
                            objectName: "textEditIP"
                            // Marked while this field stopped the last save.
                            Rectangle {
                                anchors.fill: parent
                                color: "transparent"
                                border.color: "#E02020"
                                border.width: 3
                                visible: rectangleMain.isInvalid("ip")
                                z: 1
                            }
                            selectByMouse: true
                            onTextChanged: buttonSave.enabled = true
                        }
                    }

                    CheckBox {
                        id: checkStatic
                        objectName: "checkStatic"
                        x: rectangleDetails.labelWidth * 0.25
                        width: parent.width - x
                        height: rectangleDetails.rowHeight
                        checked: false
                        font.family: Theme.fontFamily
                        font.pixelSize: rectangleDetails.pixelSize

                        indicator: Rectangle {
                            implicitWidth: Math.min(rectangleDetails.rowHeight,
                                                    rectangleMain.orientLandscape ? labelOrvo.height : labelOrvo.height * 0.6)
                            implicitHeight: width
                            anchors.verticalCenter: parent.verticalCenter
                            radius: 3
                            border.color: checkStatic.down ? Theme.page : "#0C2036"

                            Rectangle {
                                anchors.fill: parent
                                anchors.margins: Math.max(2, Math.min(6, parent.width / 5))
                                radius: 2
                                color: checkStatic.down ? Theme.page : "#0C2036"
                                visible: checkStatic.checked
                            }
                        }

                        contentItem: Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Using Fixed IP Mode") + qmlTranslator.e_str
                            color: "#222222"
                            leftPadding: checkStatic.indicator.width + checkStatic.spacing
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            font.family: Theme.fontFamily
                            font.pixelSize: rectangleDetails.pixelSize
                        }

                        onCheckedChanged: {
                            buttonSave.enabled = true
                            if (!rectangleMain.isStatic) {
                                labelIP.enabled = false
                                labelMask.enabled = false
                                labelGateway.enabled = false
                                labelPrimDNS.enabled = false
                                labelSecDNS.enabled = false
                                textEditGateway.enabled = false
                                textEditIP.enabled = false
                                textEditMask.enabled = false
                                textEditPrimDNS.enabled = false
                                textEditSecDNS.enabled = false
                            } else {
                                labelMask.enabled = true
                                labelIP.enabled = true
                                labelGateway.enabled = true
                                labelPrimDNS.enabled = true
                                labelSecDNS.enabled = true
                                textEditGateway.enabled = true
                                textEditIP.enabled = true
                                textEditMask.enabled = true
                                textEditPrimDNS.enabled = true
                                textEditSecDNS.enabled = true
                            }
                        }
                    }

                    LabelledField {
                        id: rowMask
                        objectName: "rowMask"
                        width: parent.width
                        height: rectangleDetails.rowHeight
                        labelWidth: rectangleDetails.labelWidth
                        pixelSize: rectangleDetails.pixelSize
                        fieldPixelSize: rectangleDetails.fieldPixelSize
                        label: labelMask
                        field: textEditMask
                        validator: addressValidator
                        addressField: true
                        fixedAddress: rectangleMain.isStatic

                        Label {
                            id: labelMask
                            objectName: "labelMask"
                            text: qsTr("Mask") + qmlTranslator.e_str
                        }

                        TextField {
                            id: textEditMask
                            objectName: "textEditMask"
                            // Marked while this field stopped the last save.
                            Rectangle {
                                anchors.fill: parent
                                color: "transparent"
                                border.color: "#E02020"
                                border.width: 3
                                visible: rectangleMain.isInvalid("mask")
                                z: 1
                            }
                            selectByMouse: true
                            onTextChanged: buttonSave.enabled = true
                        }
                    }

                    LabelledField {
                        id: rowGateway
                        objectName: "rowGateway"
                        width: parent.width
                        height: rectangleDetails.rowHeight
                        labelWidth: rectangleDetails.labelWidth
                        pixelSize: rectangleDetails.pixelSize
                        fieldPixelSize: rectangleDetails.fieldPixelSize
                        label: labelGateway
                        field: textEditGateway
                        validator: addressValidator
                        addressField: true
                        fixedAddress: rectangleMain.isStatic

                        Label {
                            id: labelGateway
                            objectName: "labelGateway"
                            text: qsTr("Gateway") + qmlTranslator.e_str
                        }

                        TextField {
                            id: textEditGateway
                            objectName: "textEditGateway"
                            // Marked while this field stopped the last save.
                            Rectangle {
                                anchors.fill: parent
                                color: "transparent"
                                border.color: "#E02020"
                                border.width: 3
                                visible: rectangleMain.isInvalid("gateway")
                                z: 1
                            }
                            selectByMouse: true
                            onTextChanged: buttonSave.enabled = true
                        }
                    }

                    LabelledField {
                        id: rowPrimDNS
                        objectName: "rowPrimDNS"
                        width: parent.width
                        height: rectangleDetails.rowHeight
                        labelWidth: rectangleDetails.labelWidth
                        pixelSize: rectangleDetails.pixelSize
                        fieldPixelSize: rectangleDetails.fieldPixelSize
                        label: labelPrimDNS
                        field: textEditPrimDNS
                        validator: addressValidator
                        addressField: true
                        fixedAddress: rectangleMain.isStatic

                        Label {
                            id: labelPrimDNS
                            objectName: "labelPrimDNS"
                            text: qsTr("Primary DNS") + qmlTranslator.e_str
                        }

                        TextField {
                            id: textEditPrimDNS
                            objectName: "textEditPrimDNS"
                            // Marked while this field stopped the last save.
                            Rectangle {
                                anchors.fill: parent
                                color: "transparent"
                                border.color: "#E02020"
                                border.width: 3
                                visible: rectangleMain.isInvalid("dns1")
                                z: 1
                            }
                            selectByMouse: true
                            onTextChanged: buttonSave.enabled = true
                        }
                    }

                    LabelledField {
                        id: rowSecDNS
                        objectName: "rowSecDNS"
                        width: parent.width
                        height: rectangleDetails.rowHeight
                        labelWidth: rectangleDetails.labelWidth
                        pixelSize: rectangleDetails.pixelSize
                        fieldPixelSize: rectangleDetails.fieldPixelSize
                        label: labelSecDNS
                        field: textEditSecDNS
                        addressField: true
                        fixedAddress: rectangleMain.isStatic
                        // No leading zeros, and never a last octet of 0.
                        validator: RegExpValidator {
                            regExp: /^(([0-9]|[1-9][0-9]|1[0-9]{2}|2[0-4][0-9]|25[0-5])\.){3}([1-9]|[1-9][0-9]|1[0-9]{2}|2[0-4][0-9]|25[0-5])$/
                        }

                        Label {
                            id: labelSecDNS
                            objectName: "labelSecDNS"
                            text: qsTr("Secondary DNS") + qmlTranslator.e_str
                        }

                        TextField {
                            id: textEditSecDNS
                            objectName: "textEditSecDNS"
                            // Marked while this field stopped the last save.
                            Rectangle {
                                anchors.fill: parent
                                color: "transparent"
                                border.color: "#E02020"
                                border.width: 3
                                visible: rectangleMain.isInvalid("dns2")
                                z: 1
                            }
                            selectByMouse: true
                            onTextChanged: buttonSave.enabled = true
                        }
                    }

                    // Default and Save, right-aligned under the fields.
                    Item {
                        id: rowButtons
                        objectName: "rowButtons"
                        width: parent.width
                        height: rectangleDetails.buttonHeight

                        PanelButton {
                            id: buttonSave
                            objectName: "buttonSave"
                            anchors.right: parent.right
                            anchors.top: parent.top
                            width: rectangleDetails.fieldWidth * 0.55
                            height: parent.height
                            enabled: false
                            caption: qsTr("Save") + qmlTranslator.e_str
                            captionObjectName: "textsave"
                            pixelSize: rectangleDetails.pixelSize
                            // A click: releasing the pointer outside the held button runs nothing.
                            onClicked: rectangleMain.saveSelected(false)
                        }

                        PanelButton {
                            id: buttonDefault
                            objectName: "buttonDefault"
                            anchors.right: buttonSave.left
                            anchors.rightMargin: 10
                            anchors.top: buttonSave.top
                            width: rectangleDetails.fieldWidth * 0.4
                            height: buttonSave.height
                            caption: qsTr("Default") + qmlTranslator.e_str
                            captionObjectName: "textDefault"
                            pixelSize: rectangleDetails.pixelSize
                            topColor: Theme.dangerLight
                            bottomColor: Theme.danger
                            onClicked: rectangleMain.restoreSelected()
                        }
                    }

                    // The result message: up to four lines, wrapped, always within the panel.
                    Rectangle {
                        id: rectangleWarning
                        objectName: "rectangleWarning"
                        width: parent.width
                        height: rectangleDetails.messageHeight
                        color: "#0E2A45"
                        radius: 3
                        visible: false

                        Text {
                            id: textReboot
                            objectName: "textReboot"
                            anchors.fill: parent
                            anchors.margins: 6
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            wrapMode: Text.Wrap
                            // A text longer than four lines at this size is drawn smaller, never cut.
                            fontSizeMode: Text.Fit
                            minimumPixelSize: 6
                            color: "#FDC809"
                            // The configuration run's result, then what the check after the reboot found.
                            text: (configurationRun.message !== "" ? configurationRun.message
                                                                   : qsTr("Please reboot this device: \n"))
                                  + (configurationRun.returnMessage !== "" ? "\n" + configurationRun.returnMessage : "")
                                  + qmlTranslator.e_str
                            font.family: Theme.fontFamily
                            font.pixelSize: rectangleDetails.messagePixelSize
                        }
                    }
                }

                Connections {
                    target: configurationRun

                    function onStateChanged() {
                        if (configurationRun.running) {
                            rectangleMain.runShowsBusy = true
                            iambusy.visible = true
                        } else if (rectangleMain.runShowsBusy) {
                            rectangleMain.runShowsBusy = false
                            iambusy.visible = false
                        }
                    }
                    // After the check the list is searched again, once the details (and the
                    // result message in them) are closed.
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
                        console.log("Found IP:", data)
                        textEditIP.text = data
                    }
                    function onScanNameSignal(data) {
                        textEditName.text = data
                    }
                    function onScanMACSignal(data) {
                        textEditMac.text = data
                    }
                    function onScanMaskSignal(data) {
                        textEditMask.text = data
                    }
                    function onScanGatewaySignal(data) {
                        textEditGateway.text = data
                    }
                    function onScanPrimDNSSignal(data) {
                        textEditPrimDNS.text = data
                    }
                    function onScanSecDNSSignal(data) {
                        textEditSecDNS.text = data
                    }
                    function onScanModelNameSignal(data) {
                        contentModelName.text = data
                    }
                    function onScanDHCPSignal(data) {
                        if (data === "DHCP") {
                            checkStatic.checked = false
                            labelIP.enabled = false
                            labelMask.enabled = false
                            labelGateway.enabled = false
                            labelPrimDNS.enabled = false
                            labelSecDNS.enabled = false
                            textEditGateway.enabled = false
                            textEditIP.enabled = false
                            textEditMask.enabled = false
                            textEditPrimDNS.enabled = false
                            textEditSecDNS.enabled = false
                        } else {
                            checkStatic.checked = true
                        }
                    }
                    // The entry itself comes through deviceList; the first one ends the wait.
                    function onSetModelList(name, mac, isdhcp, ip, mask, gateway, primdns, secdns, vid, pid, modelname) {
                        iambusy.visible = false
                    }
                    // Every listed device is asked for its model: only the shown device's answer
                    // changes the details.
                    function onSetModelName(modelname, vid, pid) {
                        if (deviceList.answerConcerns(rectangleMain.shownRow))
                            contentModelName.text = modelname + "\n(VID:" + vid + ", PID:" + pid + ")"
                    }
                    function onFakeListClick(index) {
                        orvoObject.getModel(index)
                        orvoObject.getModelName(index)
                        // The details of a device the user has already selected stay its own.
                        if (rectangleMain.selectedRow < 0 || rectangleMain.selectedRow === index)
                            contentModelName.text = rectangleMain.entryModelText(rectangleMain.entryOfControllerRow(index))
                    }
                    function onScanOrvoNumberSignal(camaraindex) {
                        textOrvoNumber.text = camaraindex
                    }
                }
            }
        }
    }

    // A question before a command that cannot be taken back; Cancel sends nothing.
    QuestionPopup {
        id: questionPopup
        objectName: "questionPopup"
        pixelSize: labelOrvo.font.pixelSize
    }
}
