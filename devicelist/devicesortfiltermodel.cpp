#include "devicesortfiltermodel.h"

#include "devicelistmodel.h"

#include <QCoreApplication>
#include <QHostAddress>

namespace {

// An IPv4 text as one number; texts that are no address sort after every address.
quint64 addressKey(const QString &text)
{
    bool ok = false;
    const quint32 value = QHostAddress(text).toIPv4Address(&ok);
    return ok ? value : (quint64(1) << 32);
}

} // namespace

DeviceSortFilterModel::DeviceSortFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    connect(this, &QAbstractItemModel::rowsInserted, this, &DeviceSortFilterModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &DeviceSortFilterModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &DeviceSortFilterModel::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &DeviceSortFilterModel::countChanged);
}

QVariantMap DeviceSortFilterModel::get(int row) const
{
    QVariantMap values;
    if (row < 0 || row >= rowCount())
        return values;
    const QHash<int, QByteArray> roles = roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        values.insert(QString::fromLatin1(it.value()), index(row, 0).data(it.key()));
    return values;
}

int DeviceSortFilterModel::controllerRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    return index(row, 0).data(DeviceListModel::ControllerRowRole).toInt();
}

int DeviceSortFilterModel::rowOfControllerRow(int controllerRow) const
{
    if (controllerRow < 0)
        return -1;  // every silent device has no controller row
    for (int row = 0; row < rowCount(); ++row) {
        if (index(row, 0).data(DeviceListModel::ControllerRowRole).toInt() == controllerRow)
            return row;
    }
    return -1;
}

int DeviceSortFilterModel::rowOfMac(const QString &mac) const
{
    if (mac.isEmpty())
        return -1;
    for (int row = 0; row < rowCount(); ++row) {
        if (index(row, 0).data(DeviceListModel::MacRole).toString() == mac)
            return row;
    }
    return -1;
}

void DeviceSortFilterModel::sortByColumn(Column chosen, Qt::SortOrder order)
{
    column = chosen;
    // Column 0 of the list, whose lessThan compares by the chosen column's role; -1 is the
    // source's own order, the order of arrival.
    const int proxyColumn = column == NoColumn ? -1 : 0;
    // The proxy skips a sort whose column and order it already has, yet the key behind
    // column 0 may just have changed (mode, then host name, both ascending): sort again.
    if (sortColumn() == proxyColumn && sortOrder() == order)
        invalidate();
    else
        sort(proxyColumn, order);
}

void DeviceSortFilterModel::setFilterText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == filter)
        return;
    filter = trimmed;
    invalidateFilter();
    emit countChanged();
}

QStringList DeviceSortFilterModel::modeWords(bool dhcp)
{
    if (dhcp)
        return {QStringLiteral("DHCP")};
    return {QStringLiteral("STATIC"), QStringLiteral("Fixed"),
            QCoreApplication::translate("DeviceList", "Fixed")};
}

bool DeviceSortFilterModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    auto text = [](const QModelIndex &index, int role) { return index.data(role).toString(); };
    int order = 0;
    switch (column) {
    case NoColumn:
        break;
    case NameColumn:
        order = QString::localeAwareCompare(text(left, DeviceListModel::NameRole).toCaseFolded(),
                                            text(right, DeviceListModel::NameRole).toCaseFolded());
        break;
    case IpColumn: {
        const quint64 a = addressKey(text(left, DeviceListModel::IpRole));
        const quint64 b = addressKey(text(right, DeviceListModel::IpRole));
        order = a < b ? -1 : (a > b ? 1 : 0);
        break;
    }
    case MacColumn:
        // Six upper-case two-digit groups: the text order is the numeric order.
        order = QString::compare(text(left, DeviceListModel::MacRole), text(right, DeviceListModel::MacRole));
        break;
    case ModeColumn:
        order = QString::compare(text(left, DeviceListModel::IsDhcpRole), text(right, DeviceListModel::IsDhcpRole));
        break;
    case ModelColumn:
        order = QString::localeAwareCompare(text(left, DeviceListModel::ModelNameRole).toCaseFolded(),
                                            text(right, DeviceListModel::ModelNameRole).toCaseFolded());
        break;
    }
    if (order != 0)
        return order < 0;
    // Equal keys go by MAC address, then by arrival, in either direction (the proxy sorts
    // descending by asking lessThan the other way round), so that the same devices always
    // show in the same order. Arrival is the list's own order, which a new search keeps,
    // unlike the controller rows it hands out again.
    const bool ascending = sortOrder() == Qt::AscendingOrder;
    const int byMac = QString::compare(text(left, DeviceListModel::MacRole), text(right, DeviceListModel::MacRole));
    if (column != NoColumn && byMac != 0)
        return ascending ? byMac < 0 : byMac > 0;
    return ascending ? left.row() < right.row() : left.row() > right.row();
}

bool DeviceSortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (filter.isEmpty())
        return true;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    QStringList texts;
    for (int role : {DeviceListModel::NameRole, DeviceListModel::IpRole, DeviceListModel::MacRole,
                     DeviceListModel::ModelNameRole, DeviceListModel::VidRole, DeviceListModel::PidRole})
        texts << index.data(role).toString();
    texts += modeWords(index.data(DeviceListModel::IsDhcpRole).toString() == QLatin1String("DHCP"));
    for (const QString &text : qAsConst(texts)) {
        if (text.contains(filter, Qt::CaseInsensitive))
            return true;
    }
    return false;
}
