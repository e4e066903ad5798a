<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>BatchChecks</name>
    <message>
        <source>dhcp takes no ip, mask, gateway, dns1 or dns2 other than the device&apos;s own (%1 reports %2)</source>
        <translation>dhcp 不接受与设备自身不同的 ip、mask、gateway、dns1 或 dns2（%1 报告的是 %2）</translation>
    </message>
    <message>
        <source>%1 is wanted for %2 as well (line %3)</source>
        <translation>%1 也被指定给 %2（第 %3 行）</translation>
    </message>
    <message>
        <source>%1 is wanted for %2 as well</source>
        <translation>%1 也被指定给 %2</translation>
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
        <translation>%1 已跳过：本计算机正在使用</translation>
    </message>
    <message>
        <source>%1 skipped: used by %2</source>
        <translation>%1 已跳过：%2 正在使用</translation>
    </message>
    <message>
        <source>%1 skipped: the network&apos;s own address</source>
        <translation>%1 已跳过：这是网络本身的地址</translation>
    </message>
    <message>
        <source>%1 skipped: the network&apos;s broadcast address</source>
        <translation type="vanished">%1 已跳过：这是网络的广播地址</translation>
    </message>
    <message>
        <source>Host Name: use {n} or {n:02} for the counter; no other braces</source>
        <translation type="vanished">主机名：计数器请用 {n} 或 {n:02}；不可使用其他大括号</translation>
    </message>
    <message>
        <source>IP address: counting up from %1 leaves %2 of the devices without an address</source>
        <translation type="vanished">IP网址：从 %1 往上计数，有 %2 台设备分配不到地址</translation>
    </message>
    <message>
        <source>Not in the list: search again</source>
        <translation>不在列表中：请重新搜寻</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>The plan was not imported:
%1</source>
        <translation>计划未导入：
