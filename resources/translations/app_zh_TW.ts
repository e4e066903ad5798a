<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>BatchChecks</name>
    <message>
        <source>dhcp takes no ip, mask, gateway, dns1 or dns2 other than the device&apos;s own (%1 reports %2)</source>
        <translation>dhcp 不接受與設備自身不同的 ip、mask、gateway、dns1 或 dns2（%1 回報的是 %2）</translation>
    </message>
    <message>
        <source>%1 is wanted for %2 as well (line %3)</source>
        <translation>%1 也被指定給 %2（第 %3 行）</translation>
    </message>
    <message>
        <source>%1 is wanted for %2 as well</source>
        <translation>%1 也被指定給 %2</translation>
    </message>
    <message>
        <source>%1 is used by %2 (%3)</source>
        <translation>%1 已被 %2 (%3) 使用</translation>
    </message>
</context>
<context>
    <name>BatchConfiguration</name>
    <message>
        <source>%1 skipped: used by this computer</source>
        <translation>%1 已跳過：本電腦正在使用</translation>
    </message>
    <message>
        <source>%1 skipped: used by %2</source>
        <translation>%1 已跳過：%2 正在使用</translation>
    </message>
    <message>
        <source>%1 skipped: the network&apos;s own address</source>
        <translation>%1 已跳過：這是網路本身的位址</translation>
    </message>
    <message>
        <source>%1 skipped: the network&apos;s broadcast address</source>
        <translation type="vanished">%1 已跳過：這是網路的廣播位址</translation>
    </message>
    <message>
        <source>Host Name: use {n} or {n:02} for the counter; no other braces</source>
        <translation type="vanished">主機名稱：計數器請用 {n} 或 {n:02}；不可使用其他大括號</translation>
    </message>
    <message>
        <source>IP address: counting up from %1 leaves %2 of the devices without an address</source>
        <translation type="vanished">IP位址：從 %1 往上計數，有 %2 台設備分配不到位址</translation>
    </message>
    <message>
        <source>Not in the list: search again</source>
        <translation>不在列表中：請重新搜尋</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>無法讀取 %1：%2</translation>
    </message>
    <message>
        <source>The plan was not imported:
%1</source>
        <translation>計劃未匯入：
