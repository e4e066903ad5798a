// Every entry of the three embedded catalogues, looked up the way the program does:
// QCoreApplication::translate after QmlTranslator::setTranslation installed the catalogue.

#include "isolatedsettings.h"
#include "qmltranslator.h"

#include <QCoreApplication>
#include <QtTest>

namespace {

// nullptr: the catalogue leaves the entry untranslated, so the source text shows.
struct CatalogueEntry
{
    // The translation context the entry is looked up under; the same source in another context is
    // a different entry, so Save under main misses in the second test.
    const char *context;
    // The exact source text, with leading and trailing blanks, line breaks and case: the
    // configured message starts with a blank, and save finds nothing where Save does.
    const char *source;
    // Expected text in zh_CN rows; every entry of the table sets it.
    const char *simplifiedChinese;
    // Expected text in zh_TW rows.
    const char *traditionalChinese;
    // Expected text in en_US rows; mostly nullptr, otherwise either the source itself or a changed
    // form, as IP address gives IP Address.
    const char *english;
};

// Every entry becomes three data rows, one per language. Translations keep the source's %1, %2
// placeholders, line breaks and trailing blanks, and the comparison is made before any arg() call,
// so a dropped or renumbered placeholder fails here. Near-duplicates are separate entries that
// must both be present: the tool name with and without a trailing blank, and IP address beside IP
// Address, which read alike in English though only the first carries an English translation. Each
// row looks up a single entry by its context and source.
const CatalogueEntry catalogue[] = {
    {"DeviceList", "%1 of %2", "%1 / %2", "%1 / %2", "%1 of %2"},
    {"DeviceList", "No devices found", "未找到设备", "未找到設備", "No devices found"},
    {"DeviceList", "Is the right network card chosen? See Settings > Network > Network Card.",
     "是否选择了正确的网卡？请见 设置 > 网络 > 网卡。", "是否選擇了正確的網卡？請見 設定 > 網路 > 網卡。",
     "Is the right network card chosen? See Settings > Network > Network Card."},
    {"DeviceList", "%1 devices answered", "%1 台设备已应答", "%1 台設備已回應", "%1 devices answered"},
    {"DeviceList", "%1 is also used by %2", "%1 也被 %2 使用", "%1 也被 %2 使用", "%1 is also used by %2"},
    {"DeviceList", "The list was not written to %1: %2", "列表未能写入 %1：%2", "列表未能寫入 %1：%2",
     "The list was not written to %1: %2"},
    {"ORVO", "Network Interface:", "网络接口", "網路介面", nullptr},
    {"ORVO", "Select Network Interface for Scanning", "选择用于扫描的网络接口", "選擇用於掃描的網路介面", nullptr},
    {"ModelListItem", " is configured.\nPlease scan to refresh.", " 已设置.\n请重新搜寻以更新列表.",
     " 已設置.\n請重新掃描以更新列表.", nullptr},
    {"ModelListItem", "Default", "默认值", "預設值", nullptr},
    {"ModelListItem", "Gateway", "网关", "閘道器", nullptr},
    {"ModelListItem", "Host Name", "主机名", "主機名稱", nullptr},
    // English labels in title case, as "Host Name".
    {"ModelListItem", "IP address", "IP网址", "IP位址", "IP Address"},
    {"ModelListItem", "MAC address", "MAC网址", "MAC網址", "MAC Address"},
    {"ModelListItem", "Mask", "子网掩码", "子網路遮罩", nullptr},
    {"ModelListItem", "Model Name", "型号", "型號", nullptr},
    {"ModelListItem", "Number of Devices:", "设备数量：", "設備數量：", nullptr},
    {"ModelListItem", "Please reboot this device: \n", "请重新启动: \n", "請重新啟動: \n", nullptr},
    {"ModelListItem", "Primary DNS", "主要DNS", "主要DNS", nullptr},
    {"ModelListItem", "Save", "储存", "儲存", nullptr},
    {"ModelListItem", "Secondary DNS", "次要DNS", "次要DNS", nullptr},
    {"ModelListItem", "There is nothing to save.", "无数据内容更新.", "無資料內容更新.", nullptr},
    {"ModelListItem", "There is nothing to set.", "无变更项目可设置.", "無變更項目可設置.", nullptr},
    {"ModelListItem", "Filter", "筛选", "篩選", "Filter"},
    {"ModelListItem", "Fixed", "固定", "固定", "Fixed"},
    {"ModelListItem", "Mode", "模式", "模式", "Mode"},
    {"ModelListItem", "Model", "型号", "型號", "Model"},
    {"ModelListItem", "Using Fixed IP Mode", "使用固定IP模式", "使用固定IP模式", "Using Fixed IP Mode"},
    {"main", "&About", "关于(&A)", "關於(&A)", nullptr},
    {"main", "&Settings", "设置(&S)", "設定(&S)", nullptr},
    // Every menu and entry with a mnemonic keeps it in Chinese, in upper case as in English.
    {"main", "&Network", "网络(&N)", "網路(&N)", nullptr},
    {"main", "&Network Card", "网卡(&N)", "網卡(&N)", nullptr},
    {"main", "&Language", "语言(&L)", "語言(&L)", nullptr},
    // The About text; the language menu names each language in its own script, untranslated.
    {"main", "ORVO Network Configuration Tool", "ORVO网络组态工具", "ORVO網路組態工具", nullptr},
    {"main", "Copyright © ORVO. All rights reserved.", "版权所有 © ORVO。保留所有权利。",
     "版權所有 © ORVO。保留一切權利。", nullptr},
    {"main", "Export list…", "导出列表…", "匯出列表…", "Export list…"},
    {"main", "Clear device list", "清理设备清单", "清理設備清單", nullptr},
    {"main", "ORVO Network Configuration Tool ", "ORVO网络组态工具 ", "ORVO網路組態工具 ", nullptr},
    {"main", "Search device", "搜寻设备", "搜尋設備", nullptr},
    // The configuration run's messages, the setting names and the question's buttons.
    {"ModelListItem", "Addressing mode", "寻址模式", "定址模式", nullptr},
    {"ModelListItem", "Reboot", "重新启动", "重新啟動", nullptr},
    {"ModelListItem", "Factory settings", "出厂设置", "出廠設定", nullptr},
    {"ModelListItem", "Sending the settings to %1 ...", "正在向 %1 发送设置 ...", "正在向 %1 傳送設定 ...", nullptr},
    {"ModelListItem", "Waiting for %1 to answer ...", "正在等待 %1 回应 ...", "正在等待 %1 回應 ...", nullptr},
    {"ModelListItem", "Nothing was sent. Check: %1.", "未发送任何内容。请检查：%1。", "未傳送任何內容。請檢查：%1。", nullptr},
    {"ModelListItem", "%1 is rebooting.", "%1 正在重新启动。", "%1 正在重新啟動。", nullptr},
    {"ModelListItem", "%1 refused to restore its factory settings.", "%1 拒绝恢复出厂设置。", "%1 拒絕恢復出廠設定。", nullptr},
    {"ModelListItem", "%1 refused: %2.\nNothing more was sent and it was not rebooted.", "%1 拒绝：%2。\n未再发送其他设置，也未重新启动。", "%1 拒絕：%2。\n未再傳送其他設定，也未重新啟動。", nullptr},
    {"ModelListItem", "%1 did not confirm the factory settings.\nSearch again to check the device.", "%1 未确认出厂设置。\n请重新搜寻以检查设备。", "%1 未確認出廠設定。\n請重新搜尋以檢查設備。", nullptr},
    {"ModelListItem", "%1 did not confirm: %2.\nSearch again to check it, and save again if needed.", "%1 未确认：%2。\n请重新搜寻检查，必要时再次储存。", "%1 未確認：%2。\n請重新搜尋檢查，必要時再次儲存。", nullptr},
    {"ModelListItem", "Waiting for %1 to come back after the reboot ...", "正在等待 %1 重新启动后回应 ...", "正在等待 %1 重新啟動後回應 ...", nullptr},
    {"ModelListItem", "%1 is back with the saved settings.", "%1 已恢复连线，设置与储存的一致。", "%1 已恢復連線，設定與儲存的一致。", nullptr},
    {"ModelListItem", "%1 is back.", "%1 已恢复连线。", "%1 已恢復連線。", nullptr},
    {"ModelListItem", "%1 is back, but these differ: %2.", "%1 已恢复连线，但以下设置不同：%2。", "%1 已恢復連線，但以下設定不同：%2。", nullptr},
    {"ModelListItem", "%1 did not answer within %2 s after the reboot.", "%1 重新启动后 %2 秒内未回应。", "%1 重新啟動後 %2 秒內未回應。", nullptr},
    {"ModelListItem", "%1 is being configured. Not sent yet: %2.\nClosing now leaves it half configured. Close anyway?", "正在设置 %1。尚未发送：%2。\n现在关闭会使它只设置了一半。仍要关闭吗？",
     "正在設定 %1。尚未傳送：%2。\n現在關閉會使它只設定了一半。仍要關閉嗎？", nullptr},
    {"ModelListItem", "the last answer", "最后的应答",
     "最後的回應", nullptr},
    {"ModelListItem", "Waiting for %1 to come back at %2 ...", "正在等待 %1 在 %2 恢复连线 ...",
     "正在等待 %1 在 %2 恢復連線 ...", nullptr},
    {"ModelListItem", "%1 shares its address with %2.\nGive it a fixed address of its own: nothing was sent.", "%1 与 %2 共用同一地址。\n请为它指定一个独有的固定地址：未发送任何设置。",
     "%1 與 %2 共用同一位址。\n請為它指定一個獨有的固定位址：未傳送任何設定。", nullptr},
    {"ModelListItem", "%1 left the list, so the save stopped.\nNot sent: %2.", "%1 已不在列表中，保存已停止。\n未发送：%2。",
     "%1 已不在列表中，儲存已停止。\n未傳送：%2。", nullptr},
    {"ModelListItem", "%1 did not come back at %2 after its first restart.\nNot sent: %3.", "%1 第一次重新启动后未在 %2 恢复连线。\n未发送：%3。",
     "%1 第一次重新啟動後未在 %2 恢復連線。\n未傳送：%3。", nullptr},
    {"ModelListItem", "%1 refused: %2.\nIt had taken: %3; these take effect at its next restart.\nNothing more was sent and it was not rebooted.", "%1 拒绝了：%2。\n它已接受：%3；这些设置在下次重新启动后生效。\n未再发送任何设置，设备也未重新启动。",
     "%1 拒絕了：%2。\n它已接受：%3；這些設定在下次重新啟動後生效。\n未再傳送任何設定，設備也未重新啟動。", nullptr},
    {"ModelListItem", "%1 still answers with its old settings: it has not restarted.", "%1 仍以旧设置回应：它尚未重新启动。",
     "%1 仍以舊設定回應：它尚未重新啟動。", nullptr},
    {"ModelListItem", "The check of %1 after the reboot stopped: the list was cleared.", "%1 重新启动后的检查已停止：列表已清空。",
     "%1 重新啟動後的檢查已停止：列表已清空。", nullptr},
    {"ModelListItem", "Restore the factory settings of %1 (%2)?\nIts network settings will be lost.", "恢复 %1 (%2) 的出厂设置？\n其网络设置将会丢失。", "恢復 %1 (%2) 的出廠設定？\n其網路設定將會遺失。", nullptr},
    {"ModelListItem", "%1 is already used by %2 (%3).\nSave this address anyway?", "%1 已被 %2 (%3) 使用。\n仍要储存此地址吗？", "%1 已被 %2 (%3) 使用。\n仍要儲存此位址嗎？", nullptr},
    {"ModelListItem", "Cancel", "取消", "取消", nullptr},
    // The table's headers, the entry's menu, the question before edits are lost, the countdown.
    {"ModelListItem", "IP Address", "IP网址", "IP位址", nullptr},
    {"ModelListItem", "MAC Address", "MAC网址", "MAC網址", nullptr},
    {"ModelListItem", "Copy MAC address", "复制MAC网址", "複製MAC網址", nullptr},
    {"ModelListItem", "Copy IP address", "复制IP网址", "複製IP位址", nullptr},
    {"ModelListItem", "Open web page", "打开网页", "開啟網頁", nullptr},
    {"ModelListItem", "Discard the changes to %1?", "放弃对 %1 的更改？", "放棄對 %1 的變更？", nullptr},
    {"ModelListItem", "%1 s left", "剩余 %1 秒", "剩餘 %1 秒", nullptr},
    // The questions' buttons name their actions; Reboot and Clear ask, naming what they touch.
    {"ModelListItem", "Restore factory settings", "恢复出厂设置", "恢復原廠設定", nullptr},
    {"ModelListItem", "Keep settings", "保留设置", "保留設定", nullptr},
    {"DeviceList", "Reboot %1 (%2)?\nIt does not answer until it has restarted.",
     "重新启动 %1 (%2)？\n重新启动完成前它不会回应。", "重新啟動 %1 (%2)？\n重新啟動完成前它不會回應。", nullptr},
    {"main", "Clear the list", "清空清单", "清空清單", nullptr},
    // Several devices at once: the selection, the batch's dialog and its tables.
    {"DeviceList", "%1 selected", "已选择 %1 台", "已選擇 %1 台", "%1 selected"},
    {"main", "Configure selected…", "设置所选设备…", "設定所選設備…", "Configure selected…"},
    {"main", "Reboot selected…", "重新启动所选设备…", "重新啟動所選設備…", "Reboot selected…"},
    {"BatchDialog", "Rerun failed", "重试失败项", "重試失敗項目", "Rerun failed"},
    {"BatchPlanForm", "Counter from", "计数起始", "計數起始", "Counter from"},
    {"BatchResultsTable", "Result", "结果", "結果", "Result"},
    {"BatchWindow", "JSON files (*.json)", "JSON 文件 (*.json)", "JSON 檔案 (*.json)", "JSON files (*.json)"},
    {"SettingsChecker", "\"%1\" is not a netmask", "\"%1\" 不是子网掩码", "\"%1\" 不是子網路遮罩", nullptr},
    {"SettingsChecker", "\"%1\" is not a complete IPv4 address", "\"%1\" 不是完整的 IPv4 地址", "\"%1\" 不是完整的 IPv4 位址", nullptr},
    {"SettingsChecker", "%1 is in 0.0.0.0/8, which means \"no address\"", "%1 属于 0.0.0.0/8，表示“无地址”", "%1 屬於 0.0.0.0/8，表示「無位址」", nullptr},
    {"SettingsChecker", "%1 is the broadcast address", "%1 是广播地址", "%1 是廣播位址", nullptr},
    {"SettingsChecker", "%1 is a loopback address (127.0.0.0/8)", "%1 是回环地址 (127.0.0.0/8)", "%1 是回送位址 (127.0.0.0/8)", nullptr},
    {"SettingsChecker", "%1 is a multicast address (224.0.0.0/4)", "%1 是组播地址 (224.0.0.0/4)", "%1 是多播位址 (224.0.0.0/4)", nullptr},
    {"SettingsChecker", "%1 is a reserved address (240.0.0.0/4)", "%1 是保留地址 (240.0.0.0/4)", "%1 是保留位址 (240.0.0.0/4)", nullptr},
    {"SettingsChecker", "%1 is the network address of %2", "%1 是 %2 的网络地址", "%1 是 %2 的網路位址", nullptr},
    {"SettingsChecker", "%1 is the broadcast address of %2", "%1 是 %2 的广播地址", "%1 是 %2 的廣播位址", nullptr},
    {"SettingsChecker", "%1 is not a netmask: its ones are not contiguous", "%1 不是子网掩码：其中的 1 不连续", "%1 不是子網路遮罩：其中的 1 不連續", nullptr},
    {"SettingsChecker", "%1 (/%2) is wider than /8; a mask is /8 to /30", "%1 (/%2) 比 /8 更宽；掩码须在 /8 到 /30 之间", "%1 (/%2) 比 /8 更寬；遮罩須在 /8 到 /30 之間", nullptr},
    {"SettingsChecker", "%1 (/%2) leaves no room for a device and a gateway; a mask is /8 to /30", "%1 (/%2) 容不下设备和网关；掩码须在 /8 到 /30 之间", "%1 (/%2) 容不下設備和閘道器；遮罩須在 /8 到 /30 之間", nullptr},
    {"SettingsChecker", "%1 is outside the device's subnet %2", "%1 不在设备的子网 %2 内", "%1 不在設備的子網路 %2 內", nullptr},
    {"SettingsChecker", "%1 is the device's own address", "%1 是设备自己的地址", "%1 是設備自己的位址", nullptr},
    {"SettingsChecker", "the host name is empty", "主机名为空", "主機名稱為空", nullptr},
    {"SettingsChecker", "a blank cannot be in a host name (letters, digits, - and _ only)", "主机名不能包含空格（只能使用字母、数字、- 和 _）", "主機名稱不能包含空格（只能使用字母、數字、- 和 _）", nullptr},
    {"SettingsChecker", "\"%1\" cannot be in a host name (letters, digits, - and _ only)", "主机名不能包含 \"%1\"（只能使用字母、数字、- 和 _）", "主機名稱不能包含 \"%1\"（只能使用字母、數字、- 和 _）", nullptr},
    {"SettingsChecker", "%1 has %2 characters; a host name holds at most %3", "%1 有 %2 个字符；主机名最多 %3 个字符", "%1 有 %2 個字元；主機名稱最多 %3 個字元", nullptr},
    {"SettingsChecker", "%1 is this computer's own address", "%1 是本计算机自己的地址", "%1 是本電腦自己的位址", nullptr},
    {"SettingsChecker", "%1 is outside %2, the subnet of this computer's interface: after the restart this computer may not reach it.\nSave anyway?", "%1 不在本计算机接口的子网 %2 内：重新启动后本计算机可能无法连接它。\n仍要储存吗？", "%1 不在本電腦介面的子網路 %2 內：重新啟動後本電腦可能無法連線到它。\n仍要儲存嗎？", nullptr},
    {"ModelListItem", "%1/%2 characters", "%1/%2 个字符", "%1/%2 個字元", nullptr},
    {"ModelListItem", "With %1: %2/%3 characters, %4 left", "加上 %1：%2/%3 个字符，还剩 %4 个", "加上 %1：%2/%3 個字元，還剩 %4 個", nullptr},
    // The batch configuration: a skip of the plan, a result, the summary, a check of the batch.
    {"BatchConfiguration", "%1 skipped: used by %2", "%1 已跳过：%2 正在使用", "%1 已跳過：%2 正在使用",
     "%1 skipped: used by %2"},
    {"BatchConfiguration", "refused: %1", "已拒绝：%1", "已拒絕：%1", "refused: %1"},
    {"BatchConfiguration", "; it had taken: %1 (in effect at its next restart)", "；它已接受：%1（下次重新启动时生效）",
     "；它已接受：%1（下次重新啟動時生效）", nullptr},
    {"ResultKinds", "confirmed — restart needed", "已确认 — 需要重新启动", "已確認 — 需要重新啟動", nullptr},
    {"ResultKinds", "not restarted: still answers with its old settings", "未重新启动：仍以旧设置回应",
     "未重新啟動：仍以舊設定回應", nullptr},
    {"BatchConfiguration", "watching for its return: %1 s left", "等待其恢复连线：剩余 %1 秒",
     "等待其恢復連線：剩餘 %1 秒", "watching for its return: %1 s left"},
    {"BatchConfiguration", "%1 devices: %2", "%1 台设备：%2", "%1 台設備：%2", "%1 devices: %2"},
    {"BatchFile", "%1 line %2, field %3: %4", "%1 第 %2 行，字段 %3：%4", "%1 第 %2 行，欄位 %3：%4",
     "%1 line %2, field %3: %4"},
    {"BatchChecks", "%1 is used by %2 (%3)", "%1 已被 %2 (%3) 使用", "%1 已被 %2 (%3) 使用", "%1 is used by %2 (%3)"},
    {"ModelListItem", "%1 has its factory settings again.\nPress Reboot to restart it.", "%1 已恢复出厂设置。\n请按“重新启动”使其重新启动。", "%1 已恢復出廠設定。\n請按「重新啟動」使其重新啟動。", nullptr},
    // The history of changes: its menu entry, the view and the model's texts.
    {"main", "&History", "历史记录(&H)", "歷史記錄(&H)", "&History"},
    {"HistoryView", "History", "历史记录", "歷史記錄", "History"},
    {"HistoryView", "Restore these settings", "恢复这些设置", "恢復這些設定", "Restore these settings"},
    {"HistoryView", "Export commissioning list…", "导出交付清单…", "匯出交付清單…", "Export commissioning list…"},
    {"HistoryModel", "Restore the settings of %1 (%2) from before %3?\n%4", "将 %1 (%2) 恢复为 %3 之前的设置吗？\n%4",
     "將 %1 (%2) 恢復為 %3 之前的設定嗎？\n%4", "Restore the settings of %1 (%2) from before %3?\n%4"},
    {"HistoryModel", "%1 (%2) is not in the device list now: search for it first.\nNothing was sent.",
     "%1 (%2) 目前不在设备列表中：请先搜寻该设备。\n未发送任何内容。", "%1 (%2) 目前不在設備列表中：請先搜尋該設備。\n未傳送任何內容。",
     "%1 (%2) is not in the device list now: search for it first.\nNothing was sent."},
    {"HistoryModel", "Confirmed, back as saved", "已确认，重新启动后与所存设置一致", "已確認，重新啟動後與所存設定一致",
     "Confirmed, back as saved"},
};

// Outer loop order for both data tables; every row name starts with one of these.
const char *const languages[] = {"zh_CN", "zh_TW", "en_US"};

// Picks the field that belongs to the language: zh_CN and zh_TW by exact comparison, and any other
// value, en_US included, the english field. For %1 selected, zh_CN gives the Simplified Chinese
// text and en_US gives %1 selected. A nullptr result is left for the caller to replace with the
// source.
const char *translationIn(const CatalogueEntry &entry, const QByteArray &language)
{
    if (language == "zh_CN")
        return entry.simplifiedChinese;
    if (language == "zh_TW")
        return entry.traditionalChinese;
    return entry.english;
}

// Row names show line breaks as \n so that each row stays on one line of the log.
QByteArray rowName(const char *language, const char *context, const char *source)
{
    // For zh_TW, ModelListItem and the reboot prompt, the name reads zh_TW ModelListItem/Please
    // reboot this device: \n, with the break written as a backslash and n. QByteArray(source) is a
    // deep copy, so replace leaves the catalogue untouched.
    return QByteArray(language) + ' ' + context + '/' + QByteArray(source).replace('\n', "\\n");
}

} // namespace