%1</translation>
    </message>
    <message>
        <source>queued</source>
        <translation>排队中</translation>
    </message>
    <message>
        <source>sending</source>
        <translation>发送中</translation>
    </message>
    <message>
        <source>watching for its return: %1 s left</source>
        <translation>等待其恢复连线：剩余 %1 秒</translation>
    </message>
    <message>
        <source>back as saved</source>
        <translation>已恢复连线，设置与储存的一致</translation>
    </message>
    <message>
        <source>confirmed</source>
        <translation type="vanished">已确认</translation>
    </message>
    <message>
        <source>unchanged: nothing to send</source>
        <translation type="vanished">未变更：无需发送</translation>
    </message>
    <message>
        <source>refused: %1</source>
        <translation>已拒绝：%1</translation>
    </message>
    <message>
        <source>no answer: %1</source>
        <translation>无应答：%1</translation>
    </message>
    <message>
        <source>back different: %1</source>
        <translation>已恢复连线，但以下不同：%1</translation>
    </message>
    <message>
        <source>not seen after the restart</source>
        <translation type="vanished">重新启动后未出现</translation>
    </message>
    <message>
        <source>not restarted: still answers with its old settings</source>
        <translation type="vanished">未重新启动：仍以旧设置回应</translation>
    </message>
    <message>
        <source>nothing sent: shares its address with %1</source>
        <translation>未发送：与 %1 共用地址</translation>
    </message>
    <message>
        <source>did not come back at %1; not sent: %2</source>
        <translation>未在 %1 恢复连线；未发送：%2</translation>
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
        <translation>已停止；未发送：%1</translation>
    </message>
    <message>
        <source>%1 confirmed</source>
        <translation>%1 台已确认</translation>
    </message>
    <message>
        <source>%1 unchanged</source>
        <translation>%1 台未变更</translation>
    </message>
    <message>
        <source>%1 refused</source>
        <translation>%1 台已拒绝</translation>
    </message>
    <message>
        <source>%1 no answer</source>
        <translation>%1 台无应答</translation>
    </message>
    <message>
        <source>%1 back different</source>
        <translation>%1 台恢复后设置不同</translation>
    </message>
    <message>
        <source>%1 not seen</source>
        <translation>%1 台未出现</translation>
    </message>
    <message>
        <source>%1 not restarted</source>
        <translation>%1 台未重新启动</translation>
    </message>
    <message>
        <source>%1 sharing an address</source>
        <translation>%1 台共用地址</translation>
    </message>
    <message>
        <source>%1 stopped</source>
        <translation>%1 台已停止</translation>
    </message>
    <message>
        <source>%1 running</source>
        <translation>%1 台进行中</translation>
    </message>
    <message>
        <source>1 device: %1</source>
        <translation>1 台设备：%1</translation>
    </message>
    <message>
        <source>%1 devices: %2</source>
        <translation>%1 台设备：%2</translation>
    </message>
    <message>
        <source>There are no results to export yet.</source>
        <translation>尚无可导出的结果。</translation>
    </message>
    <message>
        <source>Choose a file name ending in .csv or .json.</source>
        <translation>请选择以 .csv 或 .json 结尾的文件名。</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>Results saved to %1.</source>
        <translation>结果已保存到 %1。</translation>
    </message>
    <message>
        <source>; it had taken: %1 (in effect at its next restart)</source>
        <translation>；它已接受：%1（下次重新启动时生效）</translation>
    </message>
    <message>
        <source>could not be sent; not sent: %1</source>
        <translation>无法发送；未发送：%1</translation>
    </message>
    <message>
        <source>%1 confirmed, restart needed</source>
        <translation>%1 台已确认，需要重新启动</translation>
    </message>
    <message>
        <source>%1 not back at the new address</source>
        <translation>%1 台未在新地址恢复连线</translation>
    </message>
    <message>
        <source>%1 not sent: sending failed</source>
        <translation>%1 台未发送：发送失败</translation>
    </message>
    <message>
        <source>%1 not on this network</source>
        <translation>%1 台不在本网络上</translation>
    </message>
    <message>
        <source>%1 not sent</source>
        <translation>%1 台未发送</translation>
    </message>
    <message>
        <source>The batch is running.</source>
        <translation>批量任务正在运行。</translation>
    </message>
    <message>
        <source>No device is planned.</source>
        <translation>计划中没有设备。</translation>
    </message>
    <message>
        <source>1 device refused: %1</source>
        <translation>1 台设备被拒绝：%1</translation>
    </message>
    <message>
        <source>%1 devices refused, the first: %2</source>
        <translation>%1 台设备被拒绝，第一台：%2</translation>
    </message>
    <message>
        <source>Nothing to change: every device already holds the plan.</source>
        <translation>无需更改：每台设备已符合计划。</translation>
    </message>
    <message>
        <source>%1 skipped: the gateway</source>
        <translation>%1 已跳过：这是网关</translation>
    </message>
    <message>
        <source>Host names: use {n} or {n:02} for the counter; no other braces.</source>
        <translation>主机名：计数器请用 {n} 或 {n:02}；不可使用其他大括号。</translation>
    </message>
    <message>
        <source>First address: enter the address to count up from.</source>
        <translation>起始地址：请输入往上计数的起始地址。</translation>
    </message>
    <message>
        <source>First address: %1 is not a complete IPv4 address.</source>
        <translation>起始地址：%1 不是完整的 IPv4 地址。</translation>
    </message>
    <message>
        <source>IP address: no address left; the count ends at %1</source>
        <translation>IP网址：已无可用地址；计数止于 %1</translation>
    </message>
    <message>
        <source>IP address: no address left in %1; the count ends at %2</source>
        <translation>IP网址：%1 中已无可用地址；计数止于 %2</translation>
    </message>
    <message>
        <source>back after its restart</source>
        <translation>重新启动后已回来</translation>
    </message>
