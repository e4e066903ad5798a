import QtQuick 2.7

// A pop-up made the first time it is needed, from the document in `source`: a start that
// asks, shows and opens nothing does not build it. It fills its parent, so the pop-up places
// itself as it would as the parent's own child. `popupName` becomes the pop-up's objectName.
// ask(), show() and open() make the pop-up first and hand on to its own.
Loader {
    property string popupName
    readonly property bool opened: item !== null && item.opened

    function popup() {
        active = true
        return item
    }
    function ask(question, confirmed, confirmLabel, cancelLabel, keepIsDefault) {
        popup().ask(question, confirmed, confirmLabel, cancelLabel, keepIsDefault)
    }
    function show(text, failed) {
        popup().show(text, failed)
    }
    function open() {
        popup().open()
    }

    anchors.fill: parent
    active: false
    onLoaded: item.objectName = popupName
}
