import QtQuick 2.7
import QtQuick.Controls 2.1

// The device page: the list of the devices found by the last discovery and, for the
// selected one, a modal details panel to edit its host name and addressing. Devices
// arrive only through the controller's signals; list row i is controller row i.
Rectangle {
    id: rectangleMain
    color: "#5B8DB6"

    // Raised by every change of the host-name text; lowered once a save has sent the name.
    property bool nameChanged: false
    property bool orientLandscape: width > height + 80

    property alias textEdit: textEditIP
    property alias nameModel: nameModel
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
    property alias listIndex: maclistviewall.currentIndex
    property alias rectangleWarningVisable: rectangleWarning.visible
    property alias iambusy: iambusy.visible
    property alias busytimerRun: busytimer.running

    // Empties the list before a new discovery and re-enables the detail fields.
    function clrName() {
        nameModel.clear()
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

    // The controller row of the selected device: every command goes to this row.
    property int selectedRow: textEditMac.text === "" ? -1 : maclistviewall.currentIndex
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
    function entryModelText(row) {
        var entry = nameModel.get(row)
        if (entry === undefined || entry === null || entry.modelname === undefined || entry.modelname === "")
            return ""
        return entry.modelname + "\n(VID:" + entry.vid + ", PID:" + entry.pid + ")"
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
        onTriggered: iambusy.visible = false
    }

    MouseArea {
        anchors.fill: parent
        onClicked: rectangleWarning.visible = false
    }

    ListModel {
        id: nameModel
        ListElement {
            name: ""
            mac: ""
            ip: ""
        }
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
            color: "#5B8DB6"
            text: qsTr("Number of Devices:") + qmlTranslator.e_str
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 6
            font.family: "Courier"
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
            color: "#5B8DB6"
            text: ""
            font.family: "Courier"
            font.pixelSize: labelOrvo.font.pixelSize
        }

        Rectangle {
            id: rectangleORVO
            objectName: "rectangleORVO"
            x: rectangleMain.width * 0.04
            y: rectangleMain.orientLandscape ? rectangleMain.height * 0.18 : rectangleMain.height * 0.15
            width: rectangleMain.width * 0.9
            height: rectangleMain.height * 0.75
            color: "#5B8DB6"
            border.color: "#b5ef87"
            radius: 10
            clip: true
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: "#5B8DB6"
                }
                GradientStop {
                    position: 1
                    color: Qt.lighter("#5B8DB6")
                }
            }

            Component {
                id: maclistDelegate

                Item {
                    width: rectangleORVO.width * 0.9
                    height: listcontentText.height + 10

                    Column {
                        width: parent.width
                        topPadding: 6

                        Text {
                            id: listcontentText
                            objectName: "listcontentText"
                            anchors.horizontalCenter: parent.horizontalCenter
                            font.family: "Courier"
                            // The page's base size; smaller in a frame too narrow for an entry
                            // (a long name and two addresses at the tab stops take about 34
                            // characters), the same size for every entry.
                            font.pixelSize: Math.min(labelOrvo.font.pixelSize, Math.round(parent.width / 34))
                            text: name + "\t[" + ip + "]" + "\t[" + mac + "]"
                        }
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            iambusy.visible = true
                            rectangleWarning.visible = false
                            maclistviewall.currentIndex = index
                            var row = maclistviewall.currentIndex
                            var entry = nameModel.get(row)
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
                            contentModelName.text = rectangleMain.entryModelText(row)
                            iambusy.visible = false
                            netPopup.open()
                        }
                    }
                }
            }

            ListView {
                id: maclistviewall
                objectName: "maclistviewall"
                anchors.fill: parent
                anchors.margins: 20
                model: nameModel
                delegate: maclistDelegate
                cacheBuffer: 5
                clip: true
                focus: true
                highlight: Rectangle {
                    y: maclistviewall.currentItem ? maclistviewall.currentItem.y : 0
                    color: "#FDC809"
                    radius: 3
                }
                // The declared placeholder entry only fixes the roles.
                Component.onCompleted: nameModel.clear()
            }
        }

        Popup {
            id: netPopup
            objectName: "netPopup"
            x: rectangleMain.width * 0.3
            y: rectangleMain.height * 0.15
            width: rectangleMain.width * 0.7
            height: rectangleMain.height * 0.8
            modal: true
            focus: true
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            font.family: "Courier"
            opacity: 0
            onClosed: {
                if (rectangleMain.refreshAfterDetails) {
                    rectangleMain.refreshAfterDetails = false
                    rectangleMain.refreshList()
                }
            }
            // The details panel draws its own frame; the whole pop-up is its room, so the
            // result message below the buttons fits at the window's minimum height.
            padding: 0

            enter: Transition {
                NumberAnimation {
                    property: "opacity"
                    from: 0
                    to: 1
                }
            }

            contentItem: Rectangle {
                id: rectangleDetails
                objectName: "rectangleDetails"
                width: rectangleMain.orientLandscape ? rectangleMain.width * 0.495 : rectangleORVO.width
                height: rectangleMain.orientLandscape ? rectangleORVO.height : rectangleORVO.height * 1.2
                color: "#5B8DB6"
                border.color: "#b5ef87"
                radius: 10
                clip: true
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: "#5B8DB6"
                    }
                    GradientStop {
                        position: 1
                        color: Qt.lighter("#5B8DB6")
                    }
                }

                // The page's base font size, or less when a full address (fifteen characters)
                // would not fit a text field of a narrow panel.
                readonly property int fieldPixelSize: Math.min(labelOrvo.font.pixelSize,
                        Math.floor(labelOrvo.font.pixelSize
                                   * (textEditName.width - textEditName.leftPadding - textEditName.rightPadding - 2)
                                   / Math.max(1, fieldMetrics.advanceWidth("255.255.255.255"))))

                FontMetrics {
                    id: fieldMetrics
                    font.family: "Courier"
                    font.pixelSize: labelOrvo.font.pixelSize
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: rectangleWarning.visible = false
                }

                Label {
                    id: labelName
                    objectName: "labelName"
                    width: Math.min(implicitWidth, rectangleDetails.width / 2 - 48)
                    horizontalAlignment: Text.AlignRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 6
                    anchors.right: rectangleDetails.horizontalCenter
                    anchors.rightMargin: 40
                    anchors.top: rectangleDetails.top
                    anchors.topMargin: 20
                    text: qsTr("Host Name") + qmlTranslator.e_str
                    font.family: "Courier"
                    font.pixelSize: labelOrvo.font.pixelSize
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
                    anchors.left: rectangleDetails.horizontalCenter
                    anchors.leftMargin: -20
                    anchors.top: labelName.top
                    width: rectangleDetails.width * 0.4
                    height: rectangleDetails.height * 0.06
                    selectByMouse: true
                    font.family: "Courier"
                    font.pixelSize: rectangleDetails.fieldPixelSize
                    // At most fifteen characters, none required.
                    inputMask: "xxxxxxxxxxxxxxx"
                    validator: RegExpValidator {
                        regExp: /[0-9A-Za-z_!"#$%&'()*+,-.//:;<=>?@ ]+/
                    }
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

                Label {
                    id: labelModelName
                    objectName: "labelModelName"
                    width: Math.min(implicitWidth, rectangleDetails.width / 2 - 48)
                    horizontalAlignment: Text.AlignRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 6
                    anchors.right: labelName.right
                    anchors.top: labelName.bottom
                    anchors.topMargin: 20
                    text: qsTr("Model Name") + qmlTranslator.e_str
                    font.family: "Courier"
                    font.pixelSize: labelOrvo.font.pixelSize
                }

                Label {
                    id: contentModelName
                    objectName: "contentModelName"
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 6
                    anchors.left: textEditName.left
                    anchors.top: labelModelName.top
                    width: textEditName.width
                    height: textEditName.height
                    font.family: "Courier"
                    font.pixelSize: labelOrvo.font.pixelSize
                }

                Label {
                    id: labelMac
                    objectName: "labelMac"
                    width: Math.min(implicitWidth, rectangleDetails.width / 2 - 48)
                    horizontalAlignment: Text.AlignRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 6
                    anchors.right: labelName.right
                    anchors.top: labelModelName.bottom
                    anchors.topMargin: 30
                    text: qsTr("MAC address") + qmlTranslator.e_str
                    font.family: "Courier"
                    font.pixelSize: labelOrvo.font.pixelSize
                }

                Label {
                    id: textEditMac
                    objectName: "textEditMac"
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 6
                    anchors.left: textEditName.left
                    anchors.top: labelMac.top
                    width: textEditName.width
                    height: textEditName.height
                    text: ""
                    font.family: "Courier"
                    font.pixelSize: labelOrvo.font.pixelSize
                }

                Label {
                    id: labelIP
                    objectName: "labelIP"
                    width: Math.min(implicitWidth, rectangleDetails.width / 2 - 48)
                    horizontalAlignment: Text.AlignRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 6
                    anchors.right: labelName.right
                    anchors.top: labelMac.bottom
                    anchors.topMargin: height * 0.8
                    text: qsTr("IP address") + qmlTranslator.e_str
                    font.family: "Courier"
                    font.pixelSize: labelOrvo.font.pixelSize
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
                    anchors.left: textEditName.left
                    anchors.top: labelIP.top
                    width: textEditName.width
                    height: textEditName.height
                    selectByMouse: true
                    font.family: "Courier"
                    font.pixelSize: rectangleDetails.fieldPixelSize
                    validator: RegExpValidator {
                        regExp: /^(([01]?[0-9]?[0-9]|2([0-4][0-9]|5[0-5]))\.){3}([01]?[0-9]?[0-9]|2([0-4][0-9]|5[0-5]))$/
                    }
                    background: Rectangle {
                        color: rectangleMain.isStatic ? "white" : "#aaaaaa"
                    }
                    onTextChanged: buttonSave.enabled = true
                }

                CheckBox {
                    id: checkStatic
                    objectName: "checkStatic"
                    anchors.left: labelMac.left
                    anchors.top: labelIP.bottom
                    anchors.topMargin: height
                    width: textEditName.width * 2
                    height: textEditName.height
                    checked: false
                    font.family: "Courier"
                    font.pixelSize: labelOrvo.font.pixelSize

                    indicator: Rectangle {
                        implicitWidth: rectangleMain.orientLandscape ? labelOrvo.height : labelOrvo.height * 0.6
                        implicitHeight: width
                        radius: 3
                        border.color: checkStatic.down ? "#5B8DB6" : "#0C2036"

                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: 6
                            radius: 2
                            color: checkStatic.down ? "#5B8DB6" : "#0C2036"
                            visible: checkStatic.checked
                        }
                    }

                    contentItem: Text {
                        anchors.top: parent.top
                        text: qsTr("Using Fixed IP Mode") + qmlTranslator.e_str
                        color: "#222222"
                        leftPadding: checkStatic.indicator.width + checkStatic.spacing
                        font.family: "Courier"
                        font.pixelSize: labelOrvo.font.pixelSize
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

                Label {
                    id: labelMask
                    objectName: "labelMask"
                    width: Math.min(implicitWidth, rectangleDetails.width / 2 - 48)
                    horizontalAlignment: Text.AlignRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 6
                    anchors.right: labelName.right
                    anchors.top: checkStatic.bottom
                    anchors.topMargin: height * 0.8
                    text: qsTr("Mask") + qmlTranslator.e_str
                    font.family: "Courier"
                    font.pixelSize: labelOrvo.font.pixelSize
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
                    anchors.left: textEditName.left
                    anchors.top: labelMask.top
                    width: textEditName.width
                    height: textEditName.height
                    selectByMouse: true
                    font.family: "Courier"
                    font.pixelSize: rectangleDetails.fieldPixelSize
                    validator: RegExpValidator {
                        regExp: /^(([01]?[0-9]?[0-9]|2([0-4][0-9]|5[0-5]))\.){3}([01]?[0-9]?[0-9]|2([0-4][0-9]|5[0-5]))$/
                    }
                    background: Rectangle {
                        color: rectangleMain.isStatic ? "white" : "#aaaaaa"
                    }
                    onTextChanged: buttonSave.enabled = true
                }

                Label {
                    id: labelGateway
                    objectName: "labelGateway"
                    width: Math.min(implicitWidth, rectangleDetails.width / 2 - 48)
                    horizontalAlignment: Text.AlignRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 6
                    anchors.right: labelName.right
                    anchors.top: labelMask.bottom
                    anchors.topMargin: height * 0.8
                    text: qsTr("Gateway") + qmlTranslator.e_str
                    font.family: "Courier"
                    font.pixelSize: labelOrvo.font.pixelSize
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
                    anchors.left: textEditName.left
                    anchors.top: labelGateway.top
                    width: textEditName.width
                    height: textEditName.height
                    selectByMouse: true
                    font.family: "Courier"
                    font.pixelSize: rectangleDetails.fieldPixelSize
                    validator: RegExpValidator {
                        regExp: /^(([01]?[0-9]?[0-9]|2([0-4][0-9]|5[0-5]))\.){3}([01]?[0-9]?[0-9]|2([0-4][0-9]|5[0-5]))$/
                    }
                    background: Rectangle {
                        color: rectangleMain.isStatic ? "white" : "#aaaaaa"
                    }
                    onTextChanged: buttonSave.enabled = true
                }

                Label {
                    id: labelPrimDNS
                    objectName: "labelPrimDNS"
                    width: Math.min(implicitWidth, rectangleDetails.width / 2 - 48)
                    horizontalAlignment: Text.AlignRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 6
                    anchors.right: labelName.right
                    anchors.top: labelGateway.bottom
                    anchors.topMargin: height * 0.8
                    text: qsTr("Primary DNS") + qmlTranslator.e_str
                    font.family: "Courier"
                    font.pixelSize: labelOrvo.font.pixelSize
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
                    anchors.left: textEditName.left
                    anchors.top: labelPrimDNS.top
                    width: textEditName.width
                    height: textEditName.height
                    selectByMouse: true
                    font.family: "Courier"
                    font.pixelSize: rectangleDetails.fieldPixelSize
                    validator: RegExpValidator {
                        regExp: /^(([01]?[0-9]?[0-9]|2([0-4][0-9]|5[0-5]))\.){3}([01]?[0-9]?[0-9]|2([0-4][0-9]|5[0-5]))$/
                    }
                    background: Rectangle {
                        color: rectangleMain.isStatic ? "white" : "#aaaaaa"
                    }
                    onTextChanged: buttonSave.enabled = true
                }

                Label {
                    id: labelSecDNS
                    objectName: "labelSecDNS"
                    width: Math.min(implicitWidth, rectangleDetails.width / 2 - 48)
                    horizontalAlignment: Text.AlignRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 6
                    anchors.right: labelName.right
                    anchors.top: labelPrimDNS.bottom
                    anchors.topMargin: height * 0.8
                    text: qsTr("Secondary DNS") + qmlTranslator.e_str
                    font.family: "Courier"
                    font.pixelSize: labelOrvo.font.pixelSize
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
                    anchors.left: textEditName.left
                    anchors.top: labelSecDNS.top
                    width: textEditName.width
                    height: textEditName.height
                    selectByMouse: true
                    font.family: "Courier"
                    font.pixelSize: rectangleDetails.fieldPixelSize
                    // No leading zeros, and never a last octet of 0.
                    validator: RegExpValidator {
                        regExp: /^(([0-9]|[1-9][0-9]|1[0-9]{2}|2[0-4][0-9]|25[0-5])\.){3}([1-9]|[1-9][0-9]|1[0-9]{2}|2[0-4][0-9]|25[0-5])$/
                    }
                    background: Rectangle {
                        color: rectangleMain.isStatic ? "white" : "#aaaaaa"
                    }
                    onTextChanged: buttonSave.enabled = true
                }

                Button {
                    id: buttonSave
                    objectName: "buttonSave"
                    anchors.right: textEditSecDNS.right
                    anchors.top: labelSecDNS.bottom
                    anchors.topMargin: 20
                    width: labelOrvo.width * 0.41
                    height: width * 0.26
                    enabled: false
                    highlighted: true

                    Text {
                        id: textsave
                        objectName: "textsave"
                        fontSizeMode: Text.Fit
                        minimumPixelSize: 6
                        anchors.fill: parent
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: qsTr("Save") + qmlTranslator.e_str
                        color: "#222222"
                        font.family: "Courier"
                        font.pixelSize: labelOrvo.font.pixelSize
                    }

                    background: Rectangle {
                        id: rectangleSave
                        anchors.fill: parent
                        border.width: buttonSave.activeFocus ? 2 : 1
                        border.color: "#333333"
                        radius: 4
                        gradient: Gradient {
                            GradientStop {
                                position: 0
                                color: buttonSave.pressed ? "#FDC809" : "#FFEA88"
                            }
                            GradientStop {
                                position: 1
                                color: buttonSave.pressed ? "#FFEA88" : "#FDC809"
                            }
                        }
                    }

                    // A click: releasing the pointer outside the held button runs nothing.
                    onClicked: rectangleMain.saveSelected(false)
                }

                Button {
                    id: buttonDefault
                    objectName: "buttonDefault"
                    anchors.right: buttonSave.left
                    anchors.rightMargin: 10
                    anchors.top: buttonSave.top
                    width: labelOrvo.width * 0.18
                    height: buttonSave.height
                    highlighted: true

                    Text {
                        id: textDefault
                        objectName: "textDefault"
                        fontSizeMode: Text.Fit
                        minimumPixelSize: 6
                        anchors.fill: parent
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: qsTr("Default") + qmlTranslator.e_str
                        color: "#222222"
                        font.family: "Courier"
                        font.pixelSize: labelOrvo.font.pixelSize
                    }

                    background: Rectangle {
                        id: rectangleDefault
                        anchors.fill: parent
                        border.width: buttonDefault.activeFocus ? 2 : 1
                        border.color: "#333333"
                        radius: 4
                        gradient: Gradient {
                            GradientStop {
                                position: 0
                                color: buttonDefault.pressed ? "#B40A0A" : "#F03C3C"
                            }
                            GradientStop {
                                position: 1
                                color: buttonDefault.pressed ? "#F03C3C" : "#B40A0A"
                            }
                        }
                    }

                    onClicked: rectangleMain.restoreSelected()
                }

                Rectangle {
                    id: rectangleWarning
                    objectName: "rectangleWarning"
                    anchors.right: buttonSave.right
                    anchors.top: buttonSave.bottom
                    anchors.topMargin: 10
                    anchors.left: rectangleDetails.left
                    anchors.leftMargin: 40
                    height: buttonSave.height
                    color: "#0E2A45"
                    radius: 3
                    visible: false

                    Text {
                        id: textReboot
                        objectName: "textReboot"
                        anchors.centerIn: parent
                        anchors.margins: 5
                        width: parent.width - 10
                        height: parent.height - 10
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        fontSizeMode: Text.Fit
                        minimumPixelSize: 6
                        color: "#FDC809"
                        // The configuration run's result, then what the check after the reboot found.
                        text: (configurationRun.message !== "" ? configurationRun.message
                                                               : qsTr("Please reboot this device: \n"))
                              + (configurationRun.returnMessage !== "" ? "\n" + configurationRun.returnMessage : "")
                              + qmlTranslator.e_str
                        font.family: "Courier"
                        font.pixelSize: labelOrvo.font.pixelSize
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
                    function onSetModelList(name, mac, isdhcp, ip, mask, gateway, primdns, secdns, vid, pid, modelname) {
                        nameModel.append({
                            "name": name,
                            "mac": mac,
                            "isdhcp": isdhcp,
                            "ip": ip,
                            "mask": mask,
                            "gateway": gateway,
                            "primdns": primdns,
                            "secdns": secdns,
                            "vid": vid,
                            "pid": pid,
                            "modelname": modelname
                        })
                        iambusy.visible = false
                    }
                    function onSetModelName(modelname, vid, pid) {
                        contentModelName.text = modelname + "\n(VID:" + vid + ", PID:" + pid + ")"
                    }
                    function onFakeListClick(index) {
                        orvoObject.getModel(index)
                        orvoObject.getModelName(index)
                        contentModelName.text = rectangleMain.entryModelText(index)
                    }
                    function onScanOrvoNumberSignal(camaraindex) {
                        textOrvoNumber.text = camaraindex
                    }
                }
            }
        }
    }

    // A question before a command that cannot be taken back; Cancel sends nothing.
    Popup {
        id: questionPopup
        objectName: "questionPopup"
        property var onConfirm: null
        property alias text: questionText.text

        function ask(question, confirmed) {
            onConfirm = confirmed
            questionText.text = question
            open()
        }

        x: (rectangleMain.width - width) / 2
        y: (rectangleMain.height - height) / 2
        width: Math.min(rectangleMain.width * 0.9, Math.max(rectangleMain.width * 0.45, 420))
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape
        font.family: "Courier"
        padding: 16

        contentItem: Column {
            spacing: 16
            Text {
                id: questionText
                objectName: "questionText"
                width: parent.width
                wrapMode: Text.Wrap
                color: "#FDC809"
                font.family: "Courier"
                font.pixelSize: labelOrvo.font.pixelSize
            }
            Row {
                anchors.right: parent.right
                spacing: 10
                Button {
                    id: buttonQuestionCancel
                    objectName: "buttonQuestionCancel"
                    text: qsTr("Cancel") + qmlTranslator.e_str
                    font.family: "Courier"
                    onClicked: questionPopup.close()
                }
                Button {
                    id: buttonQuestionConfirm
                    objectName: "buttonQuestionConfirm"
                    text: qsTr("Continue") + qmlTranslator.e_str
                    font.family: "Courier"
                    onClicked: {
                        var confirmed = questionPopup.onConfirm
                        questionPopup.close()
                        if (confirmed)
                            confirmed()
                    }
                }
            }
        }
        background: Rectangle {
            color: "#0E2A45"
            border.color: "#FDC809"
            radius: 6
        }
        onClosed: onConfirm = null
    }
}
