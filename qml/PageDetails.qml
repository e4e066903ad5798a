import QtQuick 2.7

// The details of the selected device: the details panel in its pop-up, over a shade that
// takes the presses outside it. The device page makes it when a device is first selected.
// `page` is the device page: it holds the values the panel shows (textEditName1, isStatic,
// ...), takes back every edit, and runs the flows the panel's buttons ask for.
Item {
    property Item page: null
    readonly property alias popup: netPopup
    readonly property alias panel: rectangleDetails

    DetailsShade {
        popup: netPopup
        onPressed: page.closeDetailsAsked()
    }

    DetailsPopup {
        id: netPopup
        objectName: "netPopup"
        pageWidth: page.width
        pageHeight: page.height
        panelPixelSize: rectangleDetails.pixelSize
        neededHeight: rectangleDetails.neededHeight
        topY: page.tableTop
        onOpened: rectangleDetails.focusFirstField()
        onClosed: {
            page.focusTable()
            // No invalid mark outlives the panel.
            detailsCheck.clearMarks()
            if (page.refreshAfterDetails) {
                page.refreshAfterDetails = false
                page.refreshList()
            }
        }

        contentItem: DetailsPanel {
            id: rectangleDetails
            objectName: "rectangleDetails"
            basePixelSize: page.captionPixelSize
            pageHeight: page.height
            boxSize: page.orientLandscape ? page.captionHeight : page.captionHeight * 0.6
            invalidFields: detailsCheck.marked
            // Not while a batch sends: its device may be this one.
            canSave: detailsCheck.changed && !batchConfiguration.running
            commandsAvailable: !batchConfiguration.running
            nameCounter: detailsCheck.nameCounter + qmlTranslator.e_str
            nameTooLong: detailsCheck.nameLength > 15
            nameEditable: detailsPresenter.nameEditable
            addressEditable: detailsPresenter.addressEditable
            addressLabelsEnabled: detailsPresenter.addressLabelsEnabled
            // Read again at every switch of language (the run translates as it is read).
            message: configurationRun.message + qmlTranslator.e_str
            // A watch this run's start ended is named before the run's own return check,
            // so that the countdown stays at the end.
            returnMessage: [configurationRun.endedWatchMessage, configurationRun.returnMessage]
                           .filter(function (line) { return line !== "" }).join("\n") + qmlTranslator.e_str
            resultTone: configurationRun.resultTone
            secondsLeft: configurationRun.watching ? configurationRun.watchSecondsLeft : 0

            // What is typed or ticked goes back to the page (and the page's values come
            // back through the Bindings below).
            onNameTextChanged: page.textEditName1 = nameText
            onMacTextChanged: page.textEditMac1 = macText
            onModelTextChanged: page.contentModelName = modelText
            onIpTextChanged: page.textEditIP1 = ipText
            onMaskTextChanged: page.textEditMask1 = maskText
            onGatewayTextChanged: page.textEditGateway1 = gatewayText
            onPrimDnsTextChanged: page.textEditPrimDNS1 = primDnsText
            onSecDnsTextChanged: page.textEditSecDNS1 = secDnsText
            onFixedAddressChanged: page.isStatic = fixedAddress
            onMessageDismissed: page.rectangleWarningVisable = false

            onNameEdited: page.nameChanged = true
            onSaveRequested: page.saveSelected(false)
            onDefaultRequested: page.restoreSelected()
            onRebootRequested: page.rebootSelected()
            onEscapePressed: page.closeDetailsAsked()
        }
    }

    // The page's values, shown. Binding objects rather than property bindings: a value set on
    // a field directly does not cut the field off from the page.
    Binding { target: rectangleDetails; property: "nameText"; value: page.textEditName1 }
    Binding { target: rectangleDetails; property: "macText"; value: page.textEditMac1 }
    Binding { target: rectangleDetails; property: "modelText"; value: page.contentModelName }
    Binding { target: rectangleDetails; property: "ipText"; value: page.textEditIP1 }
    Binding { target: rectangleDetails; property: "maskText"; value: page.textEditMask1 }
    Binding { target: rectangleDetails; property: "gatewayText"; value: page.textEditGateway1 }
    Binding { target: rectangleDetails; property: "primDnsText"; value: page.textEditPrimDNS1 }
    Binding { target: rectangleDetails; property: "secDnsText"; value: page.textEditSecDNS1 }
    Binding { target: rectangleDetails; property: "fixedAddress"; value: page.isStatic }
    Binding { target: rectangleDetails; property: "messageVisible"; value: page.rectangleWarningVisable }
}
