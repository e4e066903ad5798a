import QtQuick 2.7

// The details' buttons in a row: Reboot under the labels; Default and Save right-aligned
// under the fields, declared left to right, the order Tab visits them. Each click comes out
// as its request; the panel decides what follows.
Item {
    id: row

    property real labelWidth: 100
    property real fieldWidth: 200
    property int pixelSize: 14
    property bool commandsAvailable: false
    property bool canSave: false
    readonly property alias saveEnabled: buttonSave.enabled
    readonly property bool defaultFocused: buttonDefault.activeFocus
    readonly property bool rebootFocused: buttonReboot.activeFocus

    signal rebootRequested()
    signal defaultRequested()
    signal saveRequested()

    // The captions keep the page's translation context, where they have always been.
    PanelButton {
        id: buttonReboot
        objectName: "buttonReboot"
        anchors.left: parent.left
        anchors.top: parent.top
        width: row.labelWidth
        height: parent.height
        enabled: row.commandsAvailable
        caption: qsTranslate("ModelListItem", "Reboot") + qmlTranslator.e_str
        captionObjectName: "textRebootButton"
        pixelSize: row.pixelSize
        onClicked: row.rebootRequested()
    }

    PanelButton {
        id: buttonDefault
        objectName: "buttonDefault"
        anchors.right: buttonSave.left
        anchors.rightMargin: 10
        anchors.top: buttonSave.top
        width: row.fieldWidth * 0.4
        height: buttonSave.height
        enabled: row.commandsAvailable
        caption: qsTranslate("ModelListItem", "Default") + qmlTranslator.e_str
        captionObjectName: "textDefault"
        pixelSize: row.pixelSize
        // Red, with a white caption: it restores the factory settings.
        topColor: Theme.dangerLight
        bottomColor: Theme.danger
        captionColor: "white"
        onClicked: row.defaultRequested()
    }

    PanelButton {
        id: buttonSave
        objectName: "buttonSave"
        anchors.right: parent.right
        anchors.top: parent.top
        width: row.fieldWidth * 0.55
        height: parent.height
        enabled: row.canSave
        caption: qsTranslate("ModelListItem", "Save") + qmlTranslator.e_str
        captionObjectName: "textsave"
        pixelSize: row.pixelSize
        // A click: releasing the pointer outside the held button runs nothing.
        onClicked: row.saveRequested()
    }
}
