/*
 * The model behind the device table keeps one Entry per device in arrival order, found by MAC
 * through macRows, while presentAt groups the present entries by the IP they report, so a change
 * re-marks only the addresses it touches. A search round runs in order: forgetControllerRows
 * clears every row and answered flag, place adds or refreshes an entry for each reply, and
 * markSilent turns unanswered present entries silent and rebuilds all marks. Model answers arrive
 * by controller row or by MAC and both go through updateModel, while the selection is pushed in as
 * a set of MACs.
 */
#include "devicelistmodel.h"

#include <QHash>

DeviceListModel::DeviceListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int DeviceListModel::rowCount(const QModelIndex &parent) const
{
    // Only the invisible root has rows; a flat list gives any valid parent none.
    return parent.isValid() ? 0 : entries.size();
}

QVariant DeviceListModel::data(const QModelIndex &index, int role) const
{
    // An index outside the entries yields an invalid QVariant rather than touching the list.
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
        // One role covers both marks: a shared address or this computer's own.
        return entry.sharedAddress || entry.ownAddress;
    case PresentRole:
        return entry.present;
    case LastSeenRole:
        return entry.lastSeen;
    case SelectedRole:
        return entry.selected;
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
        {PresentRole, "present"},                           {LastSeenRole, "lastSeen"},
        {SelectedRole, "selected"},
    };
}

void DeviceListModel::clear()
{
    // An empty list returns without emitting a model reset.
    if (entries.isEmpty())
        return;
    beginResetModel();
    entries.clear();
    // macRows and presentAt store positions in entries, so they are emptied with it or they would
    // point at rows that no longer exist.
    macRows.clear();
    presentAt.clear();
    endResetModel();
}

void DeviceListModel::place(int controllerRow, const DeviceRecord &record, const QDateTime &seen)
{
    const int known = rowOfMac(record.mac);
    int row = known;
    // before stays a null string for a new entry or one that was silent, so
    // updateConflictsAt(before) below does nothing for them.
    QString before;
    if (known < 0) {
        // Entries are only ever appended (clear aside), so the positions kept in macRows and
        // presentAt stay valid for the life of the list.
        row = entries.size();
        beginInsertRows(QModelIndex(), row, row);
        Entry entry;
        entry.controllerRow = controllerRow;
        entry.record = record;
        entry.lastSeen = seen;
        macRows.insert(record.mac, row);
        entries.append(entry);
        endInsertRows();
    } else {
        Entry &entry = entries[known];
        // Only a present entry is listed in presentAt under its old address; markSilent's rebuild
        // already dropped silent ones.
        if (entry.present) {
            before = entry.record.ip;
            presentAt[before].removeOne(known);
        }
        DeviceRecord kept = record;
        // A reply with none of model, vid and pid keeps all three stored; a reply carrying any one
        // of them replaces all three.
        if (kept.modelName.isEmpty() && kept.vid.isEmpty() && kept.pid.isEmpty()) {
            kept.modelName = entry.record.modelName;
            kept.vid = entry.record.vid;
            kept.pid = entry.record.pid;
        }
        entry.controllerRow = controllerRow;
        entry.record = kept;
        entry.present = true;
        entry.answered = true;
        entry.lastSeen = seen;
        emit dataChanged(index(known), index(known));
    }
    presentAt[record.ip].append(row);
    // Only the devices at the address it left and at the one it reports can change their marks.
    updateConflictsAt(before);
    updateConflictsAt(record.ip);
}

void DeviceListModel::forgetControllerRows()
{
    for (int row = 0; row < entries.size(); ++row) {
        // The answered flag has no role, so only entries that lose a controller row emit
        // dataChanged.
        entries[row].answered = false;
        if (entries.at(row).controllerRow < 0)
            continue;
        entries[row].controllerRow = -1;
        emit dataChanged(index(row), index(row), {ControllerRowRole});
    }
}

void DeviceListModel::markSilent()
{
    for (int row = 0; row < entries.size(); ++row) {
        Entry &entry = entries[row];
        // Entries already silent are skipped, so only those turning silent emit PresentRole.
        if (entry.answered || !entry.present)
            continue;
        entry.present = false;
        emit dataChanged(index(row), index(row), {PresentRole});
    }
    // A full rebuild is needed because the newly silent entries must leave presentAt, which frees
    // their addresses for the others.
    updateConflicts();
}