</context>
<context>
    <name>BatchDialog</name>
    <message>
        <source>The batch still runs and goes on without the table. Close it?</source>
        <translation>批量设置仍在进行，关闭表格后会继续进行。要关闭吗？</translation>
    </message>
    <message>
        <source>Results of the batch</source>
        <translation>批量设置结果</translation>
    </message>
    <message>
        <source>Devices to configure: %1</source>
        <translation>待设置设备：%1 台</translation>
    </message>
    <message>
        <source>Import CSV…</source>
        <translation>导入 CSV…</translation>
    </message>
    <message>
        <source>Rerun failed</source>
        <translation>重试失败项</translation>
    </message>
    <message>
        <source>Export results…</source>
        <translation>导出结果…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>The plan comes from the imported file; a change to a field plans by the pattern again.</source>
        <translation type="vanished">计划来自导入的文件；更改任一字段后将重新按模式计划。</translation>
    </message>
    <message>
        <source>Start anyway</source>
        <translation>仍然开始</translation>
    </message>
    <message>
        <source>Back to the plan</source>
        <translation>返回计划</translation>
    </message>
    <message>
        <source>Close the table</source>
        <translation>关闭表格</translation>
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
        <translation>第 %1 行：右引号后还有文字</translation>
    </message>
    <message>
        <source>line %1: a quote is not closed</source>
        <translation>第 %1 行：引号未闭合</translation>
    </message>
    <message>
        <source>%1 line %2: %3</source>
        <translation>%1 第 %2 行：%3</translation>
    </message>
    <message>
        <source>%1 line %2, field %3: %4</source>
        <translation>%1 第 %2 行，字段 %3：%4</translation>
    </message>
    <message>
        <source>%1: no header line (mac,name,mode,ip,mask,gateway,dns1,dns2)</source>
        <translation>%1：没有标题行 (mac,name,mode,ip,mask,gateway,dns1,dns2)</translation>
    </message>
    <message>
        <source>unknown column (%1)</source>
        <translation>未知的列 (%1)</translation>
    </message>
    <message>
        <source>the column appears twice</source>
        <translation>该列出现了两次</translation>
    </message>
    <message>
        <source>the header has no mac column</source>
        <translation>标题行中没有 mac 列</translation>
    </message>
    <message>
        <source>%1 cells, the header names %2</source>
        <translation>有 %1 个单元格，标题行只命名了 %2 个</translation>
    </message>
    <message>
        <source>empty; every line names its device</source>
        <translation>为空；每一行都必须指明其设备</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a MAC address</source>
        <translation>&quot;%1&quot; 不是 MAC 网址</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither dhcp nor static</source>
        <translation>&quot;%1&quot; 既不是 dhcp 也不是 static</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a netmask</source>
        <translation>&quot;%1&quot; 不是子网掩码</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an IPv4 address</source>
        <translation>&quot;%1&quot; 不是 IPv4 地址</translation>
    </message>
    <message>
        <source>%1 is already on line %2</source>
        <translation>%1 已在第 %2 行出现</translation>
    </message>
    <message>
        <source>no setting to change for %1</source>
        <translation>没有要为 %1 变更的设置</translation>
    </message>
    <message>
        <source>%1: no device lines</source>
        <translation>%1：没有设备行</translation>
    </message>
    <message>
        <source>%1 is larger than %2 bytes; a file for apply holds at most %3 devices</source>
        <translation>%1 大于 %2 字节；用于 apply 的文件最多包含 %3 台设备</translation>
    </message>
    <message>
        <source>%1 line %2: more than %3 device lines; one search lists at most %3 devices, so split the file</source>
        <translation>%1 第 %2 行：设备行超过 %3 行；一次搜寻最多列出 %3 台设备，请拆分文件</translation>
    </message>
    <message>
        <source>a NUL byte; a file for apply is text</source>
        <translation>NUL 字节；用于 apply 的文件应为文本</translation>
    </message>
    <message>
        <source>the control character 0x%1; a file for apply is text</source>
        <translation>控制字符 0x%1；用于 apply 的文件应为文本</translation>
    </message>
    <message>
        <source>the byte 0x%1 is not UTF-8 text</source>
        <translation>字节 0x%1 不是 UTF-8 文本</translation>
    </message>
    <message>
        <source>more than %1 device lines; one search lists at most %1 devices, so split the file</source>
        <translation>设备行超过 %1 行；一次搜寻最多列出 %1 台设备，请拆分文件</translation>
    </message>
    <message>
        <source>column %1 of the header is empty (a comma too many?); the columns are %2</source>
        <translation>标题行第 %1 列为空（多了一个逗号？）；可用的列为 %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has a number with a leading zero, which other programs read as octal; write %2</source>
        <translation>&quot;%1&quot; 中有以 0 开头的数字，其他程序会按八进制读取；请写成 %2</translation>
    </message>
</context>
<context>
    <name>BatchPlanForm</name>
    <message>
        <source>Host names</source>
        <translation>主机名</translation>
    </message>
    <message>
        <source>Cam-{n:02}; empty keeps the names</source>
        <translation>Cam-{n:02}；留空则保留原名</translation>
    </message>
    <message>
        <source>Counter from</source>
        <translation>计数起始</translation>
    </message>
    <message>
        <source>Addresses</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>保持不变</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Fixed, counting up</source>
        <translation>固定，依次递增</translation>
    </message>
    <message>
        <source>First address</source>
        <translation>起始地址</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>子网掩码</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>网关</translation>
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
        <translation>计划来自导入的文件；更改任一字段后将重新按模式计划。</translation>
    </message>
    <message>
        <source>Names and addresses are counted in the plan&apos;s order, not in the order shown.</source>
        <translation>名称和地址按计划的顺序计数，而不是按显示的顺序。</translation>
    </message>
    <message>
        <source>Number in this order</source>
        <translation>按此顺序编号</translation>
    </message>
