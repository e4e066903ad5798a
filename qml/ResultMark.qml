import QtQuick 2.7

// The result of a run as the details panel's result face shows it: a white disc with a
// green ✓ (confirmed), a red ✕ (refused) or an amber ? (no answer) in the tone's colour;
// nothing while the run is pending. `tone` is the run's tone as the C++ side names it.
Rectangle {
    id: mark

    property string tone
    // The colour of the tone; Theme.ink while pending.
    readonly property color toneColor: Theme.toneColor(tone)

    radius: width / 2
    color: "white"
    border.color: toneColor
    border.width: 1
    visible: markText.text !== ""

    PlainText {
        id: markText
        objectName: "resultMarkText"
        anchors.centerIn: parent
        font.bold: true
        font.pixelSize: Math.max(6, parent.width * 0.7)
        color: mark.toneColor
        text: Theme.toneMark(mark.tone)
    }
}
