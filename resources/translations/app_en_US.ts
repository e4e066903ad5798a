<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>BatchChecks</name>
    <message>
        <source>dhcp takes no ip, mask, gateway, dns1 or dns2 other than the device&apos;s own (%1 reports %2)</source>
        <translation>dhcp takes no ip, mask, gateway, dns1 or dns2 other than the device&apos;s own (%1 reports %2)</translation>
    </message>
    <message>
        <source>%1 is wanted for %2 as well (line %3)</source>
        <translation>%1 is wanted for %2 as well (line %3)</translation>
    </message>
    <message>
        <source>%1 is wanted for %2 as well</source>
        <translation>%1 is wanted for %2 as well</translation>
    </message>
    <message>
        <source>%1 is used by %2 (%3)</source>
        <translation>%1 is used by %2 (%3)</translation>
    </message>
</context>
<context>
    <name>BatchConfiguration</name>
    <message>
        <source>%1 skipped: used by this computer</source>
        <translation>%1 skipped: used by this computer</translation>
    </message>
    <message>
        <source>%1 skipped: used by %2</source>
        <translation>%1 skipped: used by %2</translation>
    </message>
    <message>
        <source>%1 skipped: the network&apos;s own address</source>
        <translation>%1 skipped: the network&apos;s own address</translation>
    </message>
    <message>
        <source>%1 skipped: the network&apos;s broadcast address</source>
        <translation type="vanished">%1 skipped: the network&apos;s broadcast address</translation>
    </message>
    <message>
        <source>Host Name: use {n} or {n:02} for the counter; no other braces</source>
        <translation type="vanished">Host Name: use {n} or {n:02} for the counter; no other braces</translation>
    </message>
    <message>
        <source>IP address: counting up from %1 leaves %2 of the devices without an address</source>
        <translation type="vanished">IP address: counting up from %1 leaves %2 of the devices without an address</translation>
    </message>
    <message>
        <source>Not in the list: search again</source>
        <translation>Not in the list: search again</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 cannot be read: %2</translation>
    </message>
    <message>
        <source>The plan was not imported:
%1</source>
        <translation>The plan was not imported:
