import QtQuick 2.7
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.3
import QtQuick.Window 2.2

// The main window: menus, the tool bar with search and clear, the About pop-up and the
// one device page. Its handlers reset the page and call the controller.
ApplicationWindow {
    id: mainWindow
    visible: true
    // 1280x720 where the screen has room; on a smaller or scaled screen (1280x800 at 125 %
    // holds 1024x640 of these units) the window takes the available area less a title bar,
    // and the minimum follows, so no part of the window starts off-screen. One unit short of
    // the available width: the screen's size in units is rounded, and at a fractional scale
    // (200 % on a 98 dpi screen is 2.08) the full width would come out a pixel wider than
    // the screen.
    readonly property int frameAllowance: 40
    readonly property int availableWidth: Screen.desktopAvailableWidth - 1
    width: Math.min(1280, availableWidth)
    height: Math.min(720, Screen.desktopAvailableHeight - frameAllowance)
    minimumWidth: Math.min(511, availableWidth)
    // Fits a 1366x768 screen with a task bar and a title bar.
    minimumHeight: Math.min(600, Screen.desktopAvailableHeight - frameAllowance)
    title: qsTr("ORVO Network Configuration Tool ") + qmlTranslator.e_str + orvoObject.getVersion()

    // Empties the controller's table, the page's list and the detail fields.
    function clearDevices() {
        orvoObject.scanSlot("clear")
        first.clrName()
        first.textEditName1 = ""
        first.textEditMac1 = ""
        first.textEditIP1 = ""
        first.textEditGateway1 = ""
        first.textEditMask1 = ""
        first.textEditPrimDNS1 = ""
        first.textEditSecDNS1 = ""
        first.contentModelName = ""
    }

    // The result message stays as it is; only a new search hides it.
    function clearListKeepingTheMessage() {
        var messageShown = first.rectangleWarningVisable
        mainWindow.clearDevices()
        first.rectangleWarningVisable = messageShown
    }

    // Closing while a save sends would leave its device between steps: the run names the
    // device and what is still to be sent, and the window closes only when asked to.
    property bool closeConfirmed: false
    onClosing: function (event) {
        // The window's own run and the batch's runs, each with its devices.
        var question = batchWindow.closeQuestion()
        if (mainWindow.closeConfirmed || question === "")
            return
        event.accepted = false
        closeQuestion.ask(question, function () {
            mainWindow.closeConfirmed = true
            mainWindow.close()
        }, qsTr("Close anyway") + qmlTranslator.e_str, qsTr("Keep the window open") + qmlTranslator.e_str, true)
    }

    ModelListItem {
        id: first
        objectName: "first"
        anchors.fill: parent
        visible: true
    }

    // The pop-ups below are made when first opened.
    LazyPopup {
        id: aboutPopup
        popupName: "aboutPopup"
        source: "AboutPopup.qml"
        onLoaded: item.version = orvoObject.getVersion()
    }

    // Where the export went, or why it failed.
    LazyPopup {
        id: exportPopup
        popupName: "exportPopup"
        source: "MessagePopup.qml"
        onLoaded: item.messageName = "exportMessage"
    }

    ExclusiveGroup {
        id: languageGroup
    }

    // A click toggles a language entry and so replaces its binding; mark again from the
    // translator after every switch.
    Connections {
        target: qmlTranslator
        function onLanguageChanged() {
            tw.checked = qmlTranslator.shownLanguage === "zh_TW"
            simple.checked = qmlTranslator.shownLanguage === "zh_CN"
            eng.checked = qmlTranslator.shownLanguage === "en_US"
        }
    }

    LazyPopup {
        id: closeQuestion
        popupName: "closeQuestion"
        source: "QuestionPopup.qml"
    }

    // The journal of every change, and several devices at once: History and the batch
    // dialog are made when first shown, so a start that needs neither does not pay for them.
    Loader {
        id: historyLoader
        anchors.fill: parent
    }
    function historyViewItem() {
        if (!historyLoader.item)
            historyLoader.setSource("HistoryRestore.qml", {parent: first, restoreQuestion: restoreQuestion,
                                                           exportPopup: exportPopup})
        return historyLoader.item
    }

    LazyPopup {
        id: restoreQuestion
        popupName: "restoreQuestion"
        source: "QuestionPopup.qml"
    }

    // The plan, its preview and the results.
    Loader {
        id: batchDialogLoader
        anchors.fill: parent
    }
    function batchDialogItem() {
        if (!batchDialogLoader.item) {
            batchDialogLoader.setSource("BatchDialog.qml", {objectName: "batchDialog", batch: batchConfiguration})
            batchDialogLoader.item.pixelSize = Qt.binding(function () {
                return Math.max(11, Math.min(16, Math.round(mainWindow.height / 34)))
            })
        }
        return batchDialogLoader.item
    }

    // "Reboot selected" asks first, naming how many devices.
    LazyPopup {
        id: batchRebootQuestion
        popupName: "batchRebootQuestion"
        source: "QuestionPopup.qml"
    }

    // The devices selected in the list, configured together; while a batch runs, its results.
    Action {
        id: configureSelectedAction
        objectName: "configureSelectedAction"
        // Not while the details' own run sends: one device would get two runs at once.
        enabled: (deviceList.selectionCount > 0 && !configurationRun.sending) || batchConfiguration.running
        text: qsTr("Configure selected\u2026") + qmlTranslator.e_str
        onTriggered: {
            if (batchConfiguration.running)
                batchDialogItem().openResults()
            else
                batchDialogItem().openPlan(deviceList.selectedMacs)
        }
    }

    Action {
        id: rebootSelectedAction
        objectName: "rebootSelectedAction"
        enabled: deviceList.selectionCount > 0 && !batchConfiguration.running && !configurationRun.sending
        text: qsTr("Reboot selected\u2026") + qmlTranslator.e_str
        onTriggered: {
            var macs = deviceList.selectedMacs
            batchRebootQuestion.ask(qsTr("Reboot the selected devices (%1)?").arg(macs.length) + qmlTranslator.e_str,
                                    function () {
                                        if (batchConfiguration.rebootDevices(macs))
                                            batchDialogItem().openResults()
                                    },
                                    qsTr("Reboot %1 devices").arg(macs.length) + qmlTranslator.e_str,
                                    qsTr("Don't reboot") + qmlTranslator.e_str)
        }
    }

    Action {
        id: searchAction
        objectName: "searchAction"
        // A search empties the list: not while a save or a batch sends to one of its devices.
        enabled: !configurationRun.sending && !batchConfiguration.running
        text: qsTr("Search device") + qmlTranslator.e_str
        iconSource: "images/search.png"
        iconName: "device-search"
        onTriggered: {
            first.rectangleWarningVisable = false
            // A search during a configuration run would empty the table under it.
            if (!deviceList.canSearch)
                return
            // The list keeps its devices: one that does not answer stays, greyed, until the
            // list is cleared. The details start empty, as after a clear.
            first.forgetSelection()
            first.textEditName1 = ""
            first.textEditMac1 = ""
            first.textEditIP1 = ""
            first.textEditGateway1 = ""
            first.textEditMask1 = ""
            first.textEditPrimDNS1 = ""
            first.textEditSecDNS1 = ""
            first.contentModelName = ""
            deviceList.search()
            first.iambusy = true
            // A timer that still runs from an earlier search runs on unchanged.
            first.busytimerRun = true
        }
    }

    Action {
        id: clearAction
        objectName: "clearAction"
        enabled: !configurationRun.sending && !batchConfiguration.running
        text: qsTr("Clear device list") + qmlTranslator.e_str
        iconSource: "images/clear.png"
        iconName: "device-clear"
        // Asks first while the list holds devices.
        onTriggered: {
            var question = deviceList.clearQuestion()
            if (question === "")
                mainWindow.clearListKeepingTheMessage()
            else
                clearListQuestion.ask(question + qmlTranslator.e_str, mainWindow.clearListKeepingTheMessage,
                                      qsTr("Clear the list") + qmlTranslator.e_str,
                                      qsTr("Keep the list") + qmlTranslator.e_str)
        }
    }

    LazyPopup {
        id: clearListQuestion
        popupName: "clearQuestion"
        source: "QuestionPopup.qml"
    }

    toolBar: MainToolBar {
        id: mainToolBar
        objectName: "mainToolBar"
        actions: [searchAction, clearAction, configureSelectedAction, rebootSelectedAction]
    }

    menuBar: MenuBar {
        objectName: "menuBar"

        Menu {
            objectName: "menuSettings"
            title: qsTr("&Settings") + qmlTranslator.e_str

            Menu {
                id: menuitemNetwork
                objectName: "menuitemNetwork"
                title: qsTr("&Network") + qmlTranslator.e_str

                MenuItem {
                    id: menuitemNetworkCard
                    objectName: "menuitemNetworkCard"
                    text: qsTr("&Network Card") + qmlTranslator.e_str
                    // Choosing a card empties the table and binds again: as Search and
                    // Clear, not while a save or a batch sends to the listed devices.
                    enabled: searchAction.enabled
                    onTriggered: {
                        if (!enabled)
                            return
                        orvoObject.scanSlot("clear")
                        first.clrName()
                        // The model-name text stays: the interface dialog follows.
                        first.textEditName1 = ""
                        first.textEditMac1 = ""
                        first.textEditIP1 = ""
                        first.textEditGateway1 = ""
                        first.textEditMask1 = ""
                        first.textEditPrimDNS1 = ""
                        first.textEditSecDNS1 = ""
                        // Binds again and sends the discovery request itself.
                        orvoObject.oRVOpreScanProcess()
                        first.iambusy = true
                        first.busytimerRun = true
                    }
                }
            }

            Menu {
                id: menuitemLanguage
                objectName: "menuitemLanguage"
                title: qsTr("&Language") + qmlTranslator.e_str

                // Each language named in its own script, so that it can be found whatever
                // the current one; the one shown is checked.
                MenuItem {
                    id: tw
                    objectName: "tw"
                    text: "\u7E41\u9AD4\u4E2D\u6587"
                    checkable: true
                    exclusiveGroup: languageGroup
                    checked: qmlTranslator.shownLanguage === "zh_TW"
                    onTriggered: qmlTranslator.setTranslation("zh_TW")
                }
                MenuItem {
                    id: simple
                    objectName: "simple"
                    text: "\u7B80\u4F53\u4E2D\u6587"
                    checkable: true
                    exclusiveGroup: languageGroup
                    checked: qmlTranslator.shownLanguage === "zh_CN"
                    onTriggered: qmlTranslator.setTranslation("zh_CN")
                }
                MenuItem {
                    id: eng
                    objectName: "eng"
                    text: "English"
                    checkable: true
                    exclusiveGroup: languageGroup
                    checked: qmlTranslator.shownLanguage === "en_US"
                    onTriggered: qmlTranslator.setTranslation("en_US")
                }
            }

            MenuItem {
                objectName: "menuitemConfigureSelected"
                action: configureSelectedAction
            }
            MenuItem {
                objectName: "menuitemRebootSelected"
                action: rebootSelectedAction
            }

            MenuItem {
                id: menuitemExport
                objectName: "menuitemExport"
                text: qsTr("Export list\u2026") + qmlTranslator.e_str
                onTriggered: {
                    // The dialog asks for the file; the list writes it whole or not at all.
                    var result = deviceList.exportWithDialog()
                    if (result.cancelled)
                        return
                    exportPopup.show(result.message, !result.ok)
                }
            }

            MenuItem {
                id: menuitemHistory
                objectName: "menuitemHistory"
                text: qsTr("&History") + qmlTranslator.e_str
                onTriggered: {
                    historyModel.reload()
                    historyViewItem().open()
                }
            }

            MenuItem {
                id: menuitemabout
                objectName: "menuitemabout"
                text: qsTr("&About") + qmlTranslator.e_str
                onTriggered: aboutPopup.open()
            }
        }
    }
}
