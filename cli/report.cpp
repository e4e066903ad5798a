/*
 * Turns device records into tables, JSON arrays, JSON lines and CSV. fieldValue maps the lowercase
 * keys to record members and is shared by the object, table and CSV writers. Tables pass through
 * alignedTable, which escapes each cell and pads columns using widenColumns and alignedLine; these
 * are also exposed for tables written a row at a time. Both JSON writers share markedObjects,
 * which puts unlisted devices after the listed ones.
 */
#include "report.h"

#include "commandline.h"
#include "devicecsv.h"
#include "output.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace Cli {

namespace {

QString modeText(const DeviceRecord &device)
{
    return device.isDhcp ? QStringLiteral("DHCP") : QStringLiteral("STATIC");
}

// An unknown key gives an empty string, so it becomes an empty JSON value, table cell or CSV cell
// rather than an error.
QString fieldValue(const DeviceRecord &device, const QString &key)
{
    if (key == QLatin1String("mac"))
        return device.mac;
    if (key == QLatin1String("name"))
        return device.hostName;
    if (key == QLatin1String("mode"))
        return modeText(device);
    if (key == QLatin1String("ip"))
        return device.ip;
    if (key == QLatin1String("mask"))
        return device.netmask;
    if (key == QLatin1String("gateway"))
        return device.gateway;
    if (key == QLatin1String("dns1"))
        return device.primaryDns;
    if (key == QLatin1String("dns2"))
        return device.secondaryDns;
    if (key == QLatin1String("model"))
        return device.modelName;
    if (key == QLatin1String("vid"))
        return device.vid;
    if (key == QLatin1String("pid"))
        return device.pid;
    return QString();
}

// The list's objects: "listed" true for the table's devices and false for those it had no
// room for; left out when the keys were chosen and nothing needs telling apart.
QList<QJsonObject> markedObjects(const QList<DeviceRecord> &devices, const QStringList &fields,
                                 const QList<DeviceRecord> &unlisted)
{
    // With no keys chosen the mark is always added; with keys {"mac"} and no unlisted devices, no
    // object gets "listed".
    const bool mark = fields.isEmpty() || !unlisted.isEmpty();
    QList<QJsonObject> objects;
    // The listed group is walked first, then the unlisted; the flag comes from comparing the group
    // pointer, not from any field of the record.
    for (const QList<DeviceRecord> *group : {&devices, &unlisted}) {
        for (const DeviceRecord &device : *group) {
            QJsonObject object = deviceObject(device, fields);
            if (mark)
                object.insert(QStringLiteral("listed"), group == &devices);
            objects << object;
        }
    }
    return objects;
}

} // namespace

QJsonObject deviceObject(const DeviceRecord &device, const QStringList &fields)
{
    // A key repeated in fields is inserted twice into the same object, so it appears only once.
    if (!fields.isEmpty()) {
        QJsonObject object;
        for (const QString &key : fields)
            object.insert(key, fieldValue(device, key));
        return object;
    }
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
    // With vid "0927" and pid "4101", an empty model name gives "(0927:4101)"; an empty vid gives
    // the name alone, even when a pid is set.
    const QString ids = QStringLiteral("(%1:%2)").arg(device.vid, device.pid);
    return device.modelName.isEmpty() ? ids : device.modelName + QLatin1Char(' ') + ids;
}

QByteArray alignedTable(const QList<QStringList> &cells)
{
    // Every cell as a terminal may show it: a name's escape sequence is printed, not run.
    QList<QStringList> rows;
    QList<int> widths;
    // Widths only grow, one row at a time; rows with fewer cells leave the other columns' widths
    // as they were.
    for (const QStringList &row : cells) {
        rows << escapedCells(row);
        widenColumns(rows.last(), &widths);
    }
    QByteArray text;
    for (const QStringList &row : qAsConst(rows))
        text += alignedLine(row, widths);
    return text;
}

QStringList escapedCells(const QStringList &cells)
{
    QStringList escaped;
    for (const QString &cell : cells)
        escaped << escapeControls(cell);
    return escaped;
}

void widenColumns(const QStringList &escaped, QList<int> *widths)
{
    for (int column = 0; column < escaped.size(); ++column) {
        // A row with more cells than any before it adds a column that starts at width 0.
        if (widths->size() <= column)
            *widths << 0;
        (*widths)[column] = qMax(widths->at(column), escaped.at(column).size());
    }
}

QByteArray alignedLine(const QStringList &escaped, const QList<int> &widths)
{
    QString line;
    for (int column = 0; column < escaped.size(); ++column) {
        const bool last = column == escaped.size() - 1;
        // With widths {3, 5}, the row {"ab", "x"} gives "ab" padded to 5 and then "x";
        // widths.value yields 0 for a column the list lacks, and leftJustified never cuts a longer
        // cell.
        line += last ? escaped.at(column) : escaped.at(column).leftJustified(widths.value(column) + 2);
    }
    // trimmed also removes blanks at both ends, so a row ending in empty cells leaves no trailing
    // padding, and a row of empty cells becomes a bare line feed.
    return (line.trimmed() + QLatin1Char('\n')).toUtf8();
}

QByteArray deviceTable(const QList<DeviceRecord> &devices, const QStringList &fields, bool header)
{
    // The model column shows the ids beside the name unless they are columns of their own.
    const QStringList columns = fields.isEmpty()
        ? QStringList{"mac", "name", "mode", "ip", "mask", "gateway", "dns1", "dns2", "model"}
        : fields;
    QList<QStringList> rows;
    if (header) {
        QStringList names;
        for (const QString &column : columns)
            names << column.toUpper();
        rows << names;
    }
    for (const DeviceRecord &device : devices) {
        QStringList row;
        for (const QString &column : columns)
            row << (column == QLatin1String("model") && fields.isEmpty() ? modelText(device) : fieldValue(device, column));
        rows << row;
    }
    return alignedTable(rows);
}

QByteArray deviceJson(const QList<DeviceRecord> &devices, const QStringList &fields, const QList<DeviceRecord> &unlisted)
{
    QJsonArray array;
    for (const QJsonObject &object : markedObjects(devices, fields, unlisted))
        array.append(object);
    // An empty list gives "[]".
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

QByteArray deviceJsonLines(const QList<DeviceRecord> &devices, const QStringList &fields,
                           const QList<DeviceRecord> &unlisted)
{
    QByteArray text;
    for (const QJsonObject &object : markedObjects(devices, fields, unlisted))
        text += QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
    return text;
}

QByteArray deviceCsv(const QList<DeviceRecord> &devices, const QStringList &fields, bool header)
{
    if (fields.isEmpty()) {
        // Without chosen keys, the header and row format come wholly from DeviceCsv.
        if (header)
            return DeviceCsv::table(devices);
        QByteArray rows;
        for (const DeviceRecord &device : devices)
            rows += DeviceCsv::row(device);
        return rows;
    }
    QString text;
    if (header)
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const DeviceRecord &device : devices) {
        QStringList cells;
        for (const QString &key : fields)
            cells << QString::fromUtf8(DeviceCsv::field(fieldValue(device, key)));
        text += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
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
    // The labels form a column padded to the longest one plus two blanks, and the values are
    // escaped like any table cell.
    return alignedTable(rows);
}

} // namespace Cli
