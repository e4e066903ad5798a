import QtQuick 2.7

// One cell of the batch tables: a line of text in the house font, in the middle of the row's
// height, cut with "…" when the column is too narrow. `column` and `widths` give its width.
PlainText {
    property int column: -1
    property var widths: []
    property int pixelSize: 14

    width: column >= 0 && column < widths.length ? widths[column] : implicitWidth
    height: parent ? parent.height : implicitHeight
    leftPadding: 4
    verticalAlignment: Text.AlignVCenter
    elide: Text.ElideRight
    color: Theme.text
    font.family: Theme.fontFamily
    font.pixelSize: pixelSize
}
