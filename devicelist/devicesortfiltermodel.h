#pragma once
// The device list as the view shows it: sorted by one column (addresses by their value,
// not their text; arrival order until a column is chosen; equal keys by MAC address) and
// filtered by a text that may occur in any column. Each row still carries its controller row (role "controllerRow"),
// which is what commands must be given, whatever the order on screen.

#include <QSortFilterProxyModel>
#include <QVariantMap>

class DeviceSortFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Column { NoColumn = -1, NameColumn, IpColumn, MacColumn, ModeColumn, ModelColumn };
    Q_ENUM(Column)

    explicit DeviceSortFilterModel(QObject *parent = nullptr);

    int count() const { return rowCount(); }
    // The roles of one shown row by name, as a list model's get() gives them.
    Q_INVOKABLE QVariantMap get(int row) const;
    // The controller row of a shown row; -1 outside the list.
    Q_INVOKABLE int controllerRow(int row) const;
    // The shown row of a controller row; -1 when it is not shown.
    Q_INVOKABLE int rowOfControllerRow(int controllerRow) const;
    // The shown row of a device by MAC (also one without a controller row); -1 when not shown.
    Q_INVOKABLE int rowOfMac(const QString &mac) const;

    // Sorts by the column; NoColumn goes back to arrival order.
    void sortByColumn(Column column, Qt::SortOrder order);
    Column sortedColumn() const { return column; }
    void setFilterText(const QString &text);
    QString filterText() const { return filter; }

    // The words a row is matched against for its mode.
    static QStringList modeWords(bool dhcp);

signals:
    void countChanged();

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    Column column = NoColumn;
    QString filter;
};