%1</translation>
    </message>
    <message>
        <source>queued</source>
        <translation>排隊中</translation>
    </message>
    <message>
        <source>sending</source>
        <translation>傳送中</translation>
    </message>
    <message>
        <source>watching for its return: %1 s left</source>
        <translation>等待其恢復連線：剩餘 %1 秒</translation>
    </message>
    <message>
        <source>back as saved</source>
        <translation>已恢復連線，設定與儲存的一致</translation>
    </message>
    <message>
        <source>confirmed</source>
        <translation type="vanished">已確認</translation>
    </message>
    <message>
        <source>unchanged: nothing to send</source>
        <translation type="vanished">未變更：無需傳送</translation>
    </message>
    <message>
        <source>refused: %1</source>
        <translation>已拒絕：%1</translation>
    </message>
    <message>
        <source>no answer: %1</source>
        <translation>無回應：%1</translation>
    </message>
    <message>
        <source>back different: %1</source>
        <translation>已恢復連線，但以下不同：%1</translation>
    </message>
    <message>
        <source>not seen after the restart</source>
        <translation type="vanished">重新啟動後未出現</translation>
    </message>
    <message>
        <source>not restarted: still answers with its old settings</source>
        <translation type="vanished">未重新啟動：仍以舊設定回應</translation>
    </message>
    <message>
        <source>nothing sent: shares its address with %1</source>
        <translation>未傳送：與 %1 共用位址</translation>
    </message>
    <message>
        <source>did not come back at %1; not sent: %2</source>
        <translation>未在 %1 恢復連線；未傳送：%2</translation>
    </message>
    <message>
        <source>not in the list</source>
        <translation type="vanished">不在列表中</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>stopped; not sent: %1</source>
        <translation>已停止；未傳送：%1</translation>
    </message>
    <message>
        <source>%1 confirmed</source>
        <translation>%1 台已確認</translation>
    </message>
    <message>
        <source>%1 unchanged</source>
        <translation>%1 台未變更</translation>
    </message>
    <message>
        <source>%1 refused</source>
        <translation>%1 台已拒絕</translation>
    </message>
    <message>
        <source>%1 no answer</source>
        <translation>%1 台無回應</translation>
    </message>
    <message>
        <source>%1 back different</source>
        <translation>%1 台恢復後設定不同</translation>
    </message>
    <message>
        <source>%1 not seen</source>
        <translation>%1 台未出現</translation>
    </message>
    <message>
        <source>%1 not restarted</source>
        <translation>%1 台未重新啟動</translation>
    </message>
    <message>
        <source>%1 sharing an address</source>
        <translation>%1 台共用位址</translation>
    </message>
    <message>
        <source>%1 stopped</source>
        <translation>%1 台已停止</translation>
    </message>
    <message>
        <source>%1 running</source>
        <translation>%1 台進行中</translation>
    </message>
    <message>
        <source>1 device: %1</source>
        <translation>1 台設備：%1</translation>
    </message>
    <message>
        <source>%1 devices: %2</source>
        <translation>%1 台設備：%2</translation>
    </message>
    <message>
        <source>There are no results to export yet.</source>
        <translation>尚無可匯出的結果。</translation>
    </message>
    <message>
        <source>Choose a file name ending in .csv or .json.</source>
        <translation>請選擇以 .csv 或 .json 結尾的檔案名稱。</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>無法寫入 %1：%2</translation>
    </message>
    <message>
        <source>Results saved to %1.</source>
        <translation>結果已儲存到 %1。</translation>
    </message>
    <message>
        <source>; it had taken: %1 (in effect at its next restart)</source>
        <translation>；它已接受：%1（下次重新啟動時生效）</translation>
    </message>
    <message>
        <source>could not be sent; not sent: %1</source>
        <translation>無法傳送；未發送：%1</translation>
    </message>
    <message>
        <source>%1 confirmed, restart needed</source>
        <translation>%1 台已確認，需要重新啟動</translation>
    </message>
    <message>
        <source>%1 not back at the new address</source>
        <translation>%1 台未在新位址恢復連線</translation>
    </message>
    <message>
        <source>%1 not sent: sending failed</source>
        <translation>%1 台未發送：傳送失敗</translation>
    </message>
    <message>
        <source>%1 not on this network</source>
        <translation>%1 台不在本網路上</translation>
    </message>
    <message>
        <source>%1 not sent</source>
        <translation>%1 台未發送</translation>
    </message>
    <message>
        <source>The batch is running.</source>
        <translation>批次作業正在執行。</translation>
    </message>
    <message>
        <source>No device is planned.</source>
        <translation>計畫中沒有設備。</translation>
    </message>
    <message>
        <source>1 device refused: %1</source>
        <translation>1 台設備被拒絕：%1</translation>
    </message>
    <message>
        <source>%1 devices refused, the first: %2</source>
        <translation>%1 台設備被拒絕，第一台：%2</translation>
    </message>
    <message>
        <source>Nothing to change: every device already holds the plan.</source>
        <translation>無需變更：每台設備已符合計畫。</translation>
    </message>
    <message>
        <source>%1 skipped: the gateway</source>
        <translation>%1 已跳過：這是閘道器</translation>
    </message>
    <message>
        <source>Host names: use {n} or {n:02} for the counter; no other braces.</source>
        <translation>主機名稱：計數器請用 {n} 或 {n:02}；不可使用其他大括號。</translation>
    </message>
    <message>
        <source>First address: enter the address to count up from.</source>
        <translation>起始位址：請輸入往上計數的起始位址。</translation>
    </message>
    <message>
        <source>First address: %1 is not a complete IPv4 address.</source>
        <translation>起始位址：%1 不是完整的 IPv4 位址。</translation>
    </message>
    <message>
        <source>IP address: no address left; the count ends at %1</source>
        <translation>IP位址：已無可用位址；計數止於 %1</translation>
    </message>
    <message>
        <source>IP address: no address left in %1; the count ends at %2</source>
        <translation>IP位址：%1 中已無可用位址；計數止於 %2</translation>
    </message>
    <message>
        <source>back after its restart</source>
        <translation>重新啟動後已回來</translation>
    </message>
</context>
<context>
    <name>BatchDialog</name>
    <message>
        <source>The batch still runs and goes on without the table. Close it?</source>
        <translation>批次設定仍在進行，關閉表格後會繼續進行。要關閉嗎？</translation>
    </message>
    <message>
        <source>Results of the batch</source>
        <translation>批次設定結果</translation>
    </message>
    <message>
        <source>Devices to configure: %1</source>
        <translation>待設定設備：%1 台</translation>
    </message>
    <message>
        <source>Import CSV…</source>
        <translation>匯入 CSV…</translation>
    </message>
    <message>
        <source>Rerun failed</source>
        <translation>重試失敗項目</translation>
    </message>
    <message>
        <source>Export results…</source>
        <translation>匯出結果…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>The plan comes from the imported file; a change to a field plans by the pattern again.</source>
        <translation type="vanished">計畫來自匯入的檔案；變更任一欄位後將重新依模式計畫。</translation>
    </message>
    <message>
        <source>Start anyway</source>
        <translation>仍然開始</translation>
    </message>
    <message>
        <source>Back to the plan</source>
        <translation>返回計畫</translation>
    </message>
    <message>
        <source>Close the table</source>
        <translation>關閉表格</translation>
    </message>
    <message>
        <source>Keep the table</source>
        <translation>保留表格</translation>
    </message>