</context>
<context>
    <name>BatchPreviewTable</name>
    <message>
        <source>MAC Address</source>
        <translation>MAC网址</translation>
    </message>
    <message>
        <source>Host Name</source>
        <translation>主机名</translation>
    </message>
    <message>
        <source>Planned Name</source>
        <translation>计划主机名</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP网址</translation>
    </message>
    <message>
        <source>Planned IP</source>
        <translation>计划IP</translation>
    </message>
    <message>
        <source>Checks</source>
        <translation type="vanished">检查</translation>
    </message>
</context>
<context>
    <name>BatchResultsTable</name>
    <message>
        <source>Host Name</source>
        <translation>主机名</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP网址</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC网址</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>结果</translation>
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
        <translation>批量设置仍在设置 %1 台设备：%2。
现在关闭会使它们只设置了一半。仍要关闭吗？</translation>
    </message>
    <message>
        <source>Import plan</source>
        <translation>导入计划</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV 文件 (*.csv)</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>JSON 文件 (*.json)</translation>
    </message>
    <message>
        <source>Export results</source>
        <translation>导出结果</translation>
    </message>
</context>
<context>
    <name>DeviceList</name>
    <message>
        <source>1 device listed before did not answer.</source>
        <translation>1 台之前列出的设备未应答。</translation>
    </message>
    <message>
        <source>%1 devices listed before did not answer.</source>
        <translation>%1 台之前列出的设备未应答。</translation>
    </message>
    <message>
        <source>last seen %1</source>
        <translation>最后出现于 %1</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>No devices found</source>
        <translation>未找到设备</translation>
    </message>
    <message>
        <source>Is the right network card chosen? See Settings &gt; Network &gt; Network Card.</source>
        <translation>是否选择了正确的网卡？请见 设置 &gt; 网络 &gt; 网卡。</translation>
    </message>
    <message>
        <source>1 device answered</source>
        <translation>1 台设备已应答</translation>
    </message>
    <message>
        <source>%1 devices answered</source>
        <translation>%1 台设备已应答</translation>
    </message>
    <message>
        <source>%1 more answered; the list holds at most %2 devices.</source>
        <translation>另有 %1 台设备应答；列表最多容纳 %2 台设备。</translation>
    </message>
    <message>
        <source>Network card: none</source>
        <translation>网卡：无</translation>
    </message>
    <message>
        <source>Network card: %1</source>
        <translation>网卡：%1</translation>
    </message>
    <message>
        <source>Network card: %1 (%2)</source>
        <translation>网卡：%1 (%2)</translation>
    </message>
    <message>
        <source>%1 is also used by %2</source>
        <translation>%1 也被 %2 使用</translation>
    </message>
    <message>
        <source>%1 is this computer&apos;s own address</source>
        <translation>%1 是本机自己的地址</translation>
    </message>
    <message>
        <source>Export list</source>
        <translation>导出列表</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV 文件 (*.csv)</translation>
    </message>
    <message>
        <source>No file name given</source>
        <translation>未指定文件名</translation>
    </message>
    <message>
        <source>The list was not written to %1: %2</source>
        <translation>列表未能写入 %1：%2</translation>
    </message>
    <message>
        <source>%1 devices written to %2</source>
        <translation>已将 %1 台设备写入 %2</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>%1 selected</source>
        <translation>已选择 %1 台</translation>
    </message>
    <message>
        <source>Reboot %1 (%2)?
It does not answer until it has restarted.</source>
        <translation>重新启动 %1 (%2)？
重新启动完成前它不会回应。</translation>
    </message>
    <message>
        <source>Clear the list? It holds 1 device; a search lists it again.</source>
        <translation>清空清单？其中有 1 台设备；搜寻后会再次列出。</translation>
    </message>
    <message>
        <source>Clear the list? It holds %1 devices; a search lists them again.</source>
        <translation>清空清单？其中有 %1 台设备；搜寻后会再次列出。</translation>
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
        <translation>固定地址</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>储存</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>重新启动</translation>
    </message>
    <message>
        <source>Factory settings</source>
        <translation>出厂设置</translation>
    </message>
    <message>
        <source>Confirmed, back as saved</source>
        <translation>已确认，重新启动后与所存设置一致</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>已确认</translation>
    </message>
    <message>
        <source>Refused: %1</source>
        <translation>被拒绝：%1</translation>
    </message>
    <message>
        <source>No answer: %1</source>
        <translation>无回应：%1</translation>
    </message>
    <message>
        <source>Back different: %1</source>
        <translation>重新启动后不同：%1</translation>
    </message>
    <message>
        <source>Not seen after the restart</source>
        <translation>重新启动后未再出现</translation>
    </message>
    <message>
        <source>Not restarted</source>
        <translation>未重新启动</translation>
    </message>
    <message>
        <source>Not back at its new address</source>
        <translation>未在新地址恢复连线</translation>
    </message>
    <message>
        <source>Stopped: it left the list</source>
        <translation>已停止：设备已不在列表中</translation>
    </message>
    <message>
        <source>Interrupted</source>
        <translation>已中断</translation>
    </message>
    <message>
        <source>This entry holds no settings to restore.</source>
        <translation>此记录没有可恢复的设置。</translation>
    </message>
    <message>
        <source>%1 (%2) is not in the device list now: search for it first.
