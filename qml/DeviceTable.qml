import QtQuick 2.15

// The device table on its frame: the filter with "n of m" and the network card in use, the
// column headers (sorted by IP address at first; a click sorts by the column, a second click
// turns the order round), one
// DeviceRow per shown device, and how the search went once its time is up. `list` is the
// device list (C++); a click on an entry, or Enter on the current one, selects it alone and
// comes out as `entryClicked(viewRow)`. Ctrl-click toggles an entry in the selection,
// Shift-click selects from the last clicked one; the list decides. The list takes the
// keyboard focus (Tab from the filter): the arrows, Home and End move the current entry,
// Shift+arrows extend the selection, Ctrl+Space toggles the current entry, Ctrl+A selects
// every shown entry, Ctrl+C copies the current entry's MAC address and Ctrl+Shift+C its IP
// address. A right click opens a menu that copies either or asks for the device's web page
// (`webPageRequested(url)`); the menu is made at its first use.
PanelFrame {
    id: table

    property QtObject list: null
    // Tells the mode of an entry from its mode text.
    property QtObject presenter: null
    // The page's font size: the table's is this or smaller.
    property int basePixelSize: 21
    property alias currentIndex: maclistviewall.currentIndex

    // The list's columns as copyText() counts them.
    readonly property int ipColumn: 1
    readonly property int macColumn: 2

    signal entryClicked(int viewRow)
    signal webPageRequested(url address)

    function focusList() {
        maclistviewall.forceActiveFocus()
    }

    // The table's font: the page's, or smaller (never below 11 px) in a frame too narrow for
    // its 72 characters (about 44 em); a still narrower frame scrolls sideways.
    readonly property int cellPixelSize: Math.max(11, Math.min(basePixelSize, Math.floor(maclistviewall.width / 44)))
    readonly property real rowWidth: Math.max(maclistviewall.width, 44 * cellPixelSize)
    readonly property int rowHeight: Math.round(cellPixelSize * 1.7)
    // Column widths in characters: host name, IP address (with the conflict mark), MAC
    // address, mode, model. A header's right edge can be dragged: the column takes from its right neighbour, so the
    // row keeps its width; no column gets narrower than three characters.
    property var columnChars: [16, 18, 18, 6, 14]
    function resizeColumn(column, deltaPixels) {
        if (column < 0 || column >= columnChars.length - 1)
            return
        var chars = columnChars.slice()
        var delta = deltaPixels * 72 / rowWidth
        delta = Math.max(3 - chars[column], Math.min(chars[column + 1] - 3, delta))
        chars[column] += delta
        chars[column + 1] -= delta
        columnChars = chars
    }
    readonly property var columnWidths: columnChars.map(function (chars) { return rowWidth * chars / 72 })
    // The height between the tools above the list and the outcome below it (or the frame's
    // bottom while the outcome is not shown), read from those parts, not from the list.
    readonly property real listRoom: (textSearchOutcome.visible && list.total > 0 ? textSearchOutcome.y : height)
                                     - listTools.y - listTools.height - 20

    // Filter, "n of m" and the network card in use, above the table.
    Item {
        id: listTools
        objectName: "listTools"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 10
        height: Math.round(table.cellPixelSize * 2)

        FilterField {
            id: textFilter
            objectName: "textFilter"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(parent.width * 0.4, table.cellPixelSize * 18)
            height: parent.height
            selectByMouse: true
            font.family: Theme.fontFamily
            font.pixelSize: table.cellPixelSize
            placeholderText: qsTranslate("ModelListItem", "Filter") + qmlTranslator.e_str
            onTextChanged: table.list.filterText = text
        }

        PlainText {
            id: textShownCount
            objectName: "textShownCount"
            anchors.left: textFilter.right
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.frameText
            font.family: Theme.fontFamily
            font.pixelSize: table.cellPixelSize
            text: table.list.countText + qmlTranslator.e_str
            // The caption counts the devices; "n of m" only says more while a filter hides some.
            visible: textFilter.text !== ""
        }

        PlainText {
            objectName: "textNetworkCard"
            anchors.left: textShownCount.right
            anchors.leftMargin: 16
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideLeft
            color: Theme.frameText
            font.family: Theme.fontFamily
            font.pixelSize: table.cellPixelSize
            text: table.list.networkCard + qmlTranslator.e_str
        }
    }

    Component {
        id: listHeader

        Rectangle {
            objectName: "listHeader"
            z: 2
            width: table.rowWidth
            height: table.rowHeight
            color: Theme.ink
            radius: Theme.entryRadius

            Row {
                anchors.fill: parent

                Repeater {
                    model: [
                        {name: "headerName", text: QT_TRANSLATE_NOOP("ModelListItem", "Host Name")},
                        // Headers in title case, as "Host Name".
                        {name: "headerIp", text: QT_TRANSLATE_NOOP("ModelListItem", "IP Address")},
                        {name: "headerMac", text: QT_TRANSLATE_NOOP("ModelListItem", "MAC Address")},
                        {name: "headerMode", text: QT_TRANSLATE_NOOP("ModelListItem", "Mode")},
                        {name: "headerModel", text: QT_TRANSLATE_NOOP("ModelListItem", "Model")}
                    ]

                    PlainText {
                        objectName: modelData.name
                        // Each over the next: its edge's grab zone reaches into the next header.
                        z: 5 - index
                        width: table.columnWidths[index]
                        height: parent.height
                        leftPadding: index === 1 ? table.cellPixelSize + 6 : (index === 0 ? 6 : 0)
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        color: Theme.highlight
                        font.family: Theme.fontFamily
                        font.bold: true
                        font.pixelSize: table.cellPixelSize
                        text: qsTranslate("ModelListItem", modelData.text) + qmlTranslator.e_str
                              + (table.list.sortColumn === index ? (table.list.sortAscending ? " \u25B2" : " \u25BC") : "")

                        MouseArea {
                            anchors.fill: parent
                            onClicked: table.list.sortBy(index)
                        }

                        // The column's right edge: drag to resize (not on the last column). A
                        // thin line shows it; the grab zone lies on both sides of that line.
                        Rectangle {
                            visible: index < 4
                            anchors.horizontalCenter: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: 1
                            height: parent.height * 0.6
                            color: Theme.highlight
                            opacity: edge.containsMouse || edge.pressed ? 1 : 0.5
                        }
                        MouseArea {
                            id: edge
                            objectName: modelData.name + "Edge"
                            visible: index < 4
                            z: 1
                            anchors.horizontalCenter: parent.right
                            width: 10
                            height: parent.height
                            hoverEnabled: true
                            cursorShape: Qt.SplitHCursor
                            property real pressX: 0
                            onPressed: pressX = mouse.x
                            onPositionChanged: if (pressed) table.resizeColumn(index, mouse.x - pressX)
                        }
                    }
                }
            }
        }
    }

    ListView {
        id: maclistviewall
        objectName: "maclistviewall"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: listTools.bottom
        anchors.margins: 10
        // Whole rows (the header's and the entries'): a list that does not scroll shows no
        // entry cut at the bottom, also while a search runs and the outcome below is not
        // shown yet.
        height: Math.max(0, Math.floor(table.listRoom / table.rowHeight) * table.rowHeight)
        model: table.list.model
        // A site lists thousands of devices: scrolling reuses the rows that leave the view
        // instead of building a new one for every entry that enters it.
        reuseItems: true
        delegate: DeviceRow {
            width: table.rowWidth
            height: table.rowHeight
            pixelSize: table.cellPixelSize
            columnWidths: table.columnWidths
            // A removed entry's roles read undefined until its row goes: shown as empty.
            hostName: model.name || ""
            address: model.ip || ""
            mac: model.mac || ""
            dhcp: table.presenter.isDhcpMode(model.isdhcp || "")
            modelName: model.modelname || ""
            conflict: model.conflict === true
            conflictText: model.conflict ? table.list.conflictText(model.controllerRow) + qmlTranslator.e_str : ""
            selected: model.selected === true
            striped: index % 2 === 1
            present: model.present
            lastSeenText: model.present ? "" : table.list.lastSeenText(index) + qmlTranslator.e_str
            current: ListView.isCurrentItem && maclistviewall.activeFocus
            // Rows are recycled: a pooled row's roles and index are rebound when it takes its
            // next entry; until then its conflict tip, a pop-up of its own, must not stay up.
            ListView.onPooled: pooled = true
            ListView.onReused: pooled = false
            onClicked: {
                maclistviewall.currentIndex = index
                if (modifiers & (Qt.ControlModifier | Qt.ShiftModifier))
                    table.list.selectWith(index, modifiers)
                else
                    table.entryClicked(index)
            }
            onMenuRequested: {
                maclistviewall.currentIndex = index
                var at = mapToItem(table, x, y)
                entryMenuLoader.active = true
                var entryMenu = entryMenuLoader.item
                entryMenu.viewRow = index
                entryMenu.x = Math.min(at.x, table.width - entryMenu.width)
                entryMenu.y = Math.min(at.y, table.height - entryMenu.height)
                entryMenu.open()
            }
        }
        header: listHeader
        headerPositioning: ListView.OverlayHeader
        contentWidth: table.rowWidth
        flickableDirection: Flickable.AutoFlickIfNeeded
        boundsBehavior: Flickable.StopAtBounds
        cacheBuffer: 5
        clip: true
        focus: true
        activeFocusOnTab: true
        keyNavigationEnabled: true
        Accessible.role: Accessible.List
        Accessible.name: qsTranslate("ModelListItem", "Devices") + qmlTranslator.e_str
        highlightMoveDuration: 0
        // The scroll bar is made when the rows first overflow the list.
        readonly property bool overflows: count > 0 && height > 0 && contentHeight > height
        property Item scrollBar: null
        onOverflowsChanged: {
            if (overflows && !scrollBar)
                scrollBar = Qt.createComponent("TableScrollBar.qml").createObject(maclistviewall)
        }
        onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
        Keys.onReturnPressed: if (currentIndex >= 0) table.entryClicked(currentIndex)
        Keys.onEnterPressed: if (currentIndex >= 0) table.entryClicked(currentIndex)
        Keys.onPressed: {
            // Moves without Shift carry the anchor of the next Shift range along.
            if (event.key === Qt.Key_Home && count > 0) {
                currentIndex = 0
                table.list.placeAnchor(currentIndex)
            } else if (event.key === Qt.Key_End && count > 0) {
                currentIndex = count - 1
                table.list.placeAnchor(currentIndex)
            } else if ((event.key === Qt.Key_Up || event.key === Qt.Key_Down) && event.modifiers === Qt.NoModifier
                       && count > 0) {
                currentIndex = Math.max(0, Math.min(count - 1, currentIndex + (event.key === Qt.Key_Up ? -1 : 1)))
                table.list.placeAnchor(currentIndex)
            } else if ((event.key === Qt.Key_Up || event.key === Qt.Key_Down) && (event.modifiers & Qt.ShiftModifier)
                       && count > 0) {
                var from = Math.max(0, currentIndex)
                currentIndex = Math.max(0, Math.min(count - 1, from + (event.key === Qt.Key_Up ? -1 : 1)))
                table.list.extendSelection(from, currentIndex)
            } else if (event.key === Qt.Key_A && (event.modifiers & Qt.ControlModifier)) {
                table.list.selectAllShown()
            } else if (event.key === Qt.Key_Space && (event.modifiers & Qt.ControlModifier) && currentIndex >= 0) {
                table.list.selectWith(currentIndex, Qt.ControlModifier)
            } else if (event.key === Qt.Key_C && (event.modifiers & Qt.ControlModifier) && currentIndex >= 0) {
                table.list.copyText(currentIndex, (event.modifiers & Qt.ShiftModifier) ? table.ipColumn : table.macColumn)
            } else {
                return
            }
            event.accepted = true
        }
        // A new page starts with an empty list, as the controller's next "clear" leaves it.
        Component.onCompleted: table.list.clear()
    }

    // The entry's own menu, made at its first right click.
    Loader {
        id: entryMenuLoader
        active: false
        source: "EntryMenu.qml"
        onLoaded: {
            item.objectName = "entryMenu"
            item.list = Qt.binding(function () { return table.list })
            item.ipColumn = table.ipColumn
            item.macColumn = table.macColumn
            item.webPageRequested.connect(table.webPageRequested)
        }
    }

    // How the search went, once the busy indicator's time is up: below the table, or in its
    // middle when no device answered.
    PlainText {
        id: textSearchOutcome
        objectName: "textSearchOutcome"
        visible: table.list.searchEnded && text !== ""
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 10
        y: table.list.total > 0 ? parent.height - height - 8 : maclistviewall.y + table.rowHeight * 2
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: Theme.ink
        font.family: Theme.fontFamily
        font.pixelSize: table.cellPixelSize
        font.bold: table.list.total === 0
        text: table.list.searchOutcome + qmlTranslator.e_str
    }
}
