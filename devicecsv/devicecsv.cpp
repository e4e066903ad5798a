/*
 * Turns device records into CSV text. table writes the header, then one row per device; row joins
 * eleven fields in the header's column order; field neutralises each value (for spreadsheets only)
 * and then quotes it. restored undoes neutralised for formula-like text, and exportFolder picks
 * the folder where export dialogs start.
 */
#include "devicecsv.h"

#include <QDir>
#include <QStandardPaths>

#include "orvo.h"

namespace DeviceCsv {

namespace {

bool startsLikeFormula(const QString &text)
{
    if (text.isEmpty())
        return false;
    switch (text.at(0).unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
    case '\'':  // so that restored() never takes a device's own quote away
        return true;
    default:
        return false;
    }
}

} // namespace

// Example: "=1+1" becomes "'=1+1", and "'abc" becomes "''abc", because a leading quote counts as
// formula-like too.
QString neutralised(const QString &text)
{
    return startsLikeFormula(text) ? QLatin1Char('\'') + text : text;
}

QString restored(const QString &text)
{
    // Only a quote followed by formula-like text is removed: "'=1+1" gives "=1+1" and "''abc"
    // gives "'abc", but "'abc" stays as it is.
    if (text.startsWith(QLatin1Char('\'')) && startsLikeFormula(text.mid(1)))
        return text.mid(1);
    return text;
}

QByteArray field(const QString &text, Cells cells)
{
    // Neutralising comes before quoting, so an added quote ends up inside any surrounding double
    // quotes.
    QByteArray bytes = (cells == Cells::ForSpreadsheets ? neutralised(text) : text).toUtf8();
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r')) {
        // Inner quotes are doubled before the field is wrapped: a"b becomes "a""b".
        bytes.replace("\"", "\"\"");
        bytes.prepend('"');
        bytes.append('"');
    }
    return bytes;
}

QByteArray header()
{
    return QByteArrayLiteral("mac,name,mode,ip,mask,gateway,dns1,dns2,model,vid,pid\r\n");
}

QByteArray row(const DeviceRecord &device, Cells cells)
{
    const QString mode = device.isDhcp ? QStringLiteral("DHCP") : QStringLiteral("STATIC");
    const QStringList fields{device.mac,     device.hostName,   mode,       device.ip,
                             device.netmask, device.gateway,    device.primaryDns,
                             device.secondaryDns, device.modelName, device.vid, device.pid};
    QByteArray line;
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line.append(',');
        line.append(field(fields.at(i), cells));
    }
    line.append("\r\n");
    return line;
}

QByteArray table(const QList<DeviceRecord> &devices, Cells cells)
{
    QByteArray csv = header();
    for (const DeviceRecord &device : devices)
        csv.append(row(device, cells));
    return csv;
}

QString exportFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when Qt reports no documents location, or when that folder
    // does not exist.
    return folder.isEmpty() || !QDir(folder).exists() ? QDir::homePath() : folder;
}

} // namespace DeviceCsv
