import QtQuick 2.7

// The table's filter: a one-line text box in the look of the form fields (white, a plain
// border, the hint in grey while it is empty, the focus ring of every control). Made of Qt
// Quick's own text input rather than the controls' text field: the table is on screen from the
// first frame, and the controls' module would cost every start about 3 MiB and a tenth of its
// work for this one box. The module loads later, with the first pop-up, the details or a list
// too long to show whole.
TextInput {
    id: field

    // The grey hint shown while the box is empty; also its name for a screen reader.
    property string placeholderText

    activeFocusOnTab: true
    selectByMouse: true
    clip: true
    leftPadding: 10
    rightPadding: 6
    topPadding: 6
    bottomPadding: 6
    verticalAlignment: TextInput.AlignVCenter
    font.family: Theme.fontFamily
    color: enabled ? Theme.text : Theme.textDisabled
    Accessible.role: Accessible.EditableText
    Accessible.name: placeholderText

    Rectangle {
        anchors.fill: parent
        z: -1
        color: field.enabled ? Theme.fieldEditable : Theme.fieldDisabled
        border.color: Theme.fieldBorder
        radius: Theme.entryRadius
    }

    PlainText {
        objectName: field.objectName + "Placeholder"
        x: field.leftPadding
        y: field.topPadding
        width: field.width - field.leftPadding - field.rightPadding
        height: field.height - field.topPadding - field.bottomPadding
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font: field.font
        color: Theme.placeholder
        text: field.placeholderText
        visible: field.text === "" && field.preeditText === ""
    }

    FocusFrame {
        objectName: field.objectName + "Focus"
    }
}
