import QtQuick 2.7
import QtQuick.Controls 2.5

// A text field in the house look: white with a plain border (grey when it cannot be edited),
// its keyboard focus shown by the ring every control has rather than the style's own.
TextField {
    id: field

    selectByMouse: true
    font.family: Theme.fontFamily
    color: enabled ? Theme.text : Theme.textDisabled
    placeholderTextColor: Theme.placeholder
    Accessible.role: Accessible.EditableText
    // Its hint, unless the form names it after its label.
    Accessible.name: placeholderText
    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 28
        color: field.enabled ? Theme.fieldEditable : Theme.fieldDisabled
        border.color: Theme.fieldBorder
        radius: Theme.entryRadius
    }

    FocusFrame {
        objectName: field.objectName + "Focus"
    }
}
