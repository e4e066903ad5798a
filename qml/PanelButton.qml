import QtQuick 2.7
import QtQuick.Controls 2.1

// A button of the details panel: a caption fitted to the face and a vertical gradient from
// `topColor` to `bottomColor`, turned round while pressed. Disabled, it is grey, caption
// and face alike, so it looks disabled.
Button {
    id: button

    property alias caption: captionText.text
    property alias captionObjectName: captionText.objectName
    property int pixelSize: 14
    property color topColor: Theme.highlightPale
    property color bottomColor: Theme.highlight
    // The caption's colour on the face; white on a dark face.
    property color captionColor: Theme.text

    highlighted: true
    Accessible.role: Accessible.Button
    Accessible.name: caption

    PlainText {
        id: captionText
        fontSizeMode: Text.Fit
        minimumPixelSize: Theme.minimumPixelSize
        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: button.enabled ? button.captionColor : Theme.textDisabled
        font.family: Theme.fontFamily
        font.pixelSize: button.pixelSize
    }

    FocusFrame {
        objectName: button.objectName + "Focus"
    }
    background: Rectangle {
        anchors.fill: parent
        border.width: button.activeFocus ? 2 : 1
        border.color: button.enabled ? Theme.border : Theme.borderDisabled
        radius: Theme.buttonRadius
        gradient: Gradient {
            GradientStop {
                position: 0
                color: !button.enabled ? Theme.faceDisabledTop : (button.pressed ? button.bottomColor : button.topColor)
            }
            GradientStop {
                position: 1
                color: !button.enabled ? Theme.faceDisabledBottom : (button.pressed ? button.topColor : button.bottomColor)
            }
        }
    }
}
