import QtQuick 2.7
import QtQuick.Controls 2.1

// The device list's scroll bar, made by the table when its rows first overflow the list:
// until then there is nothing to scroll, and the controls' module stays out of the start.
// Made as a child of the list; it attaches itself as the list's vertical bar.
ScrollBar {
    objectName: "listScrollBar"
    policy: parent && parent.contentHeight > parent.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    Component.onCompleted: parent.ScrollBar.vertical = this
}
