import QtQuick 2.7
import QtTest 1.2

// The busy indicator: eight dots on a ring of radius 27 px, turning while visible.
TestCase {
    id: testCase
    name: "PageBusy"
    width: 200
    height: 200
    visible: true
    when: windowShown

    property Component busyComponent: Qt.createComponent("qrc:/PageBusy.qml")

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function createIndicator() {
        var indicator = createTemporaryObject(busyComponent, testCase, {x: 100, y: 100})
        verify(indicator, "the indicator loads: " + busyComponent.errorString())
        return indicator
    }

    function element(root, objectName) {
        var object = testSupport.find(root, objectName)
        verify(object, objectName)
        return object
    }

    function dots(ring) {
        var found = []
        for (var i = 0; i < ring.children.length; ++i) {
            if (ring.children[i].radius === 5)
                found.push(ring.children[i])
        }
        return found
    }

    function test_visibleAndRunningWhenCreated() {
        var indicator = createIndicator()
        compare(indicator.visible, true)
        compare(indicator.running, true)
        compare(indicator.enabled, true)
        compare(element(indicator, "ringRotation").running, true)
        compare(element(indicator, "ring").opacity, 1)
    }

    function test_dotPositions_data() {
        var rows = []
        for (var i = 0; i < 8; ++i) {
            var angle = i * Math.PI / 4
            rows.push({tag: "dot " + i, index: i, x: 32 + 27 * Math.sin(angle), y: 32 - 27 * Math.cos(angle)})
        }
        return rows
    }

    function test_dotPositions(data) {
        var indicator = createIndicator()
        var ring = element(indicator, "ring")
        compare(ring.width, 64)
        compare(ring.height, 64)
        var all = dots(ring)
        compare(all.length, 8)
        var dot = all[data.index]
        verify(Qt.colorEqual(dot.color, "yellow"), "a yellow dot")
        compare(dot.width, 10)
        // The dot's own centre, through both transforms, in the ring's coordinates.
        var centre = dot.mapToItem(ring, 5, 5)
        fuzzyCompare(centre.x, data.x, 0.01)
        fuzzyCompare(centre.y, data.y, 0.01)
    }

    function test_turnsOnlyWhileVisible() {
        var indicator = createIndicator()
        var rotation = element(indicator, "ringRotation")
        compare(rotation.from, 0)
        compare(rotation.to, 360)
        compare(rotation.duration, 6000)
        verify(rotation.loops < 0, "Animation.Infinite: the turn has no end")
        var starts = createTemporaryObject(spyComponent, testCase, {target: rotation, signalName: "started"})

        indicator.visible = true
        compare(starts.count, 0, "showing a visible indicator does not restart the turn")

        indicator.visible = false
        compare(rotation.running, false)
        indicator.visible = true
        compare(rotation.running, true)
        compare(starts.count, 1, "showing it again starts the turn again")
    }
}