Nothing was sent.</source>
        <translation>%1 (%2) 目前不在设备列表中：请先搜寻该设备。
未发送任何内容。</translation>
    </message>
    <message>
        <source>Restore the settings of %1 (%2) from before %3?
%4</source>
        <translation>将 %1 (%2) 恢复为 %3 之前的设置吗？
%4</translation>
    </message>
    <message>
        <source>A save is still running or watching its device; try again when it is done.</source>
        <translation>仍有储存正在进行或正在等待设备；请在完成后再试。</translation>
    </message>
    <message>
        <source>%1 (%2) already has these settings: nothing was sent.</source>
        <translation>%1 (%2) 已是这些设置：未发送任何内容。</translation>
    </message>
    <message>
        <source>Export commissioning list</source>
        <translation>导出交付清单</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV 文件 (*.csv)</translation>
    </message>
    <message>
        <source>No file name given</source>
        <translation>未指定文件名</translation>
    </message>
    <message>
        <source>The commissioning list was not written to %1: %2</source>
        <translation>交付清单未能写入 %1：%2</translation>
    </message>
    <message>
        <source>%1 devices written to %2</source>
        <translation>已将 %1 台设备写入 %2</translation>
    </message>
    <message>
        <source>Confirmed — restart needed</source>
        <translation>已确认 — 需要重新启动</translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>History</source>
        <translation>历史记录</translation>
    </message>
    <message>
        <source>Changes: %1</source>
        <translation>变更：%1</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Filter by MAC or name</source>
        <translation>按 MAC 或名称筛选</translation>
    </message>
    <message>
        <source>No change matches the filter.</source>
        <translation>没有符合筛选条件的变更。</translation>
    </message>
    <message>
        <source>No change has been made yet.</source>
        <translation>尚无任何变更。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Restore these settings</source>
        <translation>恢复这些设置</translation>
    </message>
    <message>
        <source>Export commissioning list…</source>
        <translation>导出交付清单…</translation>
    </message>
</context>
<context>
    <name>ModelListItem</name>
    <message>
        <source>IP Address</source>
        <translation>IP网址</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC网址</translation>
    </message>
    <message>
        <source>Copy MAC address</source>
        <translation>复制MAC网址</translation>
    </message>
    <message>
        <source>Copy IP address</source>
        <translation>复制IP网址</translation>
    </message>
    <message>
        <source>Open web page</source>
        <translation>打开网页</translation>
    </message>
    <message>
        <source>Discard the changes to %1?</source>
        <translation>放弃对 %1 的更改？</translation>
    </message>
    <message>
        <source>%1 s left</source>
        <translation>剩余 %1 秒</translation>
    </message>
    <message>
        <source> is configured.
Please scan to refresh.</source>
        <translation> 已设置.
请重新搜寻以更新列表.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认值</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>网关</translation>
    </message>
    <message>
        <source>Host Name</source>
        <translation>主机名</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP网址</translation>
    </message>
    <message>
        <source>MAC address</source>
        <translation>MAC网址</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>子网掩码</translation>
    </message>
    <message>
        <source>Model Name</source>
        <translation>型号</translation>
    </message>
    <message>
        <source>Number of Devices:</source>
        <translation>设备数量：</translation>
    </message>
    <message>
        <source>Please reboot this device: 
</source>
        <translation>请重新启动: 
</translation>
    </message>
    <message>
        <source>Primary DNS</source>
        <translation>主要DNS</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>储存</translation>
    </message>
    <message>
        <source>Secondary DNS</source>
        <translation>次要DNS</translation>
    </message>
    <message>
        <source>There is nothing to save.</source>
        <translation>无数据内容更新.</translation>
    </message>
    <message>
        <source>There is nothing to set.</source>
        <translation>无变更项目可设置.</translation>
    </message>
    <message>
        <source>Using Fixed IP Mode</source>
        <translation>使用固定IP模式</translation>
    </message>
    <message>
        <source>Addressing mode</source>
        <translation>寻址模式</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>重新启动</translation>
    </message>
    <message>
        <source>Factory settings</source>
        <translation>出厂设置</translation>
    </message>
    <message>
        <source>Sending the settings to %1 ...</source>
        <translation>正在向 %1 发送设置 ...</translation>
    </message>
    <message>
        <source>Waiting for %1 to answer ...</source>
        <translation>正在等待 %1 回应 ...</translation>
    </message>
    <message>
        <source>Nothing was sent. Check: %1.</source>
        <translation>未发送任何内容。请检查：%1。</translation>
    </message>
    <message>
        <source>%1 is rebooting.</source>
        <translation>%1 正在重新启动。</translation>
    </message>
    <message>
        <source>%1 refused to restore its factory settings.</source>
        <translation>%1 拒绝恢复出厂设置。</translation>
    </message>
    <message>
        <source>%1 refused: %2.
