pragma Singleton
import QtQuick 2.7

// The page's font, colours and fixed sizes, named once; every component reads them here.
QtObject {
    readonly property string fontFamily: "Courier"

    // The page's blue: the background behind the pictures, the frames' gradient and the caption.
    readonly property color page: "#5B8DB6"
    // The caption's text on the light picture, darker than the page's blue to read (6:1).
    readonly property color caption: "#2F5F86"
    // Text straight on the frames' blue gradient (5.6:1).
    readonly property color frameText: "#04101C"
    // A field's hint while it is empty (5:1 on white).
    readonly property color placeholder: "#6E6E6E"
    readonly property color frameBorder: "#b5ef87"
    // Dark blue: column headers, the result message, the question, texts on the frame.
    readonly property color ink: "#0E2A45"
    readonly property color focusBorder: "#0C2036"
    // The keyboard focus ring: orange, seen on white fields, yellow buttons and blue frames.
    readonly property color focusRing: "#FF7A00"
    // Yellow: the selected entry, header and message texts, the Save face.
    readonly property color highlight: "#FDC809"
    readonly property color highlightPale: "#FFEA88"
    readonly property color text: "#222222"
    readonly property color textDisabled: "#8A8A8A"
    readonly property color border: "#333333"
    readonly property color borderDisabled: "#9A9A9A"
    readonly property color faceDisabledTop: "#D8D8D8"
    readonly property color faceDisabledBottom: "#BDBDBD"
    // Red: the Default face and the conflict mark.
    readonly property color danger: "#B40A0A"
    // Result messages: green for done, amber for no answer (red is the danger colour).
    readonly property color success: "#1E7B34"
    readonly property color warning: "#A86400"
    // The Default face's lighter end, dark enough for its white caption (5:1).
    readonly property color dangerLight: "#D42525"
    readonly property color dangerText: "#8A0000"
    readonly property color invalid: "#E02020"
    // The face of a message about something that failed (the export).
    readonly property color failure: "#F7C6C6"
    // The busy indicator's dots.
    readonly property color busy: "yellow"
    // Every second list entry, lightly.
    readonly property color stripe: "#18FFFFFF"
    // History's every second entry on its dark blue.
    readonly property color stripeOnDark: "#10FFFFFF"
    // Address fields: white while a fixed address is edited, grey otherwise.
    readonly property color fieldEditable: "white"
    readonly property color fieldLocked: "#aaaaaa"
    // A form's field that cannot be edited now (the batch's addresses while they are kept).
    readonly property color fieldDisabled: "#E4E4E4"
    readonly property color fieldBorder: "#777777"
    // The batch tables: white lines, every second one pale blue; amber text readable on both.
    readonly property color base: "white"
    readonly property color rowAlternate: "#EEF3F8"
    readonly property color warningText: "#7A4A00"

    // A result's tone (the one table of result kinds in C++ gives it) as its colour and its
    // mark, the same in the details, the batch table and History: green ✓, red ✕, amber ?,
    // dark without a mark while pending or when nothing was changed.
    function toneColor(tone) {
        return tone === "confirmed" ? success : tone === "refused" ? danger : tone === "noAnswer" ? warning : ink
    }
    // The same tones as text on the dark History (4.5:1 or more on its stripes) and on
    // the pale yellow of a chosen entry.
    function toneColorOnDark(tone) {
        return tone === "confirmed" ? "#8EE89C" : tone === "refused" ? "#FFC0C0" : tone === "noAnswer" ? "#FFC861" : "white"
    }
    function toneColorOnPale(tone) {
        return tone === "confirmed" ? "#176429" : tone === "refused" ? danger : tone === "noAnswer" ? "#7A4A00" : ink
    }
    function toneMark(tone) {
        return tone === "confirmed" ? "\u2713" : tone === "refused" ? "\u2715" : tone === "noAnswer" ? "?" : ""
    }

    readonly property int frameRadius: 10
    readonly property int buttonRadius: 4
    readonly property int entryRadius: 3
    readonly property int invalidBorderWidth: 3
    // The smallest size a text that fits itself to its box may shrink to.
    readonly property int minimumPixelSize: 6
}