%1</translation>
    </message>
    <message>
        <source>queued</source>
        <translation>queued</translation>
    </message>
    <message>
        <source>sending</source>
        <translation>sending</translation>
    </message>
    <message>
        <source>watching for its return: %1 s left</source>
        <translation>watching for its return: %1 s left</translation>
    </message>
    <message>
        <source>back as saved</source>
        <translation>back as saved</translation>
    </message>
    <message>
        <source>confirmed</source>
        <translation type="vanished">confirmed</translation>
    </message>
    <message>
        <source>unchanged: nothing to send</source>
        <translation type="vanished">unchanged: nothing to send</translation>
    </message>
    <message>
        <source>refused: %1</source>
        <translation>refused: %1</translation>
    </message>
    <message>
        <source>no answer: %1</source>
        <translation>no answer: %1</translation>
    </message>
    <message>
        <source>back different: %1</source>
        <translation>back different: %1</translation>
    </message>
    <message>
        <source>not seen after the restart</source>
        <translation type="vanished">not seen after the restart</translation>
    </message>
    <message>
        <source>not restarted: still answers with its old settings</source>
        <translation type="vanished">not restarted: still answers with its old settings</translation>
    </message>
    <message>
        <source>nothing sent: shares its address with %1</source>
        <translation>nothing sent: shares its address with %1</translation>
    </message>
    <message>
        <source>did not come back at %1; not sent: %2</source>
        <translation>did not come back at %1; not sent: %2</translation>
    </message>
    <message>
        <source>not in the list</source>
        <translation type="vanished">not in the list</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>stopped; not sent: %1</source>
        <translation>stopped; not sent: %1</translation>
    </message>
    <message>
        <source>%1 confirmed</source>
        <translation>%1 confirmed</translation>
    </message>
    <message>
        <source>%1 unchanged</source>
        <translation>%1 unchanged</translation>
    </message>
    <message>
        <source>%1 refused</source>
        <translation>%1 refused</translation>
    </message>
    <message>
        <source>%1 no answer</source>
        <translation>%1 no answer</translation>
    </message>
    <message>
        <source>%1 back different</source>
        <translation>%1 back different</translation>
    </message>
    <message>
        <source>%1 not seen</source>
        <translation>%1 not seen</translation>
    </message>
    <message>
        <source>%1 not restarted</source>
        <translation>%1 not restarted</translation>
    </message>
    <message>
        <source>%1 sharing an address</source>
        <translation>%1 sharing an address</translation>
    </message>
    <message>
        <source>%1 stopped</source>
        <translation>%1 stopped</translation>
    </message>
    <message>
        <source>%1 running</source>
        <translation>%1 running</translation>
    </message>
    <message>
        <source>1 device: %1</source>
        <translation>1 device: %1</translation>
    </message>
    <message>
        <source>%1 devices: %2</source>
        <translation>%1 devices: %2</translation>
    </message>
    <message>
        <source>There are no results to export yet.</source>
        <translation>There are no results to export yet.</translation>
    </message>
    <message>
        <source>Choose a file name ending in .csv or .json.</source>
        <translation>Choose a file name ending in .csv or .json.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 could not be written: %2</translation>
    </message>
    <message>
        <source>Results saved to %1.</source>
        <translation>Results saved to %1.</translation>
    </message>
    <message>
        <source>; it had taken: %1 (in effect at its next restart)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not be sent; not sent: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 confirmed, restart needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 not back at the new address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 not sent: sending failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 not on this network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 not sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The batch is running.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No device is planned.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 device refused: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 devices refused, the first: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to change: every device already holds the plan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 skipped: the gateway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host names: use {n} or {n:02} for the counter; no other braces.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First address: enter the address to count up from.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First address: %1 is not a complete IPv4 address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address: no address left; the count ends at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address: no address left in %1; the count ends at %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>back after its restart</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BatchDialog</name>
    <message>
        <source>The batch still runs and goes on without the table. Close it?</source>
        <translation>The batch still runs and goes on without the table. Close it?</translation>
    </message>
    <message>
        <source>Results of the batch</source>
        <translation>Results of the batch</translation>
    </message>
    <message>
        <source>Devices to configure: %1</source>
        <translation>Devices to configure: %1</translation>
    </message>
    <message>
        <source>Import CSV…</source>
        <translation>Import CSV…</translation>
    </message>
    <message>
        <source>Rerun failed</source>
        <translation>Rerun failed</translation>
    </message>
    <message>
        <source>Export results…</source>
        <translation>Export results…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>The plan comes from the imported file; a change to a field plans by the pattern again.</source>
        <translation type="vanished">The plan comes from the imported file; a change to a field plans by the pattern again.</translation>
    </message>
    <message>
        <source>Start anyway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back to the plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the table</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BatchFile</name>
    <message>
        <source>line %1: text after a closing quote</source>
        <translation>line %1: text after a closing quote</translation>
    </message>
    <message>
        <source>line %1: a quote is not closed</source>
        <translation>line %1: a quote is not closed</translation>
    </message>
    <message>
        <source>%1 line %2: %3</source>
        <translation>%1 line %2: %3</translation>
    </message>
    <message>
        <source>%1 line %2, field %3: %4</source>
        <translation>%1 line %2, field %3: %4</translation>
    </message>
    <message>
        <source>%1: no header line (mac,name,mode,ip,mask,gateway,dns1,dns2)</source>
        <translation>%1: no header line (mac,name,mode,ip,mask,gateway,dns1,dns2)</translation>
    </message>
    <message>
        <source>unknown column (%1)</source>
        <translation>unknown column (%1)</translation>
    </message>
    <message>
        <source>the column appears twice</source>
        <translation>the column appears twice</translation>
    </message>
    <message>
        <source>the header has no mac column</source>
        <translation>the header has no mac column</translation>
    </message>
    <message>
        <source>%1 cells, the header names %2</source>
        <translation>%1 cells, the header names %2</translation>
    </message>
    <message>
        <source>empty; every line names its device</source>
        <translation>empty; every line names its device</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a MAC address</source>
        <translation>&quot;%1&quot; is not a MAC address</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither dhcp nor static</source>
        <translation>&quot;%1&quot; is neither dhcp nor static</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a netmask</source>
        <translation>&quot;%1&quot; is not a netmask</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an IPv4 address</source>
        <translation>&quot;%1&quot; is not an IPv4 address</translation>
    </message>
    <message>
        <source>%1 is already on line %2</source>
        <translation>%1 is already on line %2</translation>
    </message>
    <message>
        <source>no setting to change for %1</source>
        <translation>no setting to change for %1</translation>
    </message>
    <message>
        <source>%1: no device lines</source>
        <translation>%1: no device lines</translation>
    </message>
    <message>
        <source>%1 is larger than %2 bytes; a file for apply holds at most %3 devices</source>
        <translation>%1 is larger than %2 bytes; a file for apply holds at most %3 devices</translation>
    </message>
    <message>
        <source>%1 line %2: more than %3 device lines; one search lists at most %3 devices, so split the file</source>
        <translation>%1 line %2: more than %3 device lines; one search lists at most %3 devices, so split the file</translation>
    </message>
    <message>
        <source>a NUL byte; a file for apply is text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the control character 0x%1; a file for apply is text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the byte 0x%1 is not UTF-8 text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more than %1 device lines; one search lists at most %1 devices, so split the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>column %1 of the header is empty (a comma too many?); the columns are %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; has a number with a leading zero, which other programs read as octal; write %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BatchPlanForm</name>
    <message>
        <source>Host names</source>
        <translation>Host names</translation>
    </message>
    <message>
        <source>Cam-{n:02}; empty keeps the names</source>
        <translation>Cam-{n:02}; empty keeps the names</translation>
    </message>
    <message>
        <source>Counter from</source>
        <translation>Counter from</translation>
    </message>
    <message>
        <source>Addresses</source>
        <translation>Addresses</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Keep</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Fixed, counting up</source>
        <translation>Fixed, counting up</translation>
    </message>
    <message>
        <source>First address</source>
        <translation>First address</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Mask</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <source>Primary DNS</source>
        <translation>Primary DNS</translation>
    </message>
    <message>
        <source>Secondary DNS</source>
        <translation>Secondary DNS</translation>
    </message>