Nothing more was sent and it was not rebooted.</source>
        <translation>%1 拒绝：%2。
未再发送其他设置，也未重新启动。</translation>
    </message>
    <message>
        <source>%1 did not confirm the factory settings.
Search again to check the device.</source>
        <translation>%1 未确认出厂设置。
请重新搜寻以检查设备。</translation>
    </message>
    <message>
        <source>%1 did not confirm: %2.
Search again to check it, and save again if needed.</source>
        <translation>%1 未确认：%2。
请重新搜寻检查，必要时再次储存。</translation>
    </message>
    <message>
        <source>Waiting for %1 to come back after the reboot ...</source>
        <translation>正在等待 %1 重新启动后回应 ...</translation>
    </message>
    <message>
        <source>%1 is back with the saved settings.</source>
        <translation>%1 已恢复连线，设置与储存的一致。</translation>
    </message>
    <message>
        <source>%1 is back.</source>
        <translation>%1 已恢复连线。</translation>
    </message>
    <message>
        <source>%1 is back, but these differ: %2.</source>
        <translation>%1 已恢复连线，但以下设置不同：%2。</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 s after the reboot.</source>
        <translation>%1 重新启动后 %2 秒内未回应。</translation>
    </message>
    <message>
        <source>%1 is being configured. Not sent yet: %2.
Closing now leaves it half configured. Close anyway?</source>
        <translation>正在设置 %1。尚未发送：%2。
现在关闭会使它只设置了一半。仍要关闭吗？</translation>
    </message>
    <message>
        <source>the last answer</source>
        <translation>最后的应答</translation>
    </message>
    <message>
        <source>Waiting for %1 to come back at %2 ...</source>
        <translation>正在等待 %1 在 %2 恢复连线 ...</translation>
    </message>
    <message>
        <source>%1 shares its address with %2.
Give it a fixed address of its own: nothing was sent.</source>
        <translation>%1 与 %2 共用同一地址。
请为它指定一个独有的固定地址：未发送任何设置。</translation>
    </message>
    <message>
        <source>%1 left the list, so the save stopped.
Not sent: %2.</source>
        <translation>%1 已不在列表中，保存已停止。
未发送：%2。</translation>
    </message>
    <message>
        <source>%1 did not come back at %2 after its first restart.
Not sent: %3.</source>
        <translation>%1 第一次重新启动后未在 %2 恢复连线。
未发送：%3。</translation>
    </message>
    <message>
        <source>%1 refused: %2.
It had taken: %3; these take effect at its next restart.
Nothing more was sent and it was not rebooted.</source>
        <translation>%1 拒绝了：%2。
它已接受：%3；这些设置在下次重新启动后生效。
未再发送任何设置，设备也未重新启动。</translation>
    </message>
    <message>
        <source>%1 still answers with its old settings: it has not restarted.</source>
        <translation>%1 仍以旧设置回应：它尚未重新启动。</translation>
    </message>
    <message>
        <source>No longer watching for %1 (%2): another device&apos;s run started; whether it came back was not checked.</source>
        <translation>不再等待 %1 (%2)：另一台设备的操作已开始；未检查它是否已恢复。</translation>
    </message>
    <message>
        <source>The check of %1 after the reboot stopped: the list was cleared.</source>
        <translation>%1 重新启动后的检查已停止：列表已清空。</translation>
    </message>
    <message>
        <source>Restore the factory settings of %1 (%2)?
Its network settings will be lost.</source>
        <translation>恢复 %1 (%2) 的出厂设置？
其网络设置将会丢失。</translation>
    </message>
    <message>
        <source>%1 is already used by %2 (%3).
Save this address anyway?</source>
        <translation>%1 已被 %2 (%3) 使用。