// Data-driven: each row names a language, a context and a source, installs that language's
// catalogue and compares one translate result with the expected text.
class tst_Catalogues : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs each _data slot first and then the matching test slot once for every row it
    // added.
    void entryReadsAsTheCatalogueSays_data();
    void entryReadsAsTheCatalogueSays();
    // These misses are checked under each of the three catalogues in turn.
    void unknownContextOrTextKeepsTheSource_data();
    void unknownContextOrTextKeepsTheSource();

private:
    // Declared before m_translator, so it is constructed first and the configuration and data
    // folders are redirected before the translator exists or any setTranslation runs.
    IsolatedSettings m_settings;
    // One translator for all rows; because every row sets its language again, no row depends on
    // the order rows run in or on the language the previous row left installed.
    QmlTranslator m_translator;
};

void tst_Catalogues::entryReadsAsTheCatalogueSays_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("expected");

    for (const char *language : languages) {
        for (const CatalogueEntry &entry : catalogue) {
            // language converts to QByteArray here for the exact comparison inside translationIn.
            const char *translation = translationIn(entry, language);
            // The language prefix keeps row names apart, since each context and source recurs in
            // all three languages.
            QTest::newRow(rowName(language, entry.context, entry.source).constData())
                << QString::fromLatin1(language) << QByteArray(entry.context) << QByteArray(entry.source)
                << QString::fromUtf8(translation ? translation : entry.source);
        }
    }
}

