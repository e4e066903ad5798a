import QtQuick 2.7

// The keyboard focus drawn around a control: a ring just outside it while `target` has the
// active focus, so the focus shows on every control alike, whatever its own style draws.
Rectangle {
    property Item target: parent
    anchors.fill: parent
    anchors.margins: -3
    color: "transparent"
    border.color: Theme.focusRing
    border.width: 2
    radius: Theme.buttonRadius + 2
    visible: target !== null && target.activeFocus
    z: 2
}
