import QtQuick 2.7
import QtTest 1.2

// Switching the language from the menu re-translates the whole window at once, through
// the real translator and the embedded catalogues, the About text included; the language
// menu names each language in its own script and marks the one shown.
TestCase {
    id: testCase
    name: "Language"
    width: 100
    height: 100
    visible: true
    when: windowShown

    property Component windowComponent: Qt.createComponent("qrc:/main.qml")

    readonly property var menuEntry: ({zh_CN: "simple", zh_TW: "tw", en_US: "eng"})

    // objectName: [property, Simplified Chinese, Traditional Chinese, English]
    readonly property var texts: ({
        menuSettings: ["title", "设置(&S)", "設定(&S)", "&Settings"],
        menuitemNetwork: ["title", "网络(&N)", "網路(&N)", "&Network"],
        menuitemNetworkCard: ["text", "网卡(&N)", "網卡(&N)", "&Network Card"],
        menuitemLanguage: ["title", "语言(&L)", "語言(&L)", "&Language"],
        tw: ["text", "繁體中文", "繁體中文", "繁體中文"],
        simple: ["text", "简体中文", "简体中文", "简体中文"],
        eng: ["text", "English", "English", "English"],
        menuitemHistory: ["text", "历史记录(&H)", "歷史記錄(&H)", "&History"],
        menuitemabout: ["text", "关于(&A)", "關於(&A)", "&About"],
        searchAction: ["text", "搜寻设备", "搜尋設備", "Search device"],
        clearAction: ["text", "清理设备清单", "清理設備清單", "Clear device list"],
        searchButton: ["text", "搜寻设备", "搜尋設備", "Search device"],
        clearButton: ["text", "清理设备清单", "清理設備清單", "Clear device list"],
        labelOrvo: ["text", "设备数量：", "設備數量：", "Number of Devices:"],
        labelName: ["text", "主机名", "主機名稱", "Host Name"],
        labelModelName: ["text", "型号", "型號", "Model Name"],
        labelMac: ["text", "MAC网址", "MAC網址", "MAC Address"],
        labelIP: ["text", "IP网址", "IP位址", "IP Address"],
        labelMask: ["text", "子网掩码", "子網路遮罩", "Mask"],
        labelGateway: ["text", "网关", "閘道器", "Gateway"],
        labelPrimDNS: ["text", "主要DNS", "主要DNS", "Primary DNS"],
        labelSecDNS: ["text", "次要DNS", "次要DNS", "Secondary DNS"],
        textsave: ["text", "储存", "儲存", "Save"],
        textDefault: ["text", "默认值", "預設值", "Default"],
        textReboot: ["text", "请重新启动: \n", "請重新啟動: \n", "Please reboot this device: \n"],
        // Texts of the page's components, translated in the page's context.
        textFilter: ["placeholderText", "筛选", "篩選", "Filter"],
        headerName: ["text", "主机名", "主機名稱", "Host Name"],
        headerIp: ["text", "IP网址", "IP位址", "IP Address"],
        headerMac: ["text", "MAC网址", "MAC網址", "MAC Address"],
        headerMode: ["text", "模式", "模式", "Mode"],
        headerModel: ["text", "型号", "型號", "Model"]
    })
    // The buttons of the question asked before the list is cleared, in the language shown
    // when it is asked.
    readonly property var questionTexts: ({
        buttonQuestionCancel: ["text", "保留清单", "保留清單", "Keep the list"],
        buttonQuestionConfirm: ["text", "清空清单", "清空清單", "Clear the list"]
    })
    readonly property var mnemonicEntries: ["menuSettings", "menuitemNetwork", "menuitemNetworkCard",
                                            "menuitemLanguage", "menuitemHistory", "menuitemabout"]
    readonly property var titles: ({zh_CN: "ORVO网络组态工具 v1.1.6", zh_TW: "ORVO網路組態工具 v1.1.6",
                                    en_US: "ORVO Network Configuration Tool v1.1.6"})
    readonly property var aboutTitles: ({zh_CN: "ORVO网络组态工具\n\nv1.1.6", zh_TW: "ORVO網路組態工具\n\nv1.1.6",
                                         en_US: "ORVO Network Configuration Tool\n\nv1.1.6"})
    readonly property var copyrights: ({zh_CN: "版权所有 © ORVO。保留所有权利。", zh_TW: "版權所有 © ORVO。保留一切權利。",
                                        en_US: "Copyright © ORVO. All rights reserved."})
    readonly property var checkBoxTexts: ({zh_CN: "使用固定IP模式", zh_TW: "使用固定IP模式",
                                           en_US: "Using Fixed IP Mode"})

    function cleanup() {
        qmlTranslator.setTranslation("en_US")
    }

    function element(root, objectName) {
        var object = testSupport.find(root, objectName)
        verify(object, objectName)
        return object
    }

    function column(language) {
        return {zh_CN: 1, zh_TW: 2, en_US: 3}[language]
    }

    function test_menuSwitchesEveryText_data() {
        return [
            {tag: "English to Simplified Chinese", from: "en_US", to: "zh_CN"},
            {tag: "English to Traditional Chinese", from: "en_US", to: "zh_TW"},
            {tag: "Simplified Chinese to English", from: "zh_CN", to: "en_US"},
            {tag: "Simplified to Traditional Chinese", from: "zh_CN", to: "zh_TW"},
            {tag: "Traditional to Simplified Chinese", from: "zh_TW", to: "zh_CN"}
        ]
    }

    function test_menuSwitchesEveryText(data) {
        qmlTranslator.setTranslation(data.from)
        var window = createTemporaryObject(windowComponent, testCase)
        verify(window, "the main window loads: " + windowComponent.errorString())
        // The headers' texts without the sort arrow.
        deviceList.sortBy(-1)
        compare(window.title, titles[data.from])
        // The details and the About pop-up are made before the switch: their texts follow it.
        element(window, "first").makeDetails()
        element(window, "menuitemabout").trigger()
        var aboutPopup = element(window, "aboutPopup")
        tryCompare(aboutPopup, "opened", true)
        var aboutText = element(window, "about").text
        verify(aboutText.indexOf(aboutTitles[data.from]) === 0, aboutText)
        aboutPopup.close()
        tryCompare(aboutPopup, "visible", false)

        element(window, menuEntry[data.to]).trigger()

        compare(qmlTranslator.currentLanguage(), data.to)
        compare(window.title, titles[data.to])
        for (var name in texts) {
            var row = texts[name]
            compare(element(window, name)[row[0]], row[column(data.to)], name)
        }
        compare(element(window, "checkStatic").contentItem.text, checkBoxTexts[data.to])
        // Every menu, and every entry of the menu bar that is not a language's own name or
        // an action shared with the tool bar, has its mnemonic, an upper-case letter.
        for (var m = 0; m < mnemonicEntries.length; ++m) {
            var entry = element(window, mnemonicEntries[m])
            var shown = entry.title !== undefined ? entry.title : entry.text
            verify(/&[A-Z]/.test(shown), mnemonicEntries[m] + ": " + shown)
        }
        orvoObject.setModelList("CAM-A", "02:4E:56:06:00:01", "STATIC", "10.1.2.1", "255.255.255.0",
                                "10.1.2.254", "10.1.2.253", "10.1.2.252", "", "", "")
        element(window, "clearAction").trigger()
        var question = element(window, "clearQuestion")
        tryCompare(question, "opened", true)
        for (var button in questionTexts) {
            var entry = questionTexts[button]
            compare(element(question.contentItem, button)[entry[0]], entry[column(data.to)], button)
        }
        mouseClick(element(question.contentItem, "buttonQuestionCancel"))
        tryCompare(question, "opened", false)
        var about = element(window, "about").text
        verify(about.indexOf(aboutTitles[data.to]) === 0, about)
        verify(about.indexOf("v1.1.6") > 0, "the version stays: " + about)
        verify(about.indexOf(copyrights[data.to]) > 0, about)
        for (var code in menuEntry)
            compare(element(window, menuEntry[code]).checked, code === data.to, menuEntry[code] + " checked")
    }

    // A code without a catalogue of its own shows, and marks, the language it falls back to;
    // a click on the entry already checked keeps it checked.
    function test_menuMarksTheLanguageShown_data() {
        return [
            {tag: "codeset shortened", code: "zh_CN.UTF-8", marked: "simple"},
            {tag: "German shows English", code: "de_DE", marked: "eng"},
            {tag: "Hong Kong shows English", code: "zh_HK", marked: "eng"},
            {tag: "Traditional Chinese", code: "zh_TW", marked: "tw"}
        ]
    }

    function test_menuMarksTheLanguageShown(data) {
        qmlTranslator.setTranslation(data.code)
        var window = createTemporaryObject(windowComponent, testCase)
        verify(window, "the main window loads: " + windowComponent.errorString())
        var entries = ["tw", "simple", "eng"]
        for (var i = 0; i < entries.length; ++i) {
            var entry = element(window, entries[i])
            verify(entry.checkable, entries[i] + " is checkable")
            compare(entry.checked, entries[i] === data.marked, entries[i])
        }
        element(window, data.marked).trigger()
        compare(element(window, data.marked).checked, true, "still marked after a click")
        compare(element(window, "eng").text, "English")
        compare(element(window, "simple").text, "\u7B80\u4F53\u4E2D\u6587")
        compare(element(window, "tw").text, "\u7E41\u9AD4\u4E2D\u6587")
    }

    function test_resultMessagesAreTranslated_data() {
        return [
            {tag: "zh_CN", language: "zh_CN", nothingToSave: "无数据内容更新.", nothingToSet: "无变更项目可设置.",
             configured: "CAM-A 已设置.\n请重新搜寻以更新列表."},
            {tag: "zh_TW", language: "zh_TW", nothingToSave: "無資料內容更新.", nothingToSet: "無變更項目可設置.",
             configured: "CAM-A 已設置.\n請重新掃描以更新列表."},
            {tag: "en_US", language: "en_US", nothingToSave: "There is nothing to save.",
             nothingToSet: "There is nothing to set.", configured: "CAM-A is configured.\nPlease scan to refresh."}
        ]
    }

    function test_resultMessagesAreTranslated(data) {
        qmlTranslator.setTranslation(data.language)
        var window = createTemporaryObject(windowComponent, testCase)
        var page = element(window, "first")
        var details = page.makeDetails().popup
        details.open()
        tryCompare(details, "opened", true)
        var message = element(window, "textReboot")

        // Save is disabled with no device shown; its flow still answers when it runs.
        page.textEditName1 = "CAM-A"
        compare(element(window, "buttonSave").enabled, false)
        page.saveSelected(false)
        compare(message.text, data.nothingToSave)
        mouseClick(element(window, "buttonDefault"))
        compare(message.text, data.nothingToSet)

        // The message follows a later switch of language without a new flow.
        qmlTranslator.setTranslation(data.language === "en_US" ? "zh_CN" : "en_US")
        verify(message.text !== data.nothingToSet)
    }
}
