#include "report.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace Cli {

namespace {

QString modeText(const DeviceRecord &device)
{
    return device.isDhcp ? QStringLiteral("DHCP") : QStringLiteral("STATIC");
}

} // namespace

QJsonObject deviceObject(const DeviceRecord &device)
{
    return QJsonObject{
        {QStringLiteral("mac"), device.mac},
        {QStringLiteral("name"), device.hostName},
        {QStringLiteral("mode"), modeText(device)},
        {QStringLiteral("ip"), device.ip},
        {QStringLiteral("mask"), device.netmask},
        {QStringLiteral("gateway"), device.gateway},
        {QStringLiteral("dns1"), device.primaryDns},
        {QStringLiteral("dns2"), device.secondaryDns},
        {QStringLiteral("model"), device.modelName},
        {QStringLiteral("vid"), device.vid},
        {QStringLiteral("pid"), device.pid},
    };
}

QString modelText(const DeviceRecord &device)
{
    if (device.vid.isEmpty())
        return device.modelName;
    const QString ids = QStringLiteral("(%1:%2)").arg(device.vid, device.pid);
    return device.modelName.isEmpty() ? ids : device.modelName + QLatin1Char(' ') + ids;
}

QByteArray alignedTable(const QList<QStringList> &rows)
{
    QList<int> widths;
    for (const QStringList &row : rows) {
        for (int column = 0; column < row.size(); ++column) {
            if (widths.size() <= column)
                widths << 0;
            widths[column] = qMax(widths[column], row.at(column).size());
        }
    }
    QString text;
    for (const QStringList &row : rows) {
        QString line;
        for (int column = 0; column < row.size(); ++column) {
            const bool last = column == row.size() - 1;
            line += last ? row.at(column) : row.at(column).leftJustified(widths[column] + 2);
        }
        text += line.trimmed() + QLatin1Char('\n');
    }
    return text.toUtf8();
}

QByteArray deviceTable(const QList<DeviceRecord> &devices)
{
    QList<QStringList> rows{{"MAC", "NAME", "MODE", "IP", "MASK", "GATEWAY", "DNS1", "DNS2", "MODEL"}};
    for (const DeviceRecord &device : devices) {
        rows << QStringList{device.mac,     device.hostName,   modeText(device),
                            device.ip,      device.netmask,    device.gateway,
                            device.primaryDns, device.secondaryDns, modelText(device)};
    }
    return alignedTable(rows);
}

QByteArray deviceJson(const QList<DeviceRecord> &devices, const QList<DeviceRecord> &unlisted)
{
    QJsonArray array;
    for (const DeviceRecord &device : devices) {
        QJsonObject object = deviceObject(device);
        object.insert(QStringLiteral("listed"), true);
        array.append(object);
    }
    for (const DeviceRecord &device : unlisted) {
        QJsonObject object = deviceObject(device);
        object.insert(QStringLiteral("listed"), false);
        array.append(object);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

QByteArray deviceDetails(const DeviceRecord &device)
{
    const QList<QStringList> rows{
        {QStringLiteral("MAC:"), device.mac},
        {QStringLiteral("Name:"), device.hostName},
        {QStringLiteral("Model:"), device.modelName},
        {QStringLiteral("Vendor id:"), device.vid},
        {QStringLiteral("Product id:"), device.pid},
        {QStringLiteral("Mode:"), modeText(device)},
        {QStringLiteral("IP:"), device.ip},
        {QStringLiteral("Mask:"), device.netmask},
        {QStringLiteral("Gateway:"), device.gateway},
        {QStringLiteral("DNS1:"), device.primaryDns},
        {QStringLiteral("DNS2:"), device.secondaryDns},
    };
    return alignedTable(rows);
}

} // namespace Cli
