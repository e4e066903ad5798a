import QtQuick 2.12
import QtTest 1.12

// Texts bound as qsTr(...) + qmlTranslator.e_str follow every language switch at once,
// on the same objects, without reloading anything.
TestCase {
    id: testCase
    name: "LanguageSwitch"

    Component {
        id: pageComponent
        ModelListItem {}
    }

    SignalSpy {
        id: languageSpy
        target: qmlTranslator
        signalName: "languageChanged"
    }

    function test_textsFollowTheSwitch_data() {
        return [
            { tag: "Simplified Chinese to English", from: "zh_CN", to: "en_US",
              saveBefore: "储存", saveAfter: "Save",
              configuredAfter: " is configured.\nPlease scan to refresh." },
            { tag: "English to Traditional Chinese", from: "en_US", to: "zh_TW",
              saveBefore: "Save", saveAfter: "儲存",
              configuredAfter: " 已設置.\n請重新掃描以更新列表." },
            { tag: "Traditional to Simplified Chinese", from: "zh_TW", to: "zh_CN",
              saveBefore: "儲存", saveAfter: "储存",
              configuredAfter: " 已设置.\n请重新搜寻以更新列表." },
            { tag: "Simplified Chinese to a code without catalogue", from: "zh_CN", to: "zh_HK",
              saveBefore: "储存", saveAfter: "Save",
              configuredAfter: " is configured.\nPlease scan to refresh." }
        ]
    }

    function test_textsFollowTheSwitch(data) {
        qmlTranslator.setTranslation(data.from)
        var page = createTemporaryObject(pageComponent, testCase)
        verify(page)
        compare(page.saveText, data.saveBefore)

        languageSpy.clear()
        qmlTranslator.setTranslation(data.to)
        compare(languageSpy.count, 1)
        compare(page.saveText, data.saveAfter)
        compare(page.configuredText, data.configuredAfter)
    }

    function test_saveTextThroughAllThreeLanguages() {
        qmlTranslator.setTranslation("zh_CN")
        var page = createTemporaryObject(pageComponent, testCase)
        verify(page)
        var seen = [page.saveText]
        qmlTranslator.setTranslation("en_US")
        seen.push(page.saveText)
        qmlTranslator.setTranslation("zh_TW")
        seen.push(page.saveText)
        compare(seen, ["储存", "Save", "儲存"])
    }
}
