import QtQuick 2.7
import QtQuick.Controls 2.1

// A row's explanation of its shared address, made the first time the pointer rests on a
// marked row. It names other devices, whose names came from the network: a tool tip of its
// own, whose text is plain (the style's reads markup). `shown` says when it is wanted.
ToolTip {
    id: conflictTip

    property bool shown: false

    objectName: "conflictToolTip"
    visible: shown
    delay: 300
    contentItem: PlainText {
        text: conflictTip.text
        font: conflictTip.font
        wrapMode: Text.Wrap
        color: Theme.text
    }
}
