import QtQuick 2.7

// The page's caption above the device table: "Number of Devices:", the count, and how many
// are selected for a batch. Its height gives the page's base font size, which every other
// text follows (`pixelSize`). The texts keep the page's translation context.
Item {
    id: caption

    property alias number: textOrvoNumber.text
    property int selectionCount: 0
    property string selectionText
    // The base font size of the page.
    readonly property alias pixelSize: labelOrvo.font.pixelSize

    PlainText {
        id: labelOrvo
        objectName: "labelOrvo"
        width: Math.min(implicitWidth, caption.width * 0.5)
        height: caption.height
        horizontalAlignment: Text.AlignLeft
        color: Theme.caption
        text: qsTranslate("ModelListItem", "Number of Devices:") + qmlTranslator.e_str
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Theme.minimumPixelSize
        font.family: Theme.fontFamily
        font.pixelSize: (height <= 28) ? height * 0.75 : 21
    }

    PlainText {
        id: textOrvoNumber
        objectName: "textOrvoNumber"
        anchors.top: labelOrvo.top
        anchors.left: labelOrvo.left
        anchors.leftMargin: labelOrvo.contentWidth + 10
        width: labelOrvo.width * 0.5
        height: labelOrvo.height
        color: Theme.caption
        text: ""
        font.family: Theme.fontFamily
        font.pixelSize: labelOrvo.font.pixelSize
    }

    // How many devices are selected for a batch, after the count.
    PlainText {
        objectName: "textSelectionCount"
        anchors.top: labelOrvo.top
        anchors.left: textOrvoNumber.left
        anchors.leftMargin: textOrvoNumber.contentWidth + labelOrvo.font.pixelSize
        height: labelOrvo.height
        visible: caption.selectionCount > 0
        color: Theme.caption
        text: caption.selectionText + qmlTranslator.e_str
        font.family: Theme.fontFamily
        font.pixelSize: labelOrvo.font.pixelSize
    }
}
