import QtQuick 2.7
import QtQuick.Controls 2.2

// The About pop-up: the program's name, its version and the copyright, fading in over the
// middle of the window; Escape or a press outside closes it. Its texts keep the main
// window's translation context, where they have always been.
Popup {
    id: popup

    property string version

    width: 480
    height: 200
    x: parent ? parent.width / 2 - width / 2 : 0
    y: parent ? parent.height / 2 - height / 2 : 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    font.family: Theme.fontFamily
    opacity: 0

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
        }
    }

    contentItem: Rectangle {
        color: Theme.highlight
        radius: 3

        Label {
            textFormat: Text.PlainText
            objectName: "about"
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.ink
            font.family: Theme.fontFamily
            font.pointSize: 14
            text: qsTranslate("main", "ORVO Network Configuration Tool") + qmlTranslator.e_str + "\n\n"
                  + popup.version + "\n\n"
                  + qsTranslate("main", "Copyright \u00A9 ORVO. All rights reserved.") + qmlTranslator.e_str
        }
    }
}
