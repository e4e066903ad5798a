import QtQuick 2.7
import QtQuick.Controls 2.1

// An entry's own menu in the device table: copy its MAC or IP address, open its web page
// (not for a device that did not answer the last search: its address may be stale).
// `viewRow` is the entry; `list` the device list (C++).
Menu {
    id: entryMenu

    property QtObject list: null
    property int viewRow: -1
    // The list's columns as copyText() counts them.
    property int ipColumn: 1
    property int macColumn: 2

    signal webPageRequested(url address)

    font.family: Theme.fontFamily

    MenuItem {
        objectName: "menuCopyMac"
        text: qsTranslate("ModelListItem", "Copy MAC address") + qmlTranslator.e_str
        onTriggered: entryMenu.list.copyText(entryMenu.viewRow, entryMenu.macColumn)
    }
    MenuItem {
        objectName: "menuCopyIp"
        text: qsTranslate("ModelListItem", "Copy IP address") + qmlTranslator.e_str
        onTriggered: entryMenu.list.copyText(entryMenu.viewRow, entryMenu.ipColumn)
    }
    MenuItem {
        objectName: "menuOpenWebPage"
        text: qsTranslate("ModelListItem", "Open web page") + qmlTranslator.e_str
        enabled: entryMenu.viewRow >= 0 && entryMenu.list !== null
                 && String(entryMenu.list.webPage(entryMenu.viewRow)) !== ""
        onTriggered: entryMenu.webPageRequested(entryMenu.list.webPage(entryMenu.viewRow))
    }
}
