import QtQuick 2.7
import QtQuick.Controls 2.3

// The pop-up that holds the details panel (its contentItem): at the right of the page, as
// wide as the panel's rows need and never wider than the page, as high as its content and
// never higher than the page (there the panel scrolls), level with the table's frame as far
// as the page's height allows. It fades in. Not modal: Escape (the panel's) and a press
// outside (the page's shade) ask first when edits would be lost, where a modal pop-up
// would take that press itself and close.
Popup {
    property real pageWidth: 800
    property real pageHeight: 600
    property int panelPixelSize: 14
    property real neededHeight: 400
    property real topY: 0

    width: Math.min(pageWidth - 16, Math.max(pageWidth * 0.5, 22 * panelPixelSize + 60))
    height: Math.min(neededHeight, pageHeight - 16)
    x: Math.max(8, pageWidth - width - pageWidth * 0.02)
    y: Math.max(8, Math.min(topY, pageHeight - height - 8))
    focus: true
    modal: false
    dim: false
    closePolicy: Popup.NoAutoClose
    font.family: Theme.fontFamily
    opacity: 0
    // The details panel draws its own rounded frame and fills the pop-up: no square
    // background behind its corners.
    padding: 0
    background: Item {}

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
        }
    }
}
