#pragma once
// The devices as the list shows them, in arrival order: one entry per device the
// controller announced, carrying the controller's row (the `index` of every command),
// the record's values, the model once it is known, and whether its address conflicts
// with another device's or with this computer's own.

#include "orvo.h"

#include <QAbstractListModel>
#include <QHostAddress>
#include <QList>

class DeviceListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // The first eleven carry the names of the controller's setModelList arguments.
    enum Role {
        NameRole = Qt::UserRole + 1,
        MacRole,
        IsDhcpRole,
        IpRole,
        MaskRole,
        GatewayRole,
        PrimDnsRole,
        SecDnsRole,
        VidRole,
        PidRole,
        ModelNameRole,
        ControllerRowRole,
        ConflictRole,
    };
    Q_ENUM(Role)

    struct Entry {
        int controllerRow = -1;
        DeviceRecord record;
        bool sharedAddress = false;  // another listed device reports the same IP address
        bool ownAddress = false;     // the device reports this computer's own address
    };

    explicit DeviceListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void clear();
    void append(int controllerRow, const DeviceRecord &record);
    // The model, vendor and product id of the entry of this controller row, once known.
    void setModel(int controllerRow, const QString &vid, const QString &pid, const QString &modelName);
    // The address this computer works from; entries reporting it are marked.
    void setLocalAddress(const QHostAddress &address);

    const Entry *entryOfControllerRow(int controllerRow) const;
    const Entry &entryAt(int row) const { return entries.at(row); }

private:
    int rowOfControllerRow(int controllerRow) const;
    void updateConflicts();

    QList<Entry> entries;
    QHostAddress localAddress;
};
