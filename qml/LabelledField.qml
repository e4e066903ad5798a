import QtQuick 2.7
import QtQuick.Controls 2.1

// One row of the details panel: a label, right-aligned in the label column, and its field
// (a text field or a read-only text) in the value column, both as high as the row. The page
// declares the label and the field with their ids as the row's children and names them
// here; the row places them, gives them the panel's font, the field's validator and, for
// an address field, the background that shows whether it can be edited.
Item {
    id: row

    property Item label: null
    property Item field: null
    // The label column's width; the field takes the rest after the gap.
    property real labelWidth: width * 0.4
    property real gap: 12
    property int pixelSize: 14
    property int fieldPixelSize: pixelSize
    // Given to the field when set (text fields only).
    property var validator: null
    // Address fields are white while a fixed address is edited and grey otherwise.
    property bool addressField: false
    property bool fixedAddress: true

    Binding { target: row.label; property: "x"; value: 0 }
    Binding { target: row.label; property: "y"; value: 0 }
    Binding { target: row.label; property: "width"; value: row.labelWidth }
    Binding { target: row.label; property: "height"; value: row.height }
    Binding { target: row.label; property: "horizontalAlignment"; value: Text.AlignRight }
    Binding { target: row.label; property: "verticalAlignment"; value: Text.AlignVCenter }
    Binding { target: row.label; property: "fontSizeMode"; value: Text.HorizontalFit }
    Binding { target: row.label; property: "minimumPixelSize"; value: Theme.minimumPixelSize }
    Binding { target: row.label; property: "font.family"; value: Theme.fontFamily }
    Binding { target: row.label; property: "font.pixelSize"; value: row.pixelSize }

    Binding { target: row.field; property: "x"; value: row.labelWidth + row.gap }
    Binding { target: row.field; property: "y"; value: 0 }
    Binding { target: row.field; property: "width"; value: Math.max(0, row.width - row.labelWidth - row.gap) }
    Binding { target: row.field; property: "height"; value: row.height }
    Binding { target: row.field; property: "font.family"; value: Theme.fontFamily }
    Binding { target: row.field; property: "font.pixelSize"; value: row.fieldPixelSize }
    Binding { target: row.field; property: "validator"; value: row.validator; when: row.validator !== null }
    // The text in the middle of the row; a text field keeps only the padding the row has
    // room for, a read-only text none.
    Binding { target: row.field; property: "verticalAlignment"; value: Text.AlignVCenter }
    Binding { target: row.field; property: "topPadding"; value: row.verticalPadding }
    Binding { target: row.field; property: "bottomPadding"; value: row.verticalPadding }

    readonly property bool editable: field !== null && field.echoMode !== undefined
    readonly property real verticalPadding: editable ? Math.max(0, Math.min(6, Math.floor((height - fieldMetrics.height) / 2)))
                                                     : 0

    FontMetrics {
        id: fieldMetrics
        font.family: Theme.fontFamily
        font.pixelSize: row.fieldPixelSize
    }

    Component {
        id: addressBackground

        Rectangle {
            color: row.fixedAddress ? Theme.fieldEditable : Theme.fieldLocked
            border.color: Theme.fieldBorder
            border.width: 1
        }
    }

    Component.onCompleted: {
        if (addressField && field)
            field.background = addressBackground.createObject(field)
    }
}