</context>
<context>
    <name>BatchPlanPane</name>
    <message>
        <source>The plan comes from the imported file; a change to a field plans by the pattern again.</source>
        <translation type="unfinished">The plan comes from the imported file; a change to a field plans by the pattern again.</translation>
    </message>
    <message>
        <source>Names and addresses are counted in the plan&apos;s order, not in the order shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number in this order</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BatchPreviewTable</name>
    <message>
        <source>MAC Address</source>
        <translation>MAC Address</translation>
    </message>
    <message>
        <source>Host Name</source>
        <translation>Host Name</translation>
    </message>
    <message>
        <source>Planned Name</source>
        <translation>Planned Name</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP Address</translation>
    </message>
    <message>
        <source>Planned IP</source>
        <translation>Planned IP</translation>
    </message>
    <message>
        <source>Checks</source>
        <translation type="vanished">Checks</translation>
    </message>
</context>
<context>
    <name>BatchResultsTable</name>
    <message>
        <source>Host Name</source>
        <translation>Host Name</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP Address</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC Address</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Result</translation>
    </message>
</context>
<context>
    <name>BatchWindow</name>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 and %2 more</translation>
    </message>
    <message>
        <source>The batch is still configuring %1 devices: %2.
Closing now leaves them half configured. Close anyway?</source>
        <translation>The batch is still configuring %1 devices: %2.
Closing now leaves them half configured. Close anyway?</translation>
    </message>
    <message>
        <source>Import plan</source>
        <translation>Import plan</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>JSON files (*.json)</translation>
    </message>
    <message>
        <source>Export results</source>
        <translation>Export results</translation>
    </message>
