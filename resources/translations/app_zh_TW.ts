<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>DeviceList</name>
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
</context>
<context>
    <name>ModelListItem</name>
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
    <name>main</name>
    <message>
        <source>&amp;About</source>
        <translation>關於(&amp;a)</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>&amp;Network</source>
        <translation>網路</translation>
    </message>
    <message>
        <source>&amp;Network Card</source>
        <translation>網卡</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>設定(&amp;s)</translation>
    </message>
    <message>
        <source>&amp;Simplified Chinese</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>&amp;Traditional Chinese</source>
        <translation>繁體中文</translation>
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
</context>
</TS>
