import QtQuick 2.7
import QtTest 1.2

// The details panel's result message: success, refusal and no answer each in a colour and
// with an icon of their own, the neutral message without either, and the countdown while
// the device is awaited after its reboot.
TestCase {
    id: testCase
    name: "ResultFace"
    width: 800
    height: 700
    visible: true
    when: windowShown

    property Component panelComponent: Qt.createComponent("qrc:/DetailsPanel.qml")

    function element(root, objectName) {
        var object = testSupport.find(root, objectName)
        verify(object, objectName)
        return object
    }

    function test_toneGivesColourAndIcon_data() {
        return [
            {tag: "confirmed", tone: "confirmed", icon: "\u2713"},
            {tag: "refused", tone: "refused", icon: "\u2715"},
            {tag: "no answer", tone: "noAnswer", icon: "?"},
            {tag: "pending", tone: "pending", icon: ""},
            {tag: "nothing sent", tone: "", icon: ""}
        ]
    }

    function test_toneGivesColourAndIcon(data) {
        var colours = {}
        var tones = ["confirmed", "refused", "noAnswer", ""]
        var panel = createTemporaryObject(panelComponent, testCase, {width: 600, height: 640, message: "CAM-A"})
        verify(panel, panelComponent.errorString())
        panel.messageVisible = true
        var box = element(panel, "rectangleWarning")
        for (var i = 0; i < tones.length; ++i) {
            panel.resultTone = tones[i]
            colours[tones[i]] = String(box.color)
        }
        // Four tones, four colours: no two results look alike.
        var seen = []
        for (var tone in colours) {
            verify(seen.indexOf(colours[tone]) === -1, tone + " shares its colour " + colours[tone])
            seen.push(colours[tone])
        }
        panel.resultTone = data.tone
        compare(element(panel, "resultIconText").text, data.icon)
        compare(element(panel, "resultIcon").visible, data.icon !== "")
        if (data.tone === "pending")
            compare(String(box.color), colours[""], "pending looks neutral")
    }

    function test_countdownShowsWhileWaiting_data() {
        return [{tag: "waiting", seconds: 42, shown: true}, {tag: "not waiting", seconds: 0, shown: false}]
    }

    function test_countdownShowsWhileWaiting(data) {
        var panel = createTemporaryObject(panelComponent, testCase,
                                          {width: 600, height: 640, message: "CAM-A is rebooting.",
                                           returnMessage: "Waiting for CAM-A ...", secondsLeft: data.seconds})
        var text = element(panel, "textReboot").text
        // One line: no break inside the countdown or before it.
        compare(text.indexOf("\u00A042\u00A0s\u00A0left") !== -1, data.shown, text)
    }
}