</context>
<context>
    <name>BatchFile</name>
    <message>
        <source>line %1: text after a closing quote</source>
        <translation>第 %1 行：右引號後還有文字</translation>
    </message>
    <message>
        <source>line %1: a quote is not closed</source>
        <translation>第 %1 行：引號未閉合</translation>
    </message>
    <message>
        <source>%1 line %2: %3</source>
        <translation>%1 第 %2 行：%3</translation>
    </message>
    <message>
        <source>%1 line %2, field %3: %4</source>
        <translation>%1 第 %2 行，欄位 %3：%4</translation>
    </message>
    <message>
        <source>%1: no header line (mac,name,mode,ip,mask,gateway,dns1,dns2)</source>
        <translation>%1：沒有標題列 (mac,name,mode,ip,mask,gateway,dns1,dns2)</translation>
    </message>
    <message>
        <source>unknown column (%1)</source>
        <translation>未知的欄 (%1)</translation>
    </message>
    <message>
        <source>the column appears twice</source>
        <translation>該欄出現了兩次</translation>
    </message>
    <message>
        <source>the header has no mac column</source>
        <translation>標題列中沒有 mac 欄</translation>
    </message>
    <message>
        <source>%1 cells, the header names %2</source>
        <translation>有 %1 個儲存格，標題列只命名了 %2 個</translation>
    </message>
    <message>
        <source>empty; every line names its device</source>
        <translation>為空；每一行都必須指明其設備</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a MAC address</source>
        <translation>&quot;%1&quot; 不是 MAC 網址</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither dhcp nor static</source>
        <translation>&quot;%1&quot; 既不是 dhcp 也不是 static</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a netmask</source>
        <translation>&quot;%1&quot; 不是子網路遮罩</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an IPv4 address</source>
        <translation>&quot;%1&quot; 不是 IPv4 位址</translation>
    </message>
    <message>
        <source>%1 is already on line %2</source>
        <translation>%1 已在第 %2 行出現</translation>
    </message>
    <message>
        <source>no setting to change for %1</source>
        <translation>沒有要為 %1 變更的設定</translation>
    </message>
    <message>
        <source>%1: no device lines</source>
        <translation>%1：沒有設備行</translation>
    </message>
    <message>
        <source>%1 is larger than %2 bytes; a file for apply holds at most %3 devices</source>
        <translation>%1 大於 %2 位元組；用於 apply 的檔案最多包含 %3 台設備</translation>
    </message>
    <message>
        <source>%1 line %2: more than %3 device lines; one search lists at most %3 devices, so split the file</source>
        <translation>%1 第 %2 行：設備行超過 %3 行；一次搜尋最多列出 %3 台設備，請拆分檔案</translation>
    </message>
    <message>
        <source>a NUL byte; a file for apply is text</source>
        <translation>NUL 位元組；用於 apply 的檔案應為文字</translation>
    </message>
    <message>
        <source>the control character 0x%1; a file for apply is text</source>
        <translation>控制字元 0x%1；用於 apply 的檔案應為文字</translation>
    </message>
    <message>
        <source>the byte 0x%1 is not UTF-8 text</source>
        <translation>位元組 0x%1 不是 UTF-8 文字</translation>
    </message>
    <message>
        <source>more than %1 device lines; one search lists at most %1 devices, so split the file</source>
        <translation>設備行超過 %1 行；一次搜尋最多列出 %1 台設備，請拆分檔案</translation>
    </message>
    <message>
        <source>column %1 of the header is empty (a comma too many?); the columns are %2</source>
        <translation>標題列第 %1 欄為空（多了一個逗號？）；可用的欄為 %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has a number with a leading zero, which other programs read as octal; write %2</source>
        <translation>&quot;%1&quot; 中有以 0 開頭的數字，其他程式會以八進位讀取；請寫成 %2</translation>
    </message>
</context>
<context>
    <name>BatchPlanForm</name>
    <message>
        <source>Host names</source>
        <translation>主機名稱</translation>
    </message>
    <message>
        <source>Cam-{n:02}; empty keeps the names</source>
        <translation>Cam-{n:02}；留空則保留原名</translation>
    </message>
    <message>
        <source>Counter from</source>
        <translation>計數起始</translation>
    </message>
    <message>
        <source>Addresses</source>
        <translation>位址</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>保持不變</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Fixed, counting up</source>
        <translation>固定，依序遞增</translation>
    </message>
    <message>
        <source>First address</source>
        <translation>起始位址</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>子網路遮罩</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>閘道器</translation>
    </message>
    <message>
        <source>Primary DNS</source>
        <translation>主要DNS</translation>
    </message>
    <message>
        <source>Secondary DNS</source>
        <translation>次要DNS</translation>
    </message>
