import QtQuick 2.7
import QtQuick.Controls 2.1

// One editable row of the details panel: its label, its text field with a validator (four
// dotted octets 0 to 255 unless the row gives its own), and a red frame over the field while
// the field stopped the last save. The row names its label and field (`labelName`,
// `fieldName`) so that they can be found by objectName; edits come out as `edited()`.
LabelledField {
    id: row

    property alias labelText: rowLabel.text
    property alias text: rowField.text
    property alias inputMask: rowField.inputMask
    property alias labelName: rowLabel.objectName
    property alias fieldName: rowField.objectName
    readonly property alias textField: rowField
    // The field's padding left and right together.
    readonly property real fieldPadding: rowField.leftPadding + rowField.rightPadding
    // Marked while this field stopped the last save.
    property bool invalid: false
    property bool editable: true
    property bool labelEnabled: true

    // The user's or a flow's change of the text; none while the page is built (an input mask
    // given by the owner sets the text then).
    signal edited()
    property bool built: false
    Component.onCompleted: built = true

    label: rowLabel
    field: rowField
    validator: addressValidator
    addressField: true

    // Four dotted octets 0 to 255; leading zeros allowed up to three digits.
    RegExpValidator {
        id: addressValidator
        regExp: /^(([01]?[0-9]?[0-9]|2([0-4][0-9]|5[0-5]))\.){3}([01]?[0-9]?[0-9]|2([0-4][0-9]|5[0-5]))$/
    }

    Label {
        textFormat: Text.PlainText
        id: rowLabel
        enabled: row.labelEnabled
        color: enabled ? Theme.frameText : Theme.textDisabled
    }

    TextField {
        id: rowField
        enabled: row.editable
        selectByMouse: true
        onTextChanged: if (row.built) row.edited()
        Accessible.role: Accessible.EditableText
        Accessible.name: rowLabel.text

        FocusFrame {
            objectName: rowField.objectName + "Focus"
        }
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.color: Theme.invalid
            border.width: Theme.invalidBorderWidth
            visible: row.invalid
            z: 1
        }
    }
}
