import QtQuick 2.7

// The result of a save, reboot or default under the details' buttons: the message in the
// colour of its tone, with the tone's mark in a white disc so that the results differ
// without their colours too, and the seconds left while the device is watched for. A text
// longer than four lines at its size is drawn smaller, never cut.
Rectangle {
    id: box

    // confirmed, refused, noAnswer, pending or "" (nothing was sent).
    property string tone
    property string message
    property string returnMessage
    property int secondsLeft: 0
    property int pixelSize: 14
    property int messagePixelSize: 13

    color: Theme.toneColor(tone)
    radius: Theme.entryRadius

    Rectangle {
        id: resultIcon
        objectName: "resultIcon"
        visible: iconText.text !== ""
        anchors.left: parent.left
        anchors.leftMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        width: Math.round(box.pixelSize * 1.4)
        height: width
        radius: width / 2
        color: "white"

        PlainText {
            id: iconText
            objectName: "resultIconText"
            anchors.centerIn: parent
            font.bold: true
            font.pixelSize: parent.width * 0.7
            color: box.color
            text: Theme.toneMark(box.tone)
        }
    }

    PlainText {
        objectName: "textReboot"
        anchors.fill: parent
        anchors.margins: 6
        anchors.leftMargin: resultIcon.visible ? resultIcon.width + 12 : 6
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        fontSizeMode: Text.Fit
        minimumPixelSize: Theme.minimumPixelSize
        color: box.tone === "" || box.tone === "pending" ? Theme.highlight : "white"
        // The texts keep the page's translation context, where they have always been.
        text: (box.message !== "" ? box.message : qsTranslate("ModelListItem", "Please reboot this device: \n"))
              + (box.returnMessage !== "" ? "\n" + box.returnMessage : "")
              // The countdown kept whole on one line, never "left" alone on the next.
              + (box.secondsLeft > 0 ? "\u00A0" + qsTranslate("ModelListItem", "%1 s left").arg(box.secondsLeft).replace(/ /g, "\u00A0") : "")
              + qmlTranslator.e_str
        font.family: Theme.fontFamily
        font.pixelSize: box.messagePixelSize
    }
}
