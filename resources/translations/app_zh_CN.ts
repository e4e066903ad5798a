<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DeviceList</name>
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
</context>
<context>
    <name>ModelListItem</name>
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
    <name>main</name>
    <message>
        <source>&amp;About</source>
        <translation>关于(&amp;a)</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>&amp;Network</source>
        <translation>网络</translation>
    </message>
    <message>
        <source>&amp;Network Card</source>
        <translation>网卡</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>设置(&amp;s)</translation>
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
</context>
</TS>
