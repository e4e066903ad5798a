/*
 * Turns device records into UTF-8 CSV bytes: table puts the header first, then one CRLF-ended row
 * per device, and each row joins its seven fields with commas after passing each through field.
 */
#include "devicecsv.h"

#include "orvo.h"

namespace DeviceCsv {

QByteArray field(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    // A field holding a comma, quote, CR or LF is wrapped in quotes with every inner quote
    // doubled, so a"b becomes "a""b"; other text is left as it is.
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r')) {
        bytes.replace("\"", "\"\"");
        bytes.prepend('"');
        bytes.append('"');
    }
    return bytes;
}

QByteArray header()
{
    return QByteArrayLiteral("Host name,IP address,MAC address,Mode,Model,Vendor id,Product id\r\n");
}

QByteArray row(const DeviceRecord &device)
{
    // The fields follow the header's column order.
    const QString mode = device.isDhcp ? QStringLiteral("DHCP") : QStringLiteral("STATIC");
    const QStringList fields{device.hostName, device.ip, device.mac, mode, device.modelName, device.vid, device.pid};
    QByteArray line;
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line.append(',');
        line.append(field(fields.at(i)));
    }
    line.append("\r\n");
    return line;
}

QByteArray table(const QList<DeviceRecord> &devices)
{
    QByteArray csv = header();
    for (const DeviceRecord &device : devices)
        csv.append(row(device));
    return csv;
}

} // namespace DeviceCsv
