import QtQuick 2.7

// What the device page follows beside the controller's own signals: the configuration run
// (the busy ring, edits kept after a refusal, a search asked for after the check), the
// device list (the count past the controller's rows, a model told by a device without a
// row), the checker (a device that announced new values) and what the fields hold, which
// the checker reads. `page` is the device page.
Item {
    // Made as a child of the page.
    readonly property Item page: parent
    visible: false

    Connections {
        target: configurationRun

        function onStateChanged() {
            // Refused or unanswered, the edits are not saved: Escape asks again.
            if (!configurationRun.running && page.valuesBeforeSave !== null) {
                if (configurationRun.resultTone === "refused" || configurationRun.resultTone === "noAnswer")
                    page.shownValues = page.valuesBeforeSave
                page.valuesBeforeSave = null
            }
            if (configurationRun.running) {
                page.runShowsBusy = true
                page.iambusy = true
            } else if (page.runShowsBusy) {
                page.runShowsBusy = false
                page.iambusy = false
            }
        }
        // After the check the list is searched again, once the details (and the result
        // message in them) are closed.
        function onRefreshRequested() {
            if (page.detailsOpen)
                page.refreshAfterDetails = true
            else
                page.refreshList()
        }
    }

    // Beyond the controller's hundred rows the list holds the others: the count says them all,
    // and the details of such a device take its model when it tells it.
    Connections {
        target: deviceList

        function onCountsChanged() {
            if (deviceList.answered > Number(page.number))
                page.number = deviceList.answered
        }
        function onModelOfMacKnown(mac) {
            if (mac !== page.selectedMac || page.selectedRow >= 0)
                return
            page.contentModelName = detailsPresenter.entryModelText(page.entryOfMac(mac))
            detailsCheck.mac = mac
        }
    }

    // The shown device announced new values (after a save, a reboot, a restore or a batch)
    // and nothing was edited: the fields show what it holds now.
    Connections {
        target: detailsCheck

        function onDeviceFollowed() {
            if (page.selectedMac === "")
                return
            var entry = page.entryOfMac(page.selectedMac)
            if (entry.mac !== page.textEditMac1)
                return
            page.textEditName1 = entry.name
            detailsPresenter.showEntry(entry)
            page.isStatic = !detailsPresenter.isDhcp
            page.textEditIP1 = entry.ip
            page.textEditMask1 = entry.mask
            page.textEditGateway1 = entry.gateway
            page.textEditPrimDNS1 = entry.primdns
            page.textEditSecDNS1 = entry.secdns
            page.shownValues = page.detailsValues()
        }
    }

    // The checker follows what the fields hold.
    Binding { target: detailsCheck; property: "name"; when: page !== null; value: page ? page.textEditName1 : "" }
    Binding { target: detailsCheck; property: "fixedAddress"; when: page !== null; value: page ? page.isStatic : "" }
    Binding { target: detailsCheck; property: "ip"; when: page !== null; value: page ? page.textEditIP1 : "" }
    Binding { target: detailsCheck; property: "mask"; when: page !== null; value: page ? page.textEditMask1 : "" }
    Binding { target: detailsCheck; property: "gateway"; when: page !== null; value: page ? page.textEditGateway1 : "" }
    Binding { target: detailsCheck; property: "dns1"; when: page !== null; value: page ? page.textEditPrimDNS1 : "" }
    Binding { target: detailsCheck; property: "dns2"; when: page !== null; value: page ? page.textEditSecDNS1 : "" }
}
