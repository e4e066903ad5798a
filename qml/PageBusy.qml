import QtQuick 2.7

// A ring of eight yellow dots turning once every six seconds. The owner places it and
// shows or hides it through `visible`; the turn restarts from 0 degrees on every show.
Item {
    property bool running: busy.running

    enabled: busy.running

    // The ring's box, with a 6 px margin round it. Drawn by plain items: the page shows the
    // ring from its first frame, and the controls' module would cost every start about 3 MiB.
    Item {
        id: busy
        objectName: "busy"
        // Nothing stops the ring: the owner hides it instead.
        readonly property bool running: true

        anchors.centerIn: parent
        implicitWidth: 76
        implicitHeight: 76
        Accessible.role: Accessible.Indicator

        Item {
            anchors.centerIn: parent
            width: 64
            height: 64

            Item {
                id: item
                objectName: "ring"
                x: parent.width / 2 - 32
                y: parent.height / 2 - 32
                width: 64
                height: 64
                opacity: busy.running ? 1 : 0

                Behavior on opacity {
                    OpacityAnimator {
                        duration: 750
                    }
                }

                // Animators run on the rendered item: nothing is laid out again while it turns.
                RotationAnimator {
                    objectName: "ringRotation"
                    target: item
                    running: busy.visible && busy.running
                    from: 0
                    to: 360
                    loops: Animation.Infinite
                    duration: 6000
                }

                Repeater {
                    id: repeater
                    model: 8

                    Rectangle {
                        implicitWidth: 10
                        implicitHeight: 10
                        radius: 5
                        color: Theme.busy
                        x: item.width / 2 - width / 2
                        y: item.height / 2 - height / 2
                        // Up to the ring first, then round the centre of the box.
                        transform: [
                            Translate {
                                y: -Math.min(item.width, item.height) * 0.5 + 5
                            },
                            Rotation {
                                angle: index / repeater.count * 360
                                origin.x: 5
                                origin.y: 5
                            }
                        ]
                    }
                }
            }
        }
    }
}