</context>
<context>
    <name>BatchPlanPane</name>
    <message>
        <source>The plan comes from the imported file; a change to a field plans by the pattern again.</source>
        <translation>計畫來自匯入的檔案；變更任一欄位後將重新依模式計畫。</translation>
    </message>
    <message>
        <source>Names and addresses are counted in the plan&apos;s order, not in the order shown.</source>
        <translation>名稱和位址依計畫的順序計數，而非依顯示的順序。</translation>
    </message>
    <message>
        <source>Number in this order</source>
        <translation>依此順序編號</translation>
    </message>
</context>
<context>
    <name>BatchPreviewTable</name>
    <message>
        <source>MAC Address</source>
        <translation>MAC網址</translation>
    </message>
    <message>
        <source>Host Name</source>
        <translation>主機名稱</translation>
    </message>
    <message>
        <source>Planned Name</source>
        <translation>計畫主機名稱</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP位址</translation>
    </message>
    <message>
        <source>Planned IP</source>
        <translation>計畫IP</translation>
    </message>
    <message>
        <source>Checks</source>
        <translation type="vanished">檢查</translation>
    </message>
</context>
<context>
    <name>BatchResultsTable</name>
    <message>
        <source>Host Name</source>
        <translation>主機名稱</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP位址</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC網址</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>結果</translation>
    </message>
</context>
<context>
    <name>BatchWindow</name>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 以及另外 %2 台</translation>
    </message>
    <message>
        <source>The batch is still configuring %1 devices: %2.
Closing now leaves them half configured. Close anyway?</source>
        <translation>批次設定仍在設定 %1 台設備：%2。
現在關閉會使它們只設定了一半。仍要關閉嗎？</translation>
    </message>
    <message>
        <source>Import plan</source>
        <translation>匯入計畫</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV 檔案 (*.csv)</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>JSON 檔案 (*.json)</translation>
    </message>
    <message>
        <source>Export results</source>
        <translation>匯出結果</translation>
    </message>
</context>
<context>
    <name>DeviceList</name>
    <message>
        <source>1 device listed before did not answer.</source>
        <translation>1 台之前列出的設備未回應。</translation>
    </message>
    <message>
        <source>%1 devices listed before did not answer.</source>
        <translation>%1 台之前列出的設備未回應。</translation>
    </message>
    <message>
        <source>last seen %1</source>
        <translation>最後出現於 %1</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>No devices found</source>
        <translation>未找到設備</translation>
    </message>
    <message>
        <source>Is the right network card chosen? See Settings &gt; Network &gt; Network Card.</source>
        <translation>是否選擇了正確的網卡？請見 設定 &gt; 網路 &gt; 網卡。</translation>
    </message>
    <message>
        <source>1 device answered</source>
        <translation>1 台設備已回應</translation>
    </message>
    <message>
        <source>%1 devices answered</source>
        <translation>%1 台設備已回應</translation>
    </message>
    <message>
        <source>%1 more answered; the list holds at most %2 devices.</source>
        <translation>另有 %1 台設備回應；列表最多容納 %2 台設備。</translation>
    </message>
    <message>
        <source>Network card: none</source>
        <translation>網卡：無</translation>
    </message>
    <message>
        <source>Network card: %1</source>
        <translation>網卡：%1</translation>
    </message>
    <message>
        <source>Network card: %1 (%2)</source>
        <translation>網卡：%1 (%2)</translation>
    </message>
    <message>
        <source>%1 is also used by %2</source>
        <translation>%1 也被 %2 使用</translation>
    </message>
    <message>
        <source>%1 is this computer&apos;s own address</source>
        <translation>%1 是本機自己的位址</translation>
    </message>
    <message>
        <source>Export list</source>
        <translation>匯出列表</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV 檔案 (*.csv)</translation>
    </message>
    <message>
        <source>No file name given</source>
        <translation>未指定檔案名稱</translation>
    </message>
    <message>
        <source>The list was not written to %1: %2</source>
        <translation>列表未能寫入 %1：%2</translation>
    </message>
    <message>
        <source>%1 devices written to %2</source>
        <translation>已將 %1 台設備寫入 %2</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>%1 selected</source>
        <translation>已選擇 %1 台</translation>
    </message>
    <message>
        <source>Reboot %1 (%2)?
It does not answer until it has restarted.</source>
        <translation>重新啟動 %1 (%2)？
重新啟動完成前它不會回應。</translation>
    </message>
    <message>
        <source>Clear the list? It holds 1 device; a search lists it again.</source>
        <translation>清空清單？其中有 1 台設備；搜尋後會再次列出。</translation>
    </message>
    <message>
        <source>Clear the list? It holds %1 devices; a search lists them again.</source>
        <translation>清空清單？其中有 %1 台設備；搜尋後會再次列出。</translation>
    </message>
