import QtQuick 2.12

// A piece of the device page: its qsTr calls share the page's translation context
// "ModelListItem", which is the base name of this file.
Item {
    property alias saveText: saveLabel.text
    property alias configuredText: configuredLabel.text

    Text {
        id: saveLabel
        text: qsTr("Save") + qmlTranslator.e_str
    }
    Text {
        id: configuredLabel
        text: qsTr(" is configured.\nPlease scan to refresh.") + qmlTranslator.e_str
    }
}
