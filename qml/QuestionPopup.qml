import QtQuick 2.7
import QtQuick.Controls 2.1

// A question before a command that cannot be taken back, in the middle of its parent. Its
// two buttons name what they do: the confirming one runs the function given to ask(), the
// other (or Escape) runs nothing. Enter presses the button that has the focus, which is the
// default button when the question opens: the confirming one, or the other when ask() was
// told that keeping things as they are is the safer answer.
Popup {
    id: popup

    property var onConfirm: null
    // The question as asked; the popup shows it with its MAC address kept on one line.
    property string text
    property string confirmText
    property string cancelText
    // True: the button that runs nothing is the default one.
    property bool cancelIsDefault: false
    property int pixelSize: 21

    // question and both labels translated by the caller; keepIsDefault: see cancelIsDefault.
    function ask(question, confirmed, confirmLabel, cancelLabel, keepIsDefault) {
        onConfirm = confirmed
        popup.text = question
        popup.confirmText = confirmLabel
        popup.cancelText = cancelLabel
        popup.cancelIsDefault = keepIsDefault === true
        open()
    }

    function confirm() {
        var confirmed = popup.onConfirm
        popup.close()
        if (confirmed)
            confirmed()
    }

    // Enter: the focused button, else the default one.
    function pressFocused() {
        if (cancelButton.activeFocus || (!confirmButton.activeFocus && cancelIsDefault))
            popup.close()
        else
            popup.confirm()
    }

    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    // Wide enough for both buttons side by side, within the parent.
    width: parent ? Math.min(parent.width * 0.9, Math.max(parent.width * 0.45, 420,
                                                          cancelButton.implicitWidth + confirmButton.implicitWidth
                                                          + 10 + leftPadding + rightPadding)) : 420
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
        // Anchored rather than in a Row: the labels change with each question, and anchors
        // place the buttons at once, where a Row would wait for the next frame.
        Item {
            width: parent.width
            height: Math.max(cancelButton.height, confirmButton.height)
            Button {
                id: cancelButton
                objectName: "buttonQuestionCancel"
                anchors.right: confirmButton.left
                anchors.rightMargin: 10
                text: popup.cancelText
                highlighted: popup.cancelIsDefault
                font.family: Theme.fontFamily
                onClicked: popup.close()
                Accessible.name: text
                FocusFrame {}
            }
            Button {
                id: confirmButton
                objectName: "buttonQuestionConfirm"
                anchors.right: parent.right
                text: popup.confirmText
                highlighted: !popup.cancelIsDefault
                font.family: Theme.fontFamily
                onClicked: popup.confirm()
                Accessible.name: text
                FocusFrame {}
            }
        }
        Keys.onReturnPressed: popup.pressFocused()
        Keys.onEnterPressed: popup.pressFocused()
    }
    background: Rectangle {
        color: Theme.ink
        border.color: Theme.highlight
        radius: 6
    }
    onOpened: (cancelIsDefault ? cancelButton : confirmButton).forceActiveFocus(Qt.TabFocusReason)
    onClosed: onConfirm = null
}