仍要储存此地址吗？</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="vanished">继续</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>筛选</translation>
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
        <translation>型号</translation>
    </message>
    <message>
        <source>%1/%2 characters</source>
        <translation>%1/%2 个字符</translation>
    </message>
    <message>
        <source>With %1: %2/%3 characters, %4 left</source>
        <translation>加上 %1：%2/%3 个字符，还剩 %4 个</translation>
    </message>
    <message>
        <source>%1 has its factory settings again.
Press Reboot to restart it.</source>
        <translation>%1 已恢复出厂设置。
请按“重新启动”使其重新启动。</translation>
    </message>
    <message>
        <source>This computer could not send %2 to %1.
Not sent: %3.</source>
        <translation>本机无法向 %1 发送 %2。
未发送：%3。</translation>
    </message>
    <message>
        <source>%1 is at %2, which is not on this computer&apos;s network.
Give it a fixed address on this network: nothing was sent.</source>
        <translation>%1 位于 %2，不在本机所在的网络中。
请为它指定本网络中的固定地址：未发送任何内容。</translation>
    </message>
    <message>
        <source>%1 shares its address with %2 now, so the rest was not sent.
Not sent: %3.</source>
        <translation>%1 现在与 %2 共用地址，因此其余设置未发送。
未发送：%3。</translation>
    </message>
    <message>
        <source>Discard changes</source>
        <translation>放弃更改</translation>
    </message>
    <message>
        <source>Keep editing</source>
        <translation>继续编辑</translation>
    </message>
    <message>
        <source>Save anyway</source>
        <translation>仍然储存</translation>
    </message>
    <message>
        <source>Don&apos;t reboot</source>
        <translation>不重新启动</translation>
    </message>
    <message>
        <source>Restore factory settings</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>Keep settings</source>
        <translation>保留设置</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>%1 has restarted.</source>
        <translation>%1 已重新启动。</translation>
    </message>
</context>
<context>
    <name>ORVO</name>
    <message>
        <source>Network Interface:</source>
        <translation>网络接口</translation>
    </message>
    <message>
        <source>Select Network Interface for Scanning</source>
        <translation>选择用于扫描的网络接口</translation>
    </message>
</context>
<context>
    <name>ResultKinds</name>
    <message>
        <source>confirmed</source>
        <translation>已确认</translation>
    </message>
    <message>
        <source>confirmed — restart needed</source>
        <translation>已确认 — 需要重新启动</translation>
    </message>
    <message>
        <source>unchanged: nothing to send</source>
        <translation>未变更：无需发送</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>已拒绝</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>无应答</translation>
    </message>
    <message>
        <source>back different</source>
        <translation>已恢复连线，但设置不同</translation>
    </message>
    <message>
        <source>not seen after the restart</source>
        <translation>重新启动后未出现</translation>
    </message>
    <message>
        <source>not restarted: still answers with its old settings</source>
        <translation>未重新启动：仍以旧设置回应</translation>
    </message>
    <message>
        <source>not in the list</source>
        <translation>不在列表中</translation>
    </message>
    <message>
        <source>nothing sent: shares its address</source>
        <translation>未发送：与其他设备共用地址</translation>
    </message>
    <message>
        <source>not back at its new address</source>
        <translation>未在新地址恢复连线</translation>
    </message>
    <message>
        <source>could not be sent</source>
        <translation>无法发送</translation>
    </message>
    <message>
        <source>nothing sent: not on this computer&apos;s network</source>
        <translation>未发送：不在本机的网络上</translation>
    </message>
    <message>
        <source>stopped: it left the list</source>
        <translation>已停止：设备已离开列表</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>已中断</translation>
    </message>
    <message>
        <source>not sent: its turn did not come</source>
        <translation>未发送：尚未轮到它</translation>
    </message>
