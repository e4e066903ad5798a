import QtQuick 2.7
import QtQuick.Controls 2.1
import QtQuick.Layouts 1.3

// The plan of a batch as fields, in the order Tab visits them: the host-name pattern and its
// counter's first value, the address mode (keep, DHCP, fixed), then for fixed addresses the
// first address, mask, gateway and both DNS servers. Every edit goes straight to `batch`
// (the batch configuration, C++), which recomputes the preview; an empty pattern keeps the
// names, an empty mask, gateway or DNS keeps the device's own. Narrow, it puts one label
// and its field to a line.
ColumnLayout {
    id: form

    property QtObject batch: null
    property int pixelSize: 14
    // One label and its field to a line; by itself when the form is too narrow for three pairs.
    property bool narrow: width < wideNeeds
    readonly property bool fixed: batch !== null && batch.addressMode === "fixed"
    readonly property int fieldHeight: Math.round(pixelSize * 1.9)
    // The text in the middle of its field, whole: the padding the height leaves.
    readonly property real fieldPadding: Math.max(0, Math.floor((fieldHeight - metrics.height) / 2))
    // Three label and address pairs side by side, as the wide form puts them.
    readonly property real wideNeeds: 3 * (Math.max(metrics.advanceWidth(qsTr("First address")), metrics.advanceWidth(qsTr("Mask")),
                                                    metrics.advanceWidth(qsTr("Gateway")), metrics.advanceWidth(qsTr("Primary DNS")),
                                                    metrics.advanceWidth(qsTr("Secondary DNS"))) + 6 + addressWidth)
                                      + 2 * 8 + qmlTranslator.e_str.length
    // An address field holds "255.255.255.255" whole.
    readonly property real addressWidth: Math.ceil(metrics.advanceWidth("255.255.255.255")) + 2 * 8 + 2

    function focusFirstField() {
        fieldNamePattern.forceActiveFocus()
    }

    spacing: 4

    FontMetrics {
        id: metrics
        font.family: Theme.fontFamily
        font.pixelSize: form.pixelSize
    }

    // An IPv4 address, four dotted octets 0 to 255, as the details' fields take it.
    RegExpValidator {
        id: addressValidator
        regExp: /^(([01]?[0-9]?[0-9]|2([0-4][0-9]|5[0-5]))\.){3}([01]?[0-9]?[0-9]|2([0-4][0-9]|5[0-5]))$/
    }

    GridLayout {
        Layout.fillWidth: true
        columns: form.narrow ? 2 : 4
        columnSpacing: 8
        rowSpacing: 4

        Label {
            textFormat: Text.PlainText
            text: qsTr("Host names") + qmlTranslator.e_str
            font.family: Theme.fontFamily
            font.pixelSize: form.pixelSize
            color: Theme.ink
        }
        FormField {
            id: fieldNamePattern
            objectName: "fieldNamePattern"
            Layout.fillWidth: true
            Layout.preferredHeight: form.fieldHeight
            selectByMouse: true
            topPadding: form.fieldPadding
            bottomPadding: form.fieldPadding
            verticalAlignment: TextInput.AlignVCenter
            font.family: Theme.fontFamily
            font.pixelSize: form.pixelSize
            placeholderText: qsTr("Cam-{n:02}; empty keeps the names") + qmlTranslator.e_str
            Accessible.name: qsTr("Host names") + qmlTranslator.e_str
            text: form.batch ? form.batch.namePattern : ""
            onTextEdited: form.batch.namePattern = text
        }
        Label {
            textFormat: Text.PlainText
            text: qsTr("Counter from") + qmlTranslator.e_str
            font.family: Theme.fontFamily
            font.pixelSize: form.pixelSize
            color: Theme.ink
        }
        FormField {
            id: fieldNameStart
            objectName: "fieldNameStart"
            Layout.preferredWidth: Math.ceil(metrics.advanceWidth("99999")) + 2 * 8 + 2
            Layout.preferredHeight: form.fieldHeight
            selectByMouse: true
            topPadding: form.fieldPadding
            bottomPadding: form.fieldPadding
            verticalAlignment: TextInput.AlignVCenter
            font.family: Theme.fontFamily
            font.pixelSize: form.pixelSize
            validator: IntValidator { bottom: 0; top: 99999 }
            text: form.batch ? String(form.batch.nameStart) : "1"
            Accessible.name: qsTr("Counter from") + qmlTranslator.e_str
            onTextEdited: if (acceptableInput) form.batch.nameStart = parseInt(text, 10)
        }
    }

    Flow {
        Layout.fillWidth: true
        spacing: 12

        Label {
            textFormat: Text.PlainText
            height: form.fieldHeight
            verticalAlignment: Text.AlignVCenter
            text: qsTr("Addresses") + qmlTranslator.e_str
            font.family: Theme.fontFamily
            font.pixelSize: form.pixelSize
            color: Theme.ink
        }
        Repeater {
            model: [
                {mode: "keep", name: "radioKeep", text: QT_TR_NOOP("Keep")},
                {mode: "dhcp", name: "radioDhcp", text: QT_TR_NOOP("DHCP")},
                {mode: "fixed", name: "radioFixed", text: QT_TR_NOOP("Fixed, counting up")}
            ]

            RadioButton {
                objectName: modelData.name
                height: form.fieldHeight
                padding: 2
                font.family: Theme.fontFamily
                font.pixelSize: form.pixelSize
                text: qsTr(modelData.text) + qmlTranslator.e_str
                checked: form.batch !== null && form.batch.addressMode === modelData.mode
                onClicked: form.batch.addressMode = modelData.mode
                Accessible.role: Accessible.RadioButton
                Accessible.name: text
                FocusFrame {}
            }
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: form.narrow ? 2 : 6
        columnSpacing: 8
        rowSpacing: 4

        Repeater {
            model: [
                {key: "firstAddress", name: "fieldFirstAddress", text: QT_TR_NOOP("First address")},
                {key: "mask", name: "fieldMask", text: QT_TR_NOOP("Mask")},
                {key: "gateway", name: "fieldGateway", text: QT_TR_NOOP("Gateway")},
                {key: "dns1", name: "fieldDns1", text: QT_TR_NOOP("Primary DNS")},
                {key: "dns2", name: "fieldDns2", text: QT_TR_NOOP("Secondary DNS")}
            ]

            // Label and field; a Repeater places one item per entry, so the pair is a Row
            // that spans the label and field columns of the grid.
            Item {
                Layout.columnSpan: 2
                Layout.fillWidth: true
                Layout.preferredHeight: form.fieldHeight
                Layout.minimumWidth: addressLabel.implicitWidth + 6 + form.addressWidth
                Layout.preferredWidth: Layout.minimumWidth

                Label {
                    textFormat: Text.PlainText
                    id: addressLabel
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr(modelData.text) + qmlTranslator.e_str
                    font.family: Theme.fontFamily
                    font.pixelSize: form.pixelSize
                    color: form.fixed ? Theme.ink : Theme.textDisabled
                }
                FormField {
                    objectName: modelData.name
                    anchors.right: parent.right
                    width: Math.max(form.addressWidth, parent.width - addressLabel.implicitWidth - 6)
                    height: parent.height
                    enabled: form.fixed
                    selectByMouse: true
                    topPadding: form.fieldPadding
                    bottomPadding: form.fieldPadding
                    verticalAlignment: TextInput.AlignVCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: form.pixelSize
                    validator: addressValidator
                    text: form.batch ? form.batch[modelData.key] : ""
                    onTextEdited: form.batch[modelData.key] = text
                    Accessible.name: addressLabel.text
                }
            }
        }
    }
}
