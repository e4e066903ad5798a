<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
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
</context>
</TS>
