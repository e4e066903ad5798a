import QtQuick 2.7
import QtTest 1.2

// What the text fields of the details panel let a user type: each input is typed key by
// key, and a refused keystroke leaves the text as it was.
TestCase {
    id: testCase
    name: "Validators"
    width: 1280
    height: 720
    visible: true
    when: windowShown

    property Component pageComponent: Qt.createComponent("qrc:/ModelListItem.qml")

    function typeInto(fieldName, input) {
        var page = createTemporaryObject(pageComponent, testCase, {width: 1280, height: 690})
        verify(page, "the device page loads: " + pageComponent.errorString())
        page.makeDetails()
        var field = testSupport.find(page, fieldName)
        verify(field, fieldName)
        field.text = ""
        field.forceActiveFocus()
        testSupport.type(field, input)
        return field
    }

    // The host name keeps exactly what is typed, blanks, punctuation, a sixteenth character
    // and letters of any script included: the checker refuses a name with its reason instead
    // of the field dropping or cutting characters.
    function test_hostNameKeepsWhatIsTyped_data() {
        return [
            {tag: "letters and digits", input: "CAM01"},
            {tag: "blank and punctuation", input: "Cam 1/Left?"},
            {tag: "more punctuation", input: "a,b;c\"d"},
            {tag: "16 characters", input: "ABCDEFGHIJKLMNOP"},
            {tag: "20 characters", input: "ThisNameIsWayTooLong"},
            {tag: "tilde", input: "ab~c"},
            {tag: "non-Latin letter", input: "a\u00e9b"},
            {tag: "Chinese", input: "\u4e2d1"}
        ]
    }

    function test_hostNameKeepsWhatIsTyped(data) {
        compare(typeInto("textEditName", data.input).text, data.input)
    }

    function addressCases() {
        return [
            {tag: "10.1.2.3", input: "10.1.2.3", primary: true, secondary: true},
            {tag: "255.255.255.255", input: "255.255.255.255", primary: true, secondary: true},
            {tag: "last octet 0", input: "10.1.2.0", primary: true, secondary: true},
            {tag: "leading zero", input: "010.1.2.3", primary: true, secondary: true},
            // "No server" can be typed in both DNS fields.
            {tag: "0.0.0.0", input: "0.0.0.0", primary: true, secondary: true},
            {tag: "octet above 255", input: "10.1.2.256", primary: false, secondary: false},
            {tag: "letters", input: "10.a.2.3", primary: false, secondary: false},
            {tag: "five octets", input: "10.1.2.3.4", primary: false, secondary: false},
            {tag: "four-digit octet", input: "1000.1.2.3", primary: false, secondary: false}
        ]
    }

    function test_addressFields_data() {
        var fields = ["textEditIP", "textEditMask", "textEditGateway", "textEditPrimDNS", "textEditSecDNS"]
        var rows = []
        var cases = addressCases()
        for (var f = 0; f < fields.length; ++f) {
            for (var c = 0; c < cases.length; ++c) {
                var accepted = fields[f] === "textEditSecDNS" ? cases[c].secondary : cases[c].primary
                rows.push({tag: fields[f] + " " + cases[c].tag, field: fields[f], input: cases[c].input,
                           accepted: accepted})
            }
        }
        return rows
    }

    function test_addressFields(data) {
        var field = typeInto(data.field, data.input)
        compare(field.text === data.input && field.acceptableInput, data.accepted,
                "typed " + data.input + ", kept " + field.text)
    }

    function test_incompleteAddressStays() {
        var field = typeInto("textEditIP", "192.168")
        compare(field.text, "192.168")
        compare(field.acceptableInput, false)
    }

    function test_textSetByThePageIsNotValidated() {
        var page = createTemporaryObject(pageComponent, testCase, {width: 1280, height: 690})
        orvoObject.scanSecDNSSignal("10.1.2.0")
        compare(page.textEditSecDNS1, "10.1.2.0")
    }
}