</context>
<context>
    <name>HistoryModel</name>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Fixed address</source>
        <translation>固定位址</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>重新啟動</translation>
    </message>
    <message>
        <source>Factory settings</source>
        <translation>出廠設定</translation>
    </message>
    <message>
        <source>Confirmed, back as saved</source>
        <translation>已確認，重新啟動後與所存設定一致</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>已確認</translation>
    </message>
    <message>
        <source>Refused: %1</source>
        <translation>被拒絕：%1</translation>
    </message>
    <message>
        <source>No answer: %1</source>
        <translation>無回應：%1</translation>
    </message>
    <message>
        <source>Back different: %1</source>
        <translation>重新啟動後不同：%1</translation>
    </message>
    <message>
        <source>Not seen after the restart</source>
        <translation>重新啟動後未再出現</translation>
    </message>
    <message>
        <source>Not restarted</source>
        <translation>未重新啟動</translation>
    </message>
    <message>
        <source>Not back at its new address</source>
        <translation>未在新位址恢復連線</translation>
    </message>
    <message>
        <source>Stopped: it left the list</source>
        <translation>已停止：設備已不在列表中</translation>
    </message>
    <message>
        <source>Interrupted</source>
        <translation>已中斷</translation>
    </message>
    <message>
        <source>This entry holds no settings to restore.</source>
        <translation>此記錄沒有可恢復的設定。</translation>
    </message>
    <message>
        <source>%1 (%2) is not in the device list now: search for it first.
Nothing was sent.</source>
        <translation>%1 (%2) 目前不在設備列表中：請先搜尋該設備。
未傳送任何內容。</translation>
    </message>
    <message>
        <source>Restore the settings of %1 (%2) from before %3?
%4</source>
        <translation>將 %1 (%2) 恢復為 %3 之前的設定嗎？
%4</translation>
    </message>
    <message>
        <source>A save is still running or watching its device; try again when it is done.</source>
        <translation>仍有儲存正在進行或正在等待設備；請在完成後再試。</translation>
    </message>
    <message>
        <source>%1 (%2) already has these settings: nothing was sent.</source>
        <translation>%1 (%2) 已是這些設定：未傳送任何內容。</translation>
    </message>
    <message>
        <source>Export commissioning list</source>
        <translation>匯出交付清單</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV 檔案 (*.csv)</translation>
    </message>
    <message>
        <source>No file name given</source>
        <translation>未指定檔案名稱</translation>
    </message>
    <message>
        <source>The commissioning list was not written to %1: %2</source>
        <translation>交付清單未能寫入 %1：%2</translation>
    </message>
    <message>
        <source>%1 devices written to %2</source>
        <translation>已將 %1 台設備寫入 %2</translation>
    </message>
    <message>
        <source>Confirmed — restart needed</source>
        <translation>已確認 — 需要重新啟動</translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>History</source>
        <translation>歷史記錄</translation>
    </message>
    <message>
        <source>Changes: %1</source>
        <translation>變更：%1</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Filter by MAC or name</source>
        <translation>依 MAC 或名稱篩選</translation>
    </message>
    <message>
        <source>No change matches the filter.</source>
        <translation>沒有符合篩選條件的變更。</translation>
    </message>
    <message>
        <source>No change has been made yet.</source>
        <translation>尚無任何變更。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Restore these settings</source>
        <translation>恢復這些設定</translation>
    </message>
    <message>
        <source>Export commissioning list…</source>
        <translation>匯出交付清單…</translation>
    </message>
</context>
<context>
    <name>ModelListItem</name>
    <message>
        <source>IP Address</source>
        <translation>IP位址</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC網址</translation>
    </message>
    <message>
        <source>Copy MAC address</source>
        <translation>複製MAC網址</translation>
    </message>
    <message>
        <source>Copy IP address</source>
        <translation>複製IP位址</translation>
    </message>
    <message>
        <source>Open web page</source>
        <translation>開啟網頁</translation>
    </message>
    <message>
        <source>Discard the changes to %1?</source>
        <translation>放棄對 %1 的變更？</translation>
    </message>
    <message>
        <source>%1 s left</source>
        <translation>剩餘 %1 秒</translation>
    </message>
    <message>
        <source> is configured.
Please scan to refresh.</source>
        <translation> 已設置.
請重新掃描以更新列表.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設值</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>閘道器</translation>
    </message>
    <message>
        <source>Host Name</source>
        <translation>主機名稱</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP位址</translation>
    </message>
    <message>
        <source>MAC address</source>
        <translation>MAC網址</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>子網路遮罩</translation>
    </message>
    <message>
        <source>Model Name</source>
        <translation>型號</translation>
    </message>
    <message>
        <source>Number of Devices:</source>
        <translation>設備數量：</translation>
    </message>
    <message>
        <source>Please reboot this device: 
</source>
        <translation>請重新啟動: 
