import QtQuick 2.7
import QtQuick.Controls 2.1
import QtQuick.Window 2.2

// The details of one device on a frame: host name, model, MAC address, the fixed-IP box and
// the five address rows, Reboot, Default and Save, and the result message. All its metrics
// come from one font size: the page's, or smaller when the page is too low for the rows, the
// name's counter, the buttons and a four-line message. The page fills the fields and binds
// the rows' states, Save and the counter to what the checker says; the buttons come out as
// `saveRequested()`, `defaultRequested()` and `rebootRequested()`. On a page too low for all
// of it even at the smallest font (a small screen at 200 %), the panel is given less than its
// neededHeight and its content scrolls, following the focus.
PanelFrame {
    id: panel

    // The page's font size and height, and the size the fixed-IP box's indicator may take.
    property int basePixelSize: 21
    property real pageHeight: 600
    property real boxSize: 20
    // The keys ("name", "ip", "mask", ...) of the fields marked invalid.
    property var invalidFields: []
    // Something differs from what the device reported: there is something to save.
    property bool canSave: false
    // The host name's count against the device's limit, with a KPL-500's prefix.
    property string nameCounter
    property bool nameTooLong: false
    property bool nameEditable: true
    property bool addressEditable: true
    property bool addressLabelsEnabled: true
    // Reboot and Default may be used: not while a batch of several devices sends.
    property bool commandsAvailable: true
    // The configuration run's result, then what the check after the reboot found.
    property string message
    property string returnMessage
    // "confirmed", "refused", "noAnswer", "pending" or empty: the message's colour and icon.
    property string resultTone
    // The countdown while the device is awaited after its reboot.
    property int secondsLeft: 0

    property alias nameText: rowName.text
    property alias macText: textEditMac.text
    property alias modelText: contentModelName.text
    property alias ipText: rowIP.text
    property alias maskText: rowMask.text
    property alias gatewayText: rowGateway.text
    property alias primDnsText: rowPrimDNS.text
    property alias secDnsText: rowSecDNS.text
    property alias fixedAddress: checkStatic.checked
    readonly property alias saveEnabled: rowButtons.saveEnabled
    // Whether the result message shows; a click on the panel's background asks to hide it
    // (`messageDismissed()`).
    property alias messageVisible: rectangleWarning.visible
    readonly property alias ipField: rowIP.textField

    signal nameEdited()
    signal saveRequested()
    signal defaultRequested()
    signal rebootRequested()
    signal escapePressed()
    signal messageDismissed()

    function focusFirstField() {
        rowName.textField.forceActiveFocus()
    }

    // Scrolls the least that shows all of `item` (a part of the panel), when the panel scrolls.
    function ensureVisible(item) {
        if (!item || !scroller.scrolls)
            return
        var top = item.mapToItem(detailsColumn, 0, 0).y + detailsColumn.y
        var bottom = top + item.height
        if (top < scroller.contentY)
            scroller.contentY = Math.max(0, top - margin)
        else if (bottom > scroller.contentY + scroller.height)
            scroller.contentY = Math.min(scroller.contentHeight - scroller.height, bottom - scroller.height + margin)
    }

    // The part of the panel that holds the focused control, or null.
    function partOf(item) {
        for (var part = item; part; part = part.parent) {
            if (part.parent === detailsColumn)
                return part
        }
        return null
    }

    readonly property int margin: 12
    readonly property real heightInFontUnits: 28.75
    readonly property int pixelSize: Math.max(9, Math.min(basePixelSize,
            Math.floor((pageHeight - 16 - 2 * margin - 12) / heightInFontUnits)))
    readonly property int rowHeight: Math.round(pixelSize * 1.8)
    readonly property int modelRowHeight: Math.round(pixelSize * 2.6)
    readonly property int buttonHeight: Math.round(pixelSize * 2)
    readonly property int messagePixelSize: Math.max(9, Math.round(pixelSize * 0.9))
    readonly property int messageHeight: Math.ceil(messageMetrics.height * 4 + 12)
    readonly property int spacing: Math.round(pixelSize * 0.35)
    readonly property int counterPixelSize: Math.max(8, Math.round(pixelSize * 0.75))
    readonly property int counterHeight: Math.round(pixelSize * 1.0)
    readonly property real neededHeight: 2 * margin + 8 * rowHeight + modelRowHeight + buttonHeight
                                         + messageHeight + counterHeight + 12 * spacing
    readonly property real contentWidth: width - 2 * margin
    readonly property real labelWidth: Math.min(pixelSize * 8.4, contentWidth * 0.45)
    readonly property real fieldWidth: contentWidth - labelWidth - 12
    // A full address (fifteen characters) always fits its field.
    readonly property int fieldPixelSize: Math.min(pixelSize,
            Math.floor(pixelSize * (fieldWidth - rowIP.fieldPadding - 2)
                       / Math.max(1, fieldMetrics.advanceWidth("255.255.255.255"))))

    // Enter in any field saves, as a click on Save does (nothing while Save is disabled);
    // on Default or Reboot Enter presses that button.
    Keys.onReturnPressed: enterPressed(event)
    Keys.onEnterPressed: enterPressed(event)
    Keys.onEscapePressed: escapePressed()
    function enterPressed(event) {
        if (rowButtons.defaultFocused)
            defaultRequested()
        else if (rowButtons.rebootFocused)
            rebootRequested()
        else if (rowButtons.saveEnabled)
            saveRequested()
        event.accepted = true
    }
    function isInvalid(key) {
        return invalidFields.indexOf(key) !== -1
    }

    FontMetrics {
        id: fieldMetrics
        font.family: Theme.fontFamily
        font.pixelSize: panel.pixelSize
    }

    FontMetrics {
        id: messageMetrics
        font.family: Theme.fontFamily
        font.pixelSize: panel.messagePixelSize
    }

    Flickable {
        id: scroller
        objectName: "detailsScroll"
        anchors.fill: parent
        readonly property bool scrolls: contentHeight > height + 0.5
        contentWidth: width
        contentHeight: detailsColumn.height + 2 * panel.margin
        interactive: scrolls
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {
            objectName: "detailsScrollBar"
            policy: scroller.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        MouseArea {
            width: scroller.contentWidth
            height: scroller.contentHeight
            onClicked: panel.messageDismissed()
        }

        // Tab and Shift+Tab bring the field they reach into sight.
        Connections {
            target: panel.Window.window
            function onActiveFocusItemChanged() {
                panel.ensureVisible(panel.partOf(panel.Window.activeFocusItem))
            }
        }

        Column {
            id: detailsColumn
            objectName: "detailsColumn"
            x: panel.margin
            y: panel.margin
            width: panel.contentWidth
            spacing: panel.spacing

            AddressRow {
                id: rowName
                objectName: "rowName"
                width: parent.width
                height: panel.rowHeight
                labelWidth: panel.labelWidth
                pixelSize: panel.pixelSize
                fieldPixelSize: panel.fieldPixelSize
                labelName: "labelName"
                fieldName: "textEditName"
                labelText: qsTranslate("ModelListItem", "Host Name") + qmlTranslator.e_str
                addressField: false
                editable: panel.nameEditable
                invalid: panel.isInvalid("name")
                // Whatever is typed stays as typed: the checker refuses a name with its reason
                // rather than the field dropping or cutting characters.
                validator: null
                onEdited: panel.nameEdited()
            }

            // The name's count against 15 and, for a KPL-500, the prefix it will carry.
            PlainText {
                objectName: "textNameCounter"
                x: panel.labelWidth + 12
                width: panel.fieldWidth
                height: panel.counterHeight
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: panel.nameCounter
                color: panel.nameTooLong ? Theme.invalid : Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: panel.counterPixelSize
            }

            LabelledField {
                objectName: "rowModelName"
                width: parent.width
                height: panel.modelRowHeight
                labelWidth: panel.labelWidth
                pixelSize: panel.pixelSize
                label: labelModelName
                field: contentModelName

                Label {
                    textFormat: Text.PlainText
                    id: labelModelName
                    objectName: "labelModelName"
                    text: qsTranslate("ModelListItem", "Model Name") + qmlTranslator.e_str
                }

                Label {
                    textFormat: Text.PlainText
                    id: contentModelName
                    objectName: "contentModelName"
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.Fit
                    minimumPixelSize: Theme.minimumPixelSize
                }
            }

            LabelledField {
                objectName: "rowMac"
                width: parent.width
                height: panel.rowHeight
                labelWidth: panel.labelWidth
                pixelSize: panel.pixelSize
                label: labelMac
                field: textEditMac

                Label {
                    textFormat: Text.PlainText
                    id: labelMac
                    objectName: "labelMac"
                    text: qsTranslate("ModelListItem", "MAC address") + qmlTranslator.e_str
                }

                Label {
                    textFormat: Text.PlainText
                    id: textEditMac
                    objectName: "textEditMac"
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Theme.minimumPixelSize
                    text: ""
                }
            }

            AddressRow {
                id: rowIP
                objectName: "rowIP"
                width: parent.width
                height: panel.rowHeight
                labelWidth: panel.labelWidth
                pixelSize: panel.pixelSize
                fieldPixelSize: panel.fieldPixelSize
                labelName: "labelIP"
                fieldName: "textEditIP"
                labelText: qsTranslate("ModelListItem", "IP address") + qmlTranslator.e_str
                fixedAddress: panel.fixedAddress
                editable: panel.addressEditable
                labelEnabled: panel.addressLabelsEnabled
                invalid: panel.isInvalid("ip")
            }

            ModeCheckBox {
                id: checkStatic
                objectName: "checkStatic"
                x: panel.labelWidth * 0.25
                width: parent.width - x
                height: panel.rowHeight
                boxSize: Math.min(panel.rowHeight, panel.boxSize)
                pixelSize: panel.pixelSize
                caption: qsTranslate("ModelListItem", "Using Fixed IP Mode") + qmlTranslator.e_str
            }

            AddressRow {
                id: rowMask
                objectName: "rowMask"
                width: parent.width
                height: panel.rowHeight
                labelWidth: panel.labelWidth
                pixelSize: panel.pixelSize
                fieldPixelSize: panel.fieldPixelSize
                labelName: "labelMask"
                fieldName: "textEditMask"
                labelText: qsTranslate("ModelListItem", "Mask") + qmlTranslator.e_str
                fixedAddress: panel.fixedAddress
                editable: panel.addressEditable
                labelEnabled: panel.addressLabelsEnabled
                invalid: panel.isInvalid("mask")
            }

            AddressRow {
                id: rowGateway
                objectName: "rowGateway"
                width: parent.width
                height: panel.rowHeight
                labelWidth: panel.labelWidth
                pixelSize: panel.pixelSize
                fieldPixelSize: panel.fieldPixelSize
                labelName: "labelGateway"
                fieldName: "textEditGateway"
                labelText: qsTranslate("ModelListItem", "Gateway") + qmlTranslator.e_str
                fixedAddress: panel.fixedAddress
                editable: panel.addressEditable
                labelEnabled: panel.addressLabelsEnabled
                invalid: panel.isInvalid("gateway")
            }

            AddressRow {
                id: rowPrimDNS
                objectName: "rowPrimDNS"
                width: parent.width
                height: panel.rowHeight
                labelWidth: panel.labelWidth
                pixelSize: panel.pixelSize
                fieldPixelSize: panel.fieldPixelSize
                labelName: "labelPrimDNS"
                fieldName: "textEditPrimDNS"
                labelText: qsTranslate("ModelListItem", "Primary DNS") + qmlTranslator.e_str
                fixedAddress: panel.fixedAddress
                editable: panel.addressEditable
                labelEnabled: panel.addressLabelsEnabled
                invalid: panel.isInvalid("dns1")
            }

            AddressRow {
                id: rowSecDNS
                objectName: "rowSecDNS"
                width: parent.width
                height: panel.rowHeight
                labelWidth: panel.labelWidth
                pixelSize: panel.pixelSize
                fieldPixelSize: panel.fieldPixelSize
                labelName: "labelSecDNS"
                fieldName: "textEditSecDNS"
                labelText: qsTranslate("ModelListItem", "Secondary DNS") + qmlTranslator.e_str
                fixedAddress: panel.fixedAddress
                editable: panel.addressEditable
                labelEnabled: panel.addressLabelsEnabled
                invalid: panel.isInvalid("dns2")
            }

            // Reboot under the labels; Default and Save, right-aligned under the fields.
            DetailsButtons {
                id: rowButtons
                objectName: "rowButtons"
                width: parent.width
                height: panel.buttonHeight
                labelWidth: panel.labelWidth
                fieldWidth: panel.fieldWidth
                pixelSize: panel.pixelSize
                commandsAvailable: panel.commandsAvailable
                canSave: panel.canSave
                onRebootRequested: panel.rebootRequested()
                onDefaultRequested: panel.defaultRequested()
                onSaveRequested: panel.saveRequested()
            }

            // The result message: up to four lines, wrapped, always within the panel.
            ResultMessage {
                id: rectangleWarning
                objectName: "rectangleWarning"
                width: parent.width
                height: panel.messageHeight
                tone: panel.resultTone
                pixelSize: panel.pixelSize
                messagePixelSize: panel.messagePixelSize
                message: panel.message
                returnMessage: panel.returnMessage
                secondsLeft: panel.secondsLeft
                visible: false
                // A result that appears below the fold is scrolled into sight.
                onVisibleChanged: if (visible) panel.ensureVisible(rectangleWarning)
                onHeightChanged: if (visible) panel.ensureVisible(rectangleWarning)
            }
        }
    }
}