</context>
<context>
    <name>DeviceList</name>
    <message>
        <source>1 device listed before did not answer.</source>
        <translation>1 device listed before did not answer.</translation>
    </message>
    <message>
        <source>%1 devices listed before did not answer.</source>
        <translation>%1 devices listed before did not answer.</translation>
    </message>
    <message>
        <source>last seen %1</source>
        <translation>last seen %1</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>No devices found</source>
        <translation>No devices found</translation>
    </message>
    <message>
        <source>Is the right network card chosen? See Settings &gt; Network &gt; Network Card.</source>
        <translation>Is the right network card chosen? See Settings &gt; Network &gt; Network Card.</translation>
    </message>
    <message>
        <source>1 device answered</source>
        <translation>1 device answered</translation>
    </message>
    <message>
        <source>%1 devices answered</source>
        <translation>%1 devices answered</translation>
    </message>
    <message>
        <source>%1 more answered; the list holds at most %2 devices.</source>
        <translation>%1 more answered; the list holds at most %2 devices.</translation>
    </message>
    <message>
        <source>Network card: none</source>
        <translation>Network card: none</translation>
    </message>
    <message>
        <source>Network card: %1</source>
        <translation>Network card: %1</translation>
    </message>
    <message>
        <source>Network card: %1 (%2)</source>
        <translation>Network card: %1 (%2)</translation>
    </message>
    <message>
        <source>%1 is also used by %2</source>
        <translation>%1 is also used by %2</translation>
    </message>
    <message>
        <source>%1 is this computer&apos;s own address</source>
        <translation>%1 is this computer&apos;s own address</translation>
    </message>
    <message>
        <source>Export list</source>
        <translation>Export list</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>No file name given</source>
        <translation>No file name given</translation>
    </message>
    <message>
        <source>The list was not written to %1: %2</source>
        <translation>The list was not written to %1: %2</translation>
    </message>
    <message>
        <source>%1 devices written to %2</source>
        <translation>%1 devices written to %2</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Fixed</translation>
    </message>
    <message>
        <source>%1 selected</source>
        <translation>%1 selected</translation>
    </message>
    <message>
        <source>Reboot %1 (%2)?
It does not answer until it has restarted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the list? It holds 1 device; a search lists it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the list? It holds %1 devices; a search lists them again.</source>
        <translation type="unfinished"></translation>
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
        <translation>Fixed address</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Reboot</translation>
    </message>
    <message>
        <source>Factory settings</source>
        <translation>Factory settings</translation>
    </message>
    <message>
        <source>Confirmed, back as saved</source>
        <translation>Confirmed, back as saved</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>Confirmed</translation>
    </message>
    <message>
        <source>Refused: %1</source>
        <translation>Refused: %1</translation>
    </message>
    <message>
        <source>No answer: %1</source>
        <translation>No answer: %1</translation>
    </message>
    <message>
        <source>Back different: %1</source>
        <translation>Back different: %1</translation>
    </message>
    <message>
        <source>Not seen after the restart</source>
        <translation>Not seen after the restart</translation>
    </message>
    <message>
        <source>Not restarted</source>
        <translation>Not restarted</translation>
    </message>
    <message>
        <source>Not back at its new address</source>
        <translation>Not back at its new address</translation>
    </message>
    <message>
        <source>Stopped: it left the list</source>
        <translation>Stopped: it left the list</translation>
    </message>
    <message>
        <source>Interrupted</source>
        <translation>Interrupted</translation>
    </message>
    <message>
        <source>This entry holds no settings to restore.</source>
        <translation>This entry holds no settings to restore.</translation>
    </message>
    <message>
        <source>%1 (%2) is not in the device list now: search for it first.
Nothing was sent.</source>
        <translation>%1 (%2) is not in the device list now: search for it first.
Nothing was sent.</translation>
    </message>
    <message>
        <source>Restore the settings of %1 (%2) from before %3?
%4</source>
        <translation>Restore the settings of %1 (%2) from before %3?
%4</translation>
    </message>
    <message>
        <source>A save is still running or watching its device; try again when it is done.</source>
        <translation>A save is still running or watching its device; try again when it is done.</translation>
    </message>
    <message>
        <source>%1 (%2) already has these settings: nothing was sent.</source>
        <translation>%1 (%2) already has these settings: nothing was sent.</translation>
    </message>
    <message>
        <source>Export commissioning list</source>
        <translation>Export commissioning list</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>No file name given</source>
        <translation>No file name given</translation>
    </message>
    <message>
        <source>The commissioning list was not written to %1: %2</source>
        <translation>The commissioning list was not written to %1: %2</translation>
    </message>
    <message>
        <source>%1 devices written to %2</source>
        <translation>%1 devices written to %2</translation>
    </message>
    <message>
        <source>Confirmed — restart needed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>History</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Changes: %1</source>
        <translation>Changes: %1</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Filter by MAC or name</source>
        <translation>Filter by MAC or name</translation>
    </message>
    <message>
        <source>No change matches the filter.</source>
        <translation>No change matches the filter.</translation>
    </message>
    <message>
        <source>No change has been made yet.</source>
        <translation>No change has been made yet.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Restore these settings</source>
        <translation>Restore these settings</translation>
    </message>
    <message>
        <source>Export commissioning list…</source>
        <translation>Export commissioning list…</translation>
    </message>