int DeviceListModel::answeredCount() const
{
    int count = 0;
    for (const Entry &entry : entries)
        count += entry.answered ? 1 : 0;
    return count;
}

int DeviceListModel::presentCount() const
{
    int count = 0;
    for (const Entry &entry : entries)
        count += entry.present ? 1 : 0;
    return count;
}

void DeviceListModel::setModel(int controllerRow, const QString &vid, const QString &pid, const QString &modelName)
{
    // An unknown or negative controller row gives -1, which updateModel ignores.
    updateModel(rowOfControllerRow(controllerRow), vid, pid, modelName);
}

void DeviceListModel::setModelOfMac(const QString &mac, const QString &vid, const QString &pid, const QString &modelName)
{
    updateModel(rowOfMac(mac), vid, pid, modelName);
}

void DeviceListModel::updateModel(int row, const QString &vid, const QString &pid, const QString &modelName)
{
    if (row < 0)
        return;
    DeviceRecord &record = entries[row].record;
    // The model answer comes before the model-name answer: a known name is not blanked meanwhile.
    const bool sameDevice = record.vid == vid && record.pid == pid;
    // Example: stored vid A, pid B, name N, and a model answer A, B with an empty name keeps N,
    // then returns below without a signal; an answer with vid C blanks the name until the
    // model-name answer comes.
    const QString name = modelName.isEmpty() && sameDevice ? record.modelName : modelName;
    if (sameDevice && record.modelName == name)
        return;
    record.vid = vid;
    record.pid = pid;
    record.modelName = name;
    emit dataChanged(index(row), index(row), {VidRole, PidRole, ModelNameRole});
}

void DeviceListModel::setLocalAddress(const QHostAddress &address)
{
    // An equal address skips the full conflict rebuild.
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

const DeviceListModel::Entry *DeviceListModel::entryOfMac(const QString &mac) const
{
    const int row = rowOfMac(mac);
    return row < 0 ? nullptr : &entries.at(row);
}

int DeviceListModel::rowOfMac(const QString &mac) const
{
    return macRows.value(mac, -1);
}

int DeviceListModel::rowOfControllerRow(int controllerRow) const
{
    // A negative row never matches: silent entries all carry -1 and must not be found by it.
    if (controllerRow < 0)
        return -1;
    for (int row = 0; row < entries.size(); ++row) {
        if (entries.at(row).controllerRow == controllerRow)
            return row;
    }
    return -1;
}

void DeviceListModel::updateConflicts()
{
    // A silent device's address is what it last said; it no longer competes for it.
    presentAt.clear();
    for (int row = 0; row < entries.size(); ++row) {
        if (entries.at(row).present)
            presentAt[entries.at(row).record.ip].append(row);
    }
    for (int row = 0; row < entries.size(); ++row)
        updateConflictOf(row);
}

void DeviceListModel::updateConflictsAt(const QString &ip)
{
    // Only a null address is skipped; an empty but non-null IP is still looked up.
    if (ip.isNull())
        return;
    for (int row : presentAt.value(ip))
        updateConflictOf(row);
}

void DeviceListModel::updateConflictOf(int row)
{
    Entry &entry = entries[row];
    // The local address is compared as dotted IPv4 text, the form the records carry.
    const QString own = localAddress.isNull() ? QString() : QHostAddress(localAddress.toIPv4Address()).toString();
    // 0.0.0.0 is no address in use: a device waiting for its DHCP lease reports it.
    const bool shared = entry.present && !entry.record.ip.isEmpty() && entry.record.ip != QLatin1String("0.0.0.0")
                        && presentAt.value(entry.record.ip).size() > 1;
    const bool isOwn = entry.present && !own.isEmpty() && entry.record.ip == own;
    // dataChanged is emitted only when one of the two marks flips.
    if (shared != entry.sharedAddress || isOwn != entry.ownAddress) {
        entry.sharedAddress = shared;
        entry.ownAddress = isOwn;
        emit dataChanged(index(row), index(row), {ConflictRole});
    }
}

void DeviceListModel::setSelection(const QSet<QString> &macs)
{
    // Every entry is visited so deselected ones are cleared too; only changed entries signal.
    for (int row = 0; row < entries.size(); ++row) {
        Entry &entry = entries[row];
        const bool selected = macs.contains(entry.record.mac);
        if (entry.selected == selected)
            continue;
        entry.selected = selected;
        emit dataChanged(index(row), index(row), {SelectedRole});
    }
}
