#include "devicelistmodel.h"

#include <QHash>

DeviceListModel::DeviceListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int DeviceListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : entries.size();
}

QVariant DeviceListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= entries.size())
        return QVariant();
    const Entry &entry = entries.at(index.row());
    const DeviceRecord &record = entry.record;
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return record.hostName;
    case MacRole:
        return record.mac;
    case IsDhcpRole:
        return record.isDhcp ? QStringLiteral("DHCP") : QStringLiteral("STATIC");
    case IpRole:
        return record.ip;
    case MaskRole:
        return record.netmask;
    case GatewayRole:
        return record.gateway;
    case PrimDnsRole:
        return record.primaryDns;
    case SecDnsRole:
        return record.secondaryDns;
    case VidRole:
        return record.vid;
    case PidRole:
        return record.pid;
    case ModelNameRole:
        return record.modelName;
    case ControllerRowRole:
        return entry.controllerRow;
    case ConflictRole:
        return entry.sharedAddress || entry.ownAddress;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> DeviceListModel::roleNames() const
{
    return {
        {NameRole, "name"},       {MacRole, "mac"},         {IsDhcpRole, "isdhcp"},
        {IpRole, "ip"},           {MaskRole, "mask"},       {GatewayRole, "gateway"},
        {PrimDnsRole, "primdns"}, {SecDnsRole, "secdns"},   {VidRole, "vid"},
        {PidRole, "pid"},         {ModelNameRole, "modelname"},
        {ControllerRowRole, "controllerRow"},               {ConflictRole, "conflict"},
    };
}

void DeviceListModel::clear()
{
    if (entries.isEmpty())
        return;
    beginResetModel();
    entries.clear();
    endResetModel();
}

void DeviceListModel::append(int controllerRow, const DeviceRecord &record)
{
    const int row = entries.size();
    beginInsertRows(QModelIndex(), row, row);
    Entry entry;
    entry.controllerRow = controllerRow;
    entry.record = record;
    entries.append(entry);
    endInsertRows();
    updateConflicts();
}

void DeviceListModel::setModel(int controllerRow, const QString &vid, const QString &pid, const QString &modelName)
{
    const int row = rowOfControllerRow(controllerRow);
    if (row < 0)
        return;
    DeviceRecord &record = entries[row].record;
    if (record.vid == vid && record.pid == pid && record.modelName == modelName)
        return;
    record.vid = vid;
    record.pid = pid;
    record.modelName = modelName;
    emit dataChanged(index(row), index(row), {VidRole, PidRole, ModelNameRole});
}

void DeviceListModel::setLocalAddress(const QHostAddress &address)
{
    if (localAddress.isEqual(address))
        return;
    localAddress = address;
    updateConflicts();
}

const DeviceListModel::Entry *DeviceListModel::entryOfControllerRow(int controllerRow) const
{
    const int row = rowOfControllerRow(controllerRow);
    return row < 0 ? nullptr : &entries.at(row);
}

int DeviceListModel::rowOfControllerRow(int controllerRow) const
{
    for (int row = 0; row < entries.size(); ++row) {
        if (entries.at(row).controllerRow == controllerRow)
            return row;
    }
    return -1;
}

void DeviceListModel::updateConflicts()
{
    QHash<QString, int> users;
    for (const Entry &entry : qAsConst(entries))
        ++users[entry.record.ip];
    const QString own = localAddress.isNull() ? QString() : QHostAddress(localAddress.toIPv4Address()).toString();
    for (int row = 0; row < entries.size(); ++row) {
        Entry &entry = entries[row];
        // 0.0.0.0 is no address in use: a device waiting for its DHCP lease reports it.
        const bool shared = !entry.record.ip.isEmpty() && entry.record.ip != QLatin1String("0.0.0.0")
                            && users.value(entry.record.ip) > 1;
        const bool isOwn = !own.isEmpty() && entry.record.ip == own;
        if (shared != entry.sharedAddress || isOwn != entry.ownAddress) {
            entry.sharedAddress = shared;
            entry.ownAddress = isOwn;
            emit dataChanged(index(row), index(row), {ConflictRole});
        }
    }
}