</context>
<context>
    <name>ModelListItem</name>
    <message>
        <source>IP Address</source>
        <translation type="unfinished">IP Address</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation type="unfinished">MAC Address</translation>
    </message>
    <message>
        <source>Copy MAC address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open web page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard the changes to %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 s left</source>
        <translation type="unfinished"></translation>
    </message>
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
        <translation type="unfinished">Gateway</translation>
    </message>
    <message>
        <source>Host Name</source>
        <translation type="unfinished">Host Name</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP Address</translation>
    </message>
    <message>
        <source>MAC address</source>
        <translation>MAC Address</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation type="unfinished">Mask</translation>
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
        <translation type="unfinished">Primary DNS</translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished">Save</translation>
    </message>
    <message>
        <source>Secondary DNS</source>
        <translation type="unfinished">Secondary DNS</translation>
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
    <message>
        <source>Addressing mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation type="unfinished">Reboot</translation>
    </message>
    <message>
        <source>Factory settings</source>
        <translation type="unfinished">Factory settings</translation>
    </message>
    <message>
        <source>Sending the settings to %1 ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for %1 to answer ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was sent. Check: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is rebooting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 refused to restore its factory settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 refused: %2.
Nothing more was sent and it was not rebooted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 did not confirm the factory settings.
Search again to check the device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 did not confirm: %2.
Search again to check it, and save again if needed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for %1 to come back after the reboot ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is back with the saved settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is back, but these differ: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 did not answer within %2 s after the reboot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is being configured. Not sent yet: %2.
Closing now leaves it half configured. Close anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the last answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for %1 to come back at %2 ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 shares its address with %2.
Give it a fixed address of its own: nothing was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 left the list, so the save stopped.
Not sent: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 did not come back at %2 after its first restart.
Not sent: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 refused: %2.
It had taken: %3; these take effect at its next restart.
Nothing more was sent and it was not rebooted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 still answers with its old settings: it has not restarted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No longer watching for %1 (%2): another device&apos;s run started; whether it came back was not checked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The check of %1 after the reboot stopped: the list was cleared.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the factory settings of %1 (%2)?
Its network settings will be lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is already used by %2 (%3).
Save this address anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Fixed</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>%1/%2 characters</source>
        <translation>%1/%2 characters</translation>
    </message>
    <message>
        <source>With %1: %2/%3 characters, %4 left</source>
        <translation>With %1: %2/%3 characters, %4 left</translation>
    </message>
    <message>
        <source>%1 has its factory settings again.
Press Reboot to restart it.</source>
        <translation>%1 has its factory settings again.
Press Reboot to restart it.</translation>
    </message>
    <message>
        <source>This computer could not send %2 to %1.