</translation>
    </message>
    <message>
        <source>Primary DNS</source>
        <translation>主要DNS</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Secondary DNS</source>
        <translation>次要DNS</translation>
    </message>
    <message>
        <source>There is nothing to save.</source>
        <translation>無資料內容更新.</translation>
    </message>
    <message>
        <source>There is nothing to set.</source>
        <translation>無變更項目可設置.</translation>
    </message>
    <message>
        <source>Using Fixed IP Mode</source>
        <translation>使用固定IP模式</translation>
    </message>
    <message>
        <source>Addressing mode</source>
        <translation>定址模式</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>重新啟動</translation>
    </message>
    <message>
        <source>Factory settings</source>
        <translation>出廠設定</translation>
    </message>
    <message>
        <source>Sending the settings to %1 ...</source>
        <translation>正在向 %1 傳送設定 ...</translation>
    </message>
    <message>
        <source>Waiting for %1 to answer ...</source>
        <translation>正在等待 %1 回應 ...</translation>
    </message>
    <message>
        <source>Nothing was sent. Check: %1.</source>
        <translation>未傳送任何內容。請檢查：%1。</translation>
    </message>
    <message>
        <source>%1 is rebooting.</source>
        <translation>%1 正在重新啟動。</translation>
    </message>
    <message>
        <source>%1 refused to restore its factory settings.</source>
        <translation>%1 拒絕恢復出廠設定。</translation>
    </message>
    <message>
        <source>%1 refused: %2.
Nothing more was sent and it was not rebooted.</source>
        <translation>%1 拒絕：%2。
未再傳送其他設定，也未重新啟動。</translation>
    </message>
    <message>
        <source>%1 did not confirm the factory settings.
Search again to check the device.</source>
        <translation>%1 未確認出廠設定。
請重新搜尋以檢查設備。</translation>
    </message>
    <message>
        <source>%1 did not confirm: %2.
Search again to check it, and save again if needed.</source>
        <translation>%1 未確認：%2。
請重新搜尋檢查，必要時再次儲存。</translation>
    </message>
    <message>
        <source>Waiting for %1 to come back after the reboot ...</source>
        <translation>正在等待 %1 重新啟動後回應 ...</translation>
    </message>
    <message>
        <source>%1 is back with the saved settings.</source>
        <translation>%1 已恢復連線，設定與儲存的一致。</translation>
    </message>
    <message>
        <source>%1 is back.</source>
        <translation>%1 已恢復連線。</translation>
    </message>
    <message>
        <source>%1 is back, but these differ: %2.</source>
        <translation>%1 已恢復連線，但以下設定不同：%2。</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 s after the reboot.</source>
        <translation>%1 重新啟動後 %2 秒內未回應。</translation>
    </message>
    <message>
        <source>%1 is being configured. Not sent yet: %2.
Closing now leaves it half configured. Close anyway?</source>
        <translation>正在設定 %1。尚未傳送：%2。
現在關閉會使它只設定了一半。仍要關閉嗎？</translation>
    </message>
    <message>
        <source>the last answer</source>
        <translation>最後的回應</translation>
    </message>
    <message>
        <source>Waiting for %1 to come back at %2 ...</source>
        <translation>正在等待 %1 在 %2 恢復連線 ...</translation>
    </message>
    <message>
        <source>%1 shares its address with %2.
Give it a fixed address of its own: nothing was sent.</source>
        <translation>%1 與 %2 共用同一位址。
請為它指定一個獨有的固定位址：未傳送任何設定。</translation>
    </message>
    <message>
        <source>%1 left the list, so the save stopped.
Not sent: %2.</source>
        <translation>%1 已不在列表中，儲存已停止。
未傳送：%2。</translation>
    </message>
    <message>
        <source>%1 did not come back at %2 after its first restart.
Not sent: %3.</source>
        <translation>%1 第一次重新啟動後未在 %2 恢復連線。
未傳送：%3。</translation>
    </message>
    <message>
        <source>%1 refused: %2.
It had taken: %3; these take effect at its next restart.
Nothing more was sent and it was not rebooted.</source>
        <translation>%1 拒絕了：%2。
它已接受：%3；這些設定在下次重新啟動後生效。
未再傳送任何設定，設備也未重新啟動。</translation>
    </message>
    <message>
        <source>%1 still answers with its old settings: it has not restarted.</source>
        <translation>%1 仍以舊設定回應：它尚未重新啟動。</translation>
    </message>
    <message>
        <source>No longer watching for %1 (%2): another device&apos;s run started; whether it came back was not checked.</source>
        <translation>不再等待 %1 (%2)：另一台裝置的操作已開始；未檢查它是否已恢復。</translation>
    </message>
    <message>
        <source>The check of %1 after the reboot stopped: the list was cleared.</source>
        <translation>%1 重新啟動後的檢查已停止：列表已清空。</translation>
    </message>
    <message>
        <source>Restore the factory settings of %1 (%2)?
Its network settings will be lost.</source>
        <translation>恢復 %1 (%2) 的出廠設定？
其網路設定將會遺失。</translation>
    </message>
    <message>
        <source>%1 is already used by %2 (%3).
