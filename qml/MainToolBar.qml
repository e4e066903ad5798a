import QtQuick 2.7
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.3

// The window's tool bar: one button per action, in order from the left (Search, Clear,
// Configure selected…, Reboot selected…). Tab reaches each of them, with the ring every
// control shows; each is named "<action>Button" after its action's object name.
ToolBar {
    id: bar

    property list<Action> actions

    RowLayout {
        anchors.fill: parent

        Repeater {
            model: bar.actions.length

            ToolButton {
                readonly property string baseName: bar.actions[index].objectName.replace(/Action$/, "")
                objectName: baseName + "Button"
                action: bar.actions[index]
                activeFocusOnTab: true
                FocusFrame { objectName: baseName + "ButtonFocus" }
            }
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