Not sent: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is at %2, which is not on this computer&apos;s network.
Give it a fixed address on this network: nothing was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 shares its address with %2 now, so the rest was not sent.
Not sent: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep editing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save anyway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore factory settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has restarted.</source>
        <translation type="unfinished"></translation>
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
    <name>ResultKinds</name>
    <message>
        <source>confirmed</source>
        <translation type="unfinished">confirmed</translation>
    </message>
    <message>
        <source>confirmed — restart needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unchanged: nothing to send</source>
        <translation type="unfinished">unchanged: nothing to send</translation>
    </message>
    <message>
        <source>refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>back different</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not seen after the restart</source>
        <translation type="unfinished">not seen after the restart</translation>
    </message>
    <message>
        <source>not restarted: still answers with its old settings</source>
        <translation type="unfinished">not restarted: still answers with its old settings</translation>
    </message>
    <message>
        <source>not in the list</source>
        <translation type="unfinished">not in the list</translation>
    </message>
    <message>
        <source>nothing sent: shares its address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not back at its new address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not be sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing sent: not on this computer&apos;s network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stopped: it left the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not sent: its turn did not come</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsChecker</name>
    <message>
        <source>&quot;%1&quot; is not a netmask</source>
        <translation>&quot;%1&quot; is not a netmask</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a complete IPv4 address</source>
        <translation>&quot;%1&quot; is not a complete IPv4 address</translation>
    </message>
    <message>
        <source>%1 is in 0.0.0.0/8, which means &quot;no address&quot;</source>
        <translation>%1 is in 0.0.0.0/8, which means &quot;no address&quot;</translation>
    </message>
    <message>
        <source>%1 is the broadcast address</source>
        <translation>%1 is the broadcast address</translation>
    </message>
    <message>
        <source>%1 is a loopback address (127.0.0.0/8)</source>
        <translation>%1 is a loopback address (127.0.0.0/8)</translation>
    </message>
    <message>
        <source>%1 is a multicast address (224.0.0.0/4)</source>
        <translation>%1 is a multicast address (224.0.0.0/4)</translation>
    </message>
    <message>
        <source>%1 is a reserved address (240.0.0.0/4)</source>
        <translation>%1 is a reserved address (240.0.0.0/4)</translation>
    </message>
    <message>
        <source>%1 is the network address of %2</source>
        <translation>%1 is the network address of %2</translation>
    </message>
    <message>
        <source>%1 is the broadcast address of %2</source>
        <translation>%1 is the broadcast address of %2</translation>
    </message>
    <message>
        <source>%1 is not a netmask: its ones are not contiguous</source>
        <translation>%1 is not a netmask: its ones are not contiguous</translation>
    </message>
    <message>
        <source>%1 (/%2) is wider than /8; a mask is /8 to /30</source>
        <translation>%1 (/%2) is wider than /8; a mask is /8 to /30</translation>
    </message>
    <message>
        <source>%1 (/%2) leaves no room for a device and a gateway; a mask is /8 to /30</source>
        <translation>%1 (/%2) leaves no room for a device and a gateway; a mask is /8 to /30</translation>
    </message>
    <message>
        <source>%1 is outside the device&apos;s subnet %2</source>
        <translation>%1 is outside the device&apos;s subnet %2</translation>
    </message>
    <message>
        <source>%1 is the device&apos;s own address</source>
        <translation>%1 is the device&apos;s own address</translation>
    </message>
    <message>
        <source>the host name is empty</source>
        <translation>the host name is empty</translation>
    </message>
    <message>
        <source>a blank cannot be in a host name (letters, digits, - and _ only)</source>
        <translation>a blank cannot be in a host name (letters, digits, - and _ only)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be in a host name (letters, digits, - and _ only)</source>
        <translation>&quot;%1&quot; cannot be in a host name (letters, digits, - and _ only)</translation>
    </message>
    <message>
        <source>%1 has %2 characters; a host name holds at most %3</source>
        <translation>%1 has %2 characters; a host name holds at most %3</translation>
    </message>
    <message>
        <source>%1 is this computer&apos;s own address</source>
        <translation>%1 is this computer&apos;s own address</translation>
    </message>
    <message>
        <source>%1 is outside %2, the subnet of this computer&apos;s interface: after the restart this computer may not reach it.
Save anyway?</source>
        <translation>%1 is outside %2, the subnet of this computer&apos;s interface: after the restart this computer may not reach it.
Save anyway?</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>&amp;History</source>
        <translation>&amp;History</translation>
    </message>
    <message>
        <source>ORVO Network Configuration Tool</source>
        <translation>ORVO Network Configuration Tool</translation>
    </message>
    <message>
        <source>Copyright © ORVO. All rights reserved.</source>
        <translation>Copyright © ORVO. All rights reserved.</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Export list…</source>
        <translation>Export list…</translation>
    </message>
    <message>
        <source>Configure selected…</source>
        <translation>Configure selected…</translation>
    </message>
    <message>
        <source>Reboot selected…</source>
        <translation>Reboot selected…</translation>
    </message>
    <message>
        <source>Reboot the selected devices (%1)?</source>
        <translation>Reboot the selected devices (%1)?</translation>
    </message>
    <message>
        <source>Close anyway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the window open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore these settings</source>
        <translation type="unfinished">Restore these settings</translation>
    </message>
    <message>
        <source>Keep current settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore anyway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboot %1 devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the list</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