Save this address anyway?</source>
        <translation>%1 已被 %2 (%3) 使用。
仍要儲存此位址嗎？</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="vanished">繼續</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>篩選</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型號</translation>
    </message>
    <message>
        <source>%1/%2 characters</source>
        <translation>%1/%2 個字元</translation>
    </message>
    <message>
        <source>With %1: %2/%3 characters, %4 left</source>
        <translation>加上 %1：%2/%3 個字元，還剩 %4 個</translation>
    </message>
    <message>
        <source>%1 has its factory settings again.
Press Reboot to restart it.</source>
        <translation>%1 已恢復出廠設定。
請按「重新啟動」使其重新啟動。</translation>
    </message>
    <message>
        <source>This computer could not send %2 to %1.
Not sent: %3.</source>
        <translation>本機無法向 %1 傳送 %2。
未傳送：%3。</translation>
    </message>
    <message>
        <source>%1 is at %2, which is not on this computer&apos;s network.
Give it a fixed address on this network: nothing was sent.</source>
        <translation>%1 位於 %2，不在本機所在的網路中。
請為它指定本網路中的固定位址：未傳送任何內容。</translation>
    </message>
    <message>
        <source>%1 shares its address with %2 now, so the rest was not sent.
Not sent: %3.</source>
        <translation>%1 現在與 %2 共用位址，因此其餘設定未傳送。
未傳送：%3。</translation>
    </message>
    <message>
        <source>Discard changes</source>
        <translation>放棄變更</translation>
    </message>
    <message>
        <source>Keep editing</source>
        <translation>繼續編輯</translation>
    </message>
    <message>
        <source>Save anyway</source>
        <translation>仍然儲存</translation>
    </message>
    <message>
        <source>Don&apos;t reboot</source>
        <translation>不重新啟動</translation>
    </message>
    <message>
        <source>Restore factory settings</source>
        <translation>恢復原廠設定</translation>
    </message>
    <message>
        <source>Keep settings</source>
        <translation>保留設定</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>設備</translation>
    </message>
    <message>
        <source>%1 has restarted.</source>
        <translation>%1 已重新啟動。</translation>
    </message>
</context>
<context>
    <name>ORVO</name>
    <message>
        <source>Network Interface:</source>
        <translation>網路介面</translation>
    </message>
    <message>
        <source>Select Network Interface for Scanning</source>
        <translation>選擇用於掃描的網路介面</translation>
    </message>
</context>
<context>
    <name>ResultKinds</name>
    <message>
        <source>confirmed</source>
        <translation>已確認</translation>
    </message>
    <message>
        <source>confirmed — restart needed</source>
        <translation>已確認 — 需要重新啟動</translation>
    </message>
    <message>
        <source>unchanged: nothing to send</source>
        <translation>未變更：無需傳送</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>已拒絕</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>無回應</translation>
    </message>
    <message>
        <source>back different</source>
        <translation>已恢復連線，但設定不同</translation>
    </message>
    <message>
        <source>not seen after the restart</source>
        <translation>重新啟動後未出現</translation>
    </message>
    <message>
        <source>not restarted: still answers with its old settings</source>
        <translation>未重新啟動：仍以舊設定回應</translation>
    </message>
    <message>
        <source>not in the list</source>
        <translation>不在列表中</translation>
    </message>
    <message>
        <source>nothing sent: shares its address</source>
        <translation>未發送：與其他設備共用位址</translation>
    </message>
    <message>
        <source>not back at its new address</source>
        <translation>未在新位址恢復連線</translation>
    </message>
    <message>
        <source>could not be sent</source>
        <translation>無法傳送</translation>
    </message>
    <message>
        <source>nothing sent: not on this computer&apos;s network</source>
        <translation>未發送：不在本機的網路上</translation>
    </message>
    <message>
        <source>stopped: it left the list</source>
        <translation>已停止：設備已離開列表</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>已中斷</translation>
    </message>
    <message>
        <source>not sent: its turn did not come</source>
        <translation>未發送：尚未輪到它</translation>
    </message>
