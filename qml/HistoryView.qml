import QtQuick 2.7
import QtQuick.Controls 2.2

// The journal of every change, newest first: a filter by MAC or name, one entry per change
// (time, device, what was asked, the result in the result colours), and the two actions on
// it. The page gives the model and the run's message; the actions go out as signals.
Popup {
    id: view

    property var model: null
    // Why nothing was sent, or the message of the restore started from here.
    property string message
    property string messageTone
    // Smaller on a low window (a laptop at 200 %), so that the list keeps room for entries.
    property int pixelSize: height < 450 ? 12 : 15

    signal restoreRequested(int row)
    signal exportRequested()

    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    width: parent ? parent.width * 0.94 : 480
    height: parent ? parent.height * 0.94 : 480
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 12
    font.family: Theme.fontFamily

    onOpened: {
        message = ""
        // The model is the window's one: it filters as this field says.
        if (model)
            model.filter = filterField.text
        list.currentIndex = list.count > 0 ? 0 : -1
        filterField.forceActiveFocus()
    }

    function toneColour(tone) {
        return Theme.toneColor(tone)
    }
    // A run that changed nothing has no mark; the list shows a dash in its place.
    function toneGlyph(tone) {
        return Theme.toneMark(tone) || "\u2013"
    }

    background: Rectangle {
        // Dark, for light text that reads (the page's blue gave white 3.5:1).
        color: Theme.ink
        border.color: Theme.highlight
        radius: Theme.frameRadius
    }

    contentItem: Item {
        PlainText {
            id: title
            objectName: "historyTitle"
            anchors.left: parent.left
            anchors.top: parent.top
            // The row is as high as the filter field.
            height: filterField.implicitHeight
            verticalAlignment: Text.AlignVCenter
            text: qsTr("History") + qmlTranslator.e_str
            color: Theme.highlight
            font.family: Theme.fontFamily
            font.pixelSize: view.pixelSize + 4
            font.bold: true
        }
        PlainText {
            id: countText
            objectName: "historyCount"
            anchors.right: parent.right
            anchors.verticalCenter: title.verticalCenter
            text: view.model ? (view.model.count === view.model.totalCount
                                ? qsTr("Changes: %1").arg(view.model.count)
                                : qsTr("%1 of %2").arg(view.model.count).arg(view.model.totalCount)) + qmlTranslator.e_str
                             : ""
            color: "white"
            font.family: Theme.fontFamily
            font.pixelSize: view.pixelSize
        }

        // Beside the title and the count, so that a low window keeps its height for the list.
        FormField {
            id: filterField
            objectName: "historyFilter"
            anchors.verticalCenter: title.verticalCenter
            anchors.left: title.right
            anchors.leftMargin: 12
            anchors.right: countText.left
            anchors.rightMargin: 12
            placeholderText: qsTr("Filter by MAC or name") + qmlTranslator.e_str
            font.family: Theme.fontFamily
            font.pixelSize: view.pixelSize
            selectByMouse: true
            onTextChanged: {
                if (view.model)
                    view.model.filter = text
                list.currentIndex = list.count > 0 ? 0 : -1
            }
            Keys.onDownPressed: list.forceActiveFocus()
        }

        Rectangle {
            id: listFrame
            anchors.top: filterField.bottom
            anchors.topMargin: 6
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: messageBox.visible ? messageBox.top : buttons.top
            anchors.bottomMargin: 8
            color: "#22FFFFFF"
            border.color: Theme.frameBorder
            radius: Theme.entryRadius

            PlainText {
                objectName: "historyEmpty"
                anchors.centerIn: parent
                width: parent.width - 20
                visible: list.count === 0
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: (view.model && view.model.totalCount > 0 ? qsTr("No change matches the filter.")
                                                               : qsTr("No change has been made yet."))
                      + qmlTranslator.e_str
                color: "white"
                font.family: Theme.fontFamily
                font.pixelSize: view.pixelSize
            }

            ListView {
                id: list
                objectName: "historyList"
                anchors.fill: parent
                anchors.margins: 2
                clip: true
                model: view.model
                currentIndex: -1
                keyNavigationWraps: false
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                delegate: Rectangle {
                    id: entry
                    objectName: "historyEntry" + index
                    width: list.width
                    height: entryColumn.implicitHeight + 10
                    color: ListView.isCurrentItem ? Theme.highlightPale : (index % 2 ? Theme.stripeOnDark : "transparent")
                    readonly property bool current: ListView.isCurrentItem

                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            list.currentIndex = index
                            list.forceActiveFocus()
                        }
                    }

                    Column {
                        id: entryColumn
                        x: 6
                        y: 5
                        width: parent.width - 12
                        spacing: 2
                        PlainText {
                            objectName: "historyDevice"
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: model.time + "  " + model.device
                            color: entry.current ? Theme.ink : "white"
                            font.family: Theme.fontFamily
                            font.pixelSize: view.pixelSize
                            font.bold: true
                        }
                        PlainText {
                            objectName: "historyAsked"
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: model.asked
                            color: entry.current ? Theme.ink : "white"
                            font.family: Theme.fontFamily
                            font.pixelSize: view.pixelSize
                        }
                        Row {
                            width: parent.width
                            spacing: 6
                            Rectangle {
                                width: resultText.font.pixelSize + 4
                                height: width
                                radius: width / 2
                                color: view.toneColour(model.tone)
                                PlainText {
                                    anchors.centerIn: parent
                                    text: view.toneGlyph(model.tone)
                                    color: "white"
                                    font.pixelSize: view.pixelSize - 2
                                    font.bold: true
                                }
                            }
                            PlainText {
                                id: resultText
                                objectName: "historyResult"
                                width: parent.width - x
                                wrapMode: Text.Wrap
                                text: model.result
                                // The result in its tone's colour, as text and not only on the mark.
                                color: entry.current ? Theme.toneColorOnPale(model.tone) : Theme.toneColorOnDark(model.tone)
                                font.family: Theme.fontFamily
                                font.pixelSize: view.pixelSize
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            id: messageBox
            objectName: "historyMessageBox"
            visible: view.message !== ""
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: buttons.top
            anchors.bottomMargin: 8
            height: Math.min(messageText.implicitHeight + 12, parent.height / 3)
            color: view.messageTone === "" || view.messageTone === "pending" ? Theme.ink : view.toneColour(view.messageTone)
            radius: Theme.entryRadius
            PlainText {
                id: messageText
                objectName: "historyMessage"
                anchors.fill: parent
                anchors.margins: 6
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                text: view.message
                color: view.messageTone === "" || view.messageTone === "pending" ? Theme.highlight : "white"
                font.family: Theme.fontFamily
                font.pixelSize: view.pixelSize
            }
        }

        Flow {
            id: buttons
            objectName: "historyButtons"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            spacing: 8
            layoutDirection: Qt.RightToLeft

            Button {
                objectName: "buttonHistoryClose"
                text: qsTr("Close") + qmlTranslator.e_str
                font.family: Theme.fontFamily
                font.pixelSize: view.pixelSize
                onClicked: view.close()
                Accessible.name: text
                FocusFrame {}
            }
            Button {
                objectName: "buttonRestore"
                text: qsTr("Restore these settings") + qmlTranslator.e_str
                font.family: Theme.fontFamily
                font.pixelSize: view.pixelSize
                enabled: list.currentItem !== null && view.model !== null && list.currentIndex >= 0
                onClicked: view.restoreRequested(list.currentIndex)
                Accessible.name: text
                FocusFrame {}
            }
            Button {
                objectName: "buttonCommissioning"
                text: qsTr("Export commissioning list\u2026") + qmlTranslator.e_str
                font.family: Theme.fontFamily
                font.pixelSize: view.pixelSize
                onClicked: view.exportRequested()
                Accessible.name: text
                FocusFrame {}
            }
        }
    }
}
