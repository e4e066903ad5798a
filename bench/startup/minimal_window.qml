import QtQuick 2.7
import QtQuick.Controls 1.4

ApplicationWindow {
    visible: true
    width: 1280
    height: 720
    title: "Start-up baseline"

    Label {
        anchors.centerIn: parent
        text: "Start-up baseline"
    }
}