</context>
<context>
    <name>SettingsChecker</name>
    <message>
        <source>&quot;%1&quot; is not a netmask</source>
        <translation>&quot;%1&quot; 不是子網路遮罩</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a complete IPv4 address</source>
        <translation>&quot;%1&quot; 不是完整的 IPv4 位址</translation>
    </message>
    <message>
        <source>%1 is in 0.0.0.0/8, which means &quot;no address&quot;</source>
        <translation>%1 屬於 0.0.0.0/8，表示「無位址」</translation>
    </message>
    <message>
        <source>%1 is the broadcast address</source>
        <translation>%1 是廣播位址</translation>
    </message>
    <message>
        <source>%1 is a loopback address (127.0.0.0/8)</source>
        <translation>%1 是回送位址 (127.0.0.0/8)</translation>
    </message>
    <message>
        <source>%1 is a multicast address (224.0.0.0/4)</source>
        <translation>%1 是多播位址 (224.0.0.0/4)</translation>
    </message>
    <message>
        <source>%1 is a reserved address (240.0.0.0/4)</source>
        <translation>%1 是保留位址 (240.0.0.0/4)</translation>
    </message>
    <message>
        <source>%1 is the network address of %2</source>
        <translation>%1 是 %2 的網路位址</translation>
    </message>
    <message>
        <source>%1 is the broadcast address of %2</source>
        <translation>%1 是 %2 的廣播位址</translation>
    </message>
    <message>
        <source>%1 is not a netmask: its ones are not contiguous</source>
        <translation>%1 不是子網路遮罩：其中的 1 不連續</translation>
    </message>
    <message>
        <source>%1 (/%2) is wider than /8; a mask is /8 to /30</source>
        <translation>%1 (/%2) 比 /8 更寬；遮罩須在 /8 到 /30 之間</translation>
    </message>
    <message>
        <source>%1 (/%2) leaves no room for a device and a gateway; a mask is /8 to /30</source>
        <translation>%1 (/%2) 容不下設備和閘道器；遮罩須在 /8 到 /30 之間</translation>
    </message>
    <message>
        <source>%1 is outside the device&apos;s subnet %2</source>
        <translation>%1 不在設備的子網路 %2 內</translation>
    </message>
    <message>
        <source>%1 is the device&apos;s own address</source>
        <translation>%1 是設備自己的位址</translation>
    </message>
    <message>
        <source>the host name is empty</source>
        <translation>主機名稱為空</translation>
    </message>
    <message>
        <source>a blank cannot be in a host name (letters, digits, - and _ only)</source>
        <translation>主機名稱不能包含空格（只能使用字母、數字、- 和 _）</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be in a host name (letters, digits, - and _ only)</source>
        <translation>主機名稱不能包含 &quot;%1&quot;（只能使用字母、數字、- 和 _）</translation>
    </message>
    <message>
        <source>%1 has %2 characters; a host name holds at most %3</source>
        <translation>%1 有 %2 個字元；主機名稱最多 %3 個字元</translation>
    </message>
    <message>
        <source>%1 is this computer&apos;s own address</source>
        <translation>%1 是本電腦自己的位址</translation>
    </message>
    <message>
        <source>%1 is outside %2, the subnet of this computer&apos;s interface: after the restart this computer may not reach it.
Save anyway?</source>
        <translation>%1 不在本電腦介面的子網路 %2 內：重新啟動後本電腦可能無法連線到它。
仍要儲存嗎？</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>&amp;History</source>
        <translation>歷史記錄(&amp;H)</translation>
    </message>
    <message>
        <source>ORVO Network Configuration Tool</source>
        <translation>ORVO網路組態工具</translation>
    </message>
    <message>
        <source>Copyright © ORVO. All rights reserved.</source>
        <translation>版權所有 © ORVO。保留一切權利。</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>關於(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>語言(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Network</source>
        <translation>網路(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Network Card</source>
        <translation>網卡(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>設定(&amp;S)</translation>
    </message>
    <message>
        <source>Clear device list</source>
        <translation>清理設備清單</translation>
    </message>
    <message>
        <source>ORVO Network Configuration Tool </source>
        <translation>ORVO網路組態工具 </translation>
    </message>
    <message>
        <source>Search device</source>
        <translation>搜尋設備</translation>
    </message>
    <message>
        <source>Export list…</source>
        <translation>匯出列表…</translation>
    </message>
    <message>
        <source>Configure selected…</source>
        <translation>設定所選設備…</translation>
    </message>
    <message>
        <source>Reboot selected…</source>
        <translation>重新啟動所選設備…</translation>
    </message>
    <message>
        <source>Reboot the selected devices (%1)?</source>
        <translation>重新啟動所選設備（%1 台）？</translation>
    </message>
    <message>
        <source>Close anyway</source>
        <translation>仍然關閉</translation>
    </message>
    <message>
        <source>Keep the window open</source>
        <translation>保持視窗開啟</translation>
    </message>
    <message>
        <source>Restore these settings</source>
        <translation>恢復這些設定</translation>
    </message>
    <message>
        <source>Keep current settings</source>
        <translation>保留目前設定</translation>
    </message>
    <message>
        <source>Restore anyway</source>
        <translation>仍然恢復</translation>
    </message>
    <message>
        <source>Reboot %1 devices</source>
        <translation>重新啟動 %1 台設備</translation>
    </message>
    <message>
        <source>Don&apos;t reboot</source>
        <translation>不重新啟動</translation>
    </message>
    <message>
        <source>Clear the list</source>
        <translation>清空清單</translation>
    </message>
    <message>
        <source>Keep the list</source>
        <translation>保留清單</translation>
    </message>
</context>
</TS>
