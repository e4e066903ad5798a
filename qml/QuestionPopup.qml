import QtQuick 2.7
import QtQuick.Controls 2.1

// A question before a command that cannot be taken back, in the middle of its parent;
// Continue runs the function given to ask(), Cancel (or Escape) runs nothing.
Popup {
    id: popup

    property var onConfirm: null
    // The question as asked; the popup shows it with its MAC address kept on one line.
    property string text
    property int pixelSize: 21

    function ask(question, confirmed) {
        onConfirm = confirmed
        popup.text = question
        open()
    }

    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    width: parent ? Math.min(parent.width * 0.9, Math.max(parent.width * 0.45, 420)) : 420
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    font.family: Theme.fontFamily
    padding: 16

    contentItem: Column {
        spacing: 16
        PlainText {
            id: questionText
            objectName: "questionText"
            // A MAC address is one word: word joiners after its colons keep it on one line.
            text: popup.text.replace(/([0-9A-Fa-f]{2}):(?=[0-9A-Fa-f]{2})/g, "$1:\u2060")
            width: parent.width
            wrapMode: Text.WordWrap
            color: Theme.highlight
            font.family: Theme.fontFamily
            font.pixelSize: popup.pixelSize
        }
        Row {
            anchors.right: parent.right
            spacing: 10
            Button {
                objectName: "buttonQuestionCancel"
                text: qsTranslate("ModelListItem", "Cancel") + qmlTranslator.e_str
                font.family: Theme.fontFamily
                onClicked: popup.close()
            }
            Button {
                objectName: "buttonQuestionConfirm"
                text: qsTranslate("ModelListItem", "Continue") + qmlTranslator.e_str
                font.family: Theme.fontFamily
                onClicked: {
                    var confirmed = popup.onConfirm
                    popup.close()
                    if (confirmed)
                        confirmed()
                }
            }
        }
    }
    background: Rectangle {
        color: Theme.ink
        border.color: Theme.highlight
        radius: 6
    }
    onClosed: onConfirm = null
}
