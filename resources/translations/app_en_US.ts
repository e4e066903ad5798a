<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ModelListItem</name>
    <message>
        <source> is configured.
Please scan to refresh.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAC address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Devices:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please reboot this device: 
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary DNS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secondary DNS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is nothing to save.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is nothing to set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Using Fixed IP Mode</source>
        <translation>Using Fixed IP Mode</translation>
    </message>
</context>
<context>
    <name>ORVO</name>
    <message>
        <source>Network Interface:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Network Interface for Scanning</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Network Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ORVO Network Configuration Tool </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search device</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