void tst_Catalogues::entryReadsAsTheCatalogueSays()
{
    // Fetched with the types given to addColumn; a different type makes QFETCH fail.
    QFETCH(QString, language);
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QString, expected);

    // Switches the installed catalogue to the row's language, so successive rows move back and
    // forth between the three catalogues.
    m_translator.setTranslation(language);
    // The raw string is compared with placeholders unfilled, so %1 / %2 has to come back exactly
    // as written in the table.
    QCOMPARE(QCoreApplication::translate(context.constData(), source.constData()), expected);
}

// Lookups that must miss in every language; each differs from a real entry in one respect only.
void tst_Catalogues::unknownContextOrTextKeepsTheSource_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");

    for (const char *language : languages) {
        // Unknown context: the catalogue uses DevicePage nowhere, so Save misses although it
        // exists under ModelListItem.
        QTest::newRow(rowName(language, "DevicePage", "Save").constData())
            << QString::fromLatin1(language) << QByteArray("DevicePage") << QByteArray("Save");
        // Known context and known text in the wrong pairing: Save is an entry of ModelListItem,
        // not of main.
        QTest::newRow(rowName(language, "main", "Save").constData())
            << QString::fromLatin1(language) << QByteArray("main") << QByteArray("Save");
        // A language's own name stays as typed; no catalogue translates &English.
        QTest::newRow(rowName(language, "ORVO", "&English").constData())
            << QString::fromLatin1(language) << QByteArray("ORVO") << QByteArray("&English");
        // Known context, but a text the catalogue does not hold.
        QTest::newRow(rowName(language, "ModelListItem", "Undo").constData())
            << QString::fromLatin1(language) << QByteArray("ModelListItem") << QByteArray("Undo");
        // Case matters: save misses while Save under ModelListItem translates.
        QTest::newRow(rowName(language, "ModelListItem", "save").constData())
            << QString::fromLatin1(language) << QByteArray("ModelListItem") << QByteArray("save");
    }
}

// A miss has to give back the source text unchanged, not an empty string or the translation of a
// neighbouring entry.
void tst_Catalogues::unknownContextOrTextKeepsTheSource()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);

    m_translator.setTranslation(language);
    // The source itself is the expected result, because translate returns the source when no
    // installed catalogue holds a matching entry.
    QCOMPARE(QCoreApplication::translate(context.constData(), source.constData()), QString::fromUtf8(source));
}

// Runs under a QCoreApplication without a GUI, which is enough for translate and the installed
// catalogues.
QTEST_GUILESS_MAIN(tst_Catalogues)
#include "tst_catalogues.moc"