</context>
<context>
    <name>SettingsChecker</name>
    <message>
        <source>&quot;%1&quot; is not a netmask</source>
        <translation>&quot;%1&quot; 不是子网掩码</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a complete IPv4 address</source>
        <translation>&quot;%1&quot; 不是完整的 IPv4 地址</translation>
    </message>
    <message>
        <source>%1 is in 0.0.0.0/8, which means &quot;no address&quot;</source>
        <translation>%1 属于 0.0.0.0/8，表示“无地址”</translation>
    </message>
    <message>
        <source>%1 is the broadcast address</source>
        <translation>%1 是广播地址</translation>
    </message>
    <message>
        <source>%1 is a loopback address (127.0.0.0/8)</source>
        <translation>%1 是回环地址 (127.0.0.0/8)</translation>
    </message>
    <message>
        <source>%1 is a multicast address (224.0.0.0/4)</source>
        <translation>%1 是组播地址 (224.0.0.0/4)</translation>
    </message>
    <message>
        <source>%1 is a reserved address (240.0.0.0/4)</source>
        <translation>%1 是保留地址 (240.0.0.0/4)</translation>
    </message>
    <message>
        <source>%1 is the network address of %2</source>
        <translation>%1 是 %2 的网络地址</translation>
    </message>
    <message>
        <source>%1 is the broadcast address of %2</source>
        <translation>%1 是 %2 的广播地址</translation>
    </message>
    <message>
        <source>%1 is not a netmask: its ones are not contiguous</source>
        <translation>%1 不是子网掩码：其中的 1 不连续</translation>
    </message>
    <message>
        <source>%1 (/%2) is wider than /8; a mask is /8 to /30</source>
        <translation>%1 (/%2) 比 /8 更宽；掩码须在 /8 到 /30 之间</translation>
    </message>
    <message>
        <source>%1 (/%2) leaves no room for a device and a gateway; a mask is /8 to /30</source>
        <translation>%1 (/%2) 容不下设备和网关；掩码须在 /8 到 /30 之间</translation>
    </message>
    <message>
        <source>%1 is outside the device&apos;s subnet %2</source>
        <translation>%1 不在设备的子网 %2 内</translation>
    </message>
    <message>
        <source>%1 is the device&apos;s own address</source>
        <translation>%1 是设备自己的地址</translation>
    </message>
    <message>
        <source>the host name is empty</source>
        <translation>主机名为空</translation>
    </message>
    <message>
        <source>a blank cannot be in a host name (letters, digits, - and _ only)</source>
        <translation>主机名不能包含空格（只能使用字母、数字、- 和 _）</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be in a host name (letters, digits, - and _ only)</source>
        <translation>主机名不能包含 &quot;%1&quot;（只能使用字母、数字、- 和 _）</translation>
    </message>
    <message>
        <source>%1 has %2 characters; a host name holds at most %3</source>
        <translation>%1 有 %2 个字符；主机名最多 %3 个字符</translation>
    </message>
    <message>
        <source>%1 is this computer&apos;s own address</source>
        <translation>%1 是本计算机自己的地址</translation>
    </message>
    <message>
        <source>%1 is outside %2, the subnet of this computer&apos;s interface: after the restart this computer may not reach it.
Save anyway?</source>
        <translation>%1 不在本计算机接口的子网 %2 内：重新启动后本计算机可能无法连接它。
仍要储存吗？</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>&amp;History</source>
        <translation>历史记录(&amp;H)</translation>
    </message>
    <message>
        <source>ORVO Network Configuration Tool</source>
        <translation>ORVO网络组态工具</translation>
    </message>
    <message>
        <source>Copyright © ORVO. All rights reserved.</source>
        <translation>版权所有 © ORVO。保留所有权利。</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>关于(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>语言(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Network</source>
        <translation>网络(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Network Card</source>
        <translation>网卡(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>设置(&amp;S)</translation>
    </message>
    <message>
        <source>Clear device list</source>
        <translation>清理设备清单</translation>
    </message>
    <message>
        <source>ORVO Network Configuration Tool </source>
        <translation>ORVO网络组态工具 </translation>
    </message>
    <message>
        <source>Search device</source>
        <translation>搜寻设备</translation>
    </message>
    <message>
        <source>Export list…</source>
        <translation>导出列表…</translation>
    </message>
    <message>
        <source>Configure selected…</source>
        <translation>设置所选设备…</translation>
    </message>
    <message>
        <source>Reboot selected…</source>
        <translation>重新启动所选设备…</translation>
    </message>
    <message>
        <source>Reboot the selected devices (%1)?</source>
        <translation>重新启动所选设备（%1 台）？</translation>
    </message>
    <message>
        <source>Close anyway</source>
        <translation>仍然关闭</translation>
    </message>
    <message>
        <source>Keep the window open</source>
        <translation>保持窗口开启</translation>
    </message>
    <message>
        <source>Restore these settings</source>
        <translation>恢复这些设置</translation>
    </message>
    <message>
        <source>Keep current settings</source>
        <translation>保留当前设置</translation>
    </message>
    <message>
        <source>Restore anyway</source>
        <translation>仍然恢复</translation>
    </message>
    <message>
        <source>Reboot %1 devices</source>
        <translation>重新启动 %1 台设备</translation>
    </message>
    <message>
        <source>Don&apos;t reboot</source>
        <translation>不重新启动</translation>
    </message>
    <message>
        <source>Clear the list</source>
        <translation>清空清单</translation>
    </message>
    <message>
        <source>Keep the list</source>
        <translation>保留清单</translation>
    </message>
</context>
</TS>
