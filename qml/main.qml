import QtQuick 2.7
import QtQuick.Controls 1.4

ApplicationWindow {
    id: mainWindow
    visible: true
    width: 1280
    height: 720
    title: qsTr("ORVO Network Configuration Tool ") + qmlTranslator.e_str + orvoObject.getVersion()
}
