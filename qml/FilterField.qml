import QtQuick 2.7

// The table's filter: a one-line text box in the look of the form fields (white, a plain
// border, the hint in grey while it is empty, the focus ring of every control). Made of Qt
// Quick's own text input rather than the controls' text field: the table is on screen from the
// first frame, and the controls' module would cost every start about 3 MiB and a tenth of its
// work for this one box. The module loads later, with the first pop-up, the details or a list
// too long to show whole. The input clips its text to the box; the ring lies outside it.
FocusScope {
    id: field

    property alias text: input.text
    property alias font: input.font
    property alias selectByMouse: input.selectByMouse
    // The grey hint shown while the box is empty; also its name for a screen reader.
    property string placeholderText

    activeFocusOnTab: true
    implicitWidth: 120
    implicitHeight: 28

    Rectangle {
        anchors.fill: parent
        color: field.enabled ? Theme.fieldEditable : Theme.fieldDisabled
        border.color: Theme.fieldBorder
        radius: Theme.entryRadius
    }

    TextInput {
        id: input
        objectName: field.objectName + "Input"
        anchors.fill: parent
        focus: true
        clip: true
        leftPadding: 10
        rightPadding: 6
        topPadding: 6
        bottomPadding: 6
        verticalAlignment: TextInput.AlignVCenter
        font.family: Theme.fontFamily
        color: field.enabled ? Theme.text : Theme.textDisabled
        Accessible.role: Accessible.EditableText
        Accessible.name: field.placeholderText
    }

    PlainText {
        objectName: field.objectName + "Placeholder"
        x: input.leftPadding
        y: input.topPadding
        width: field.width - input.leftPadding - input.rightPadding
        height: field.height - input.topPadding - input.bottomPadding
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font: input.font
        color: Theme.placeholder
        text: field.placeholderText
        visible: input.text === "" && input.preeditText === ""
    }

    FocusFrame {
        objectName: field.objectName + "Focus"
    }
}
