#pragma once
// The devices as the list shows them, in arrival order: one entry per device, keyed by its
// MAC, carrying the controller's row (the `index` of every command) while the device is in
// the controller's table, the record's values, the model once it is known, whether it
// answered the last search, when it last answered, and whether its address conflicts with
// another device's or with this computer's own.
//
// A device that answered an earlier search but not the last one stays listed: it is no
// longer "present" and has no controller row (-1), so nothing can address it.

#include "orvo.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QSet>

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
        PresentRole,
        LastSeenRole,
        SelectedRole,
    };
    Q_ENUM(Role)

    struct Entry {
        int controllerRow = -1;  // -1: not in the controller's table now
        DeviceRecord record;
        bool present = true;     // answered the last search (or the one running)
        bool answered = true;    // answered the running search (also beyond the controller's rows)
        QDateTime lastSeen;      // its last discovery reply
        bool sharedAddress = false;  // another listed device reports the same IP address
        bool ownAddress = false;     // the device reports this computer's own address
        bool selected = false;       // part of the user's selection
    };

    explicit DeviceListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void clear();
    // Adds the device, or updates the entry of its MAC: new values and controller row, present
    // again. A model it already told is kept while the new record carries none.
    void place(int controllerRow, const DeviceRecord &record, const QDateTime &seen);
    // The controller's table was emptied: no entry has a controller row, nor has answered,
    // until it answers again.
    void forgetControllerRows();
    // The search is over: every entry that did not answer it is silent.
    void markSilent();
    int answeredCount() const;
    // The model, vendor and product id of the entry of this controller row, once known.
    void setModel(int controllerRow, const QString &vid, const QString &pid, const QString &modelName);
    // The same for the entry of this MAC (a device beyond the controller's rows).
    void setModelOfMac(const QString &mac, const QString &vid, const QString &pid, const QString &modelName);
    // The address this computer works from; entries reporting it are marked.
    void setLocalAddress(const QHostAddress &address);

    // Marks exactly the entries whose MAC is in the set as selected.
    void setSelection(const QSet<QString> &macs);

    // Nothing for a negative row: every silent entry has one.
    const Entry *entryOfControllerRow(int controllerRow) const;
    const Entry *entryOfMac(const QString &mac) const;
    const Entry &entryAt(int row) const { return entries.at(row); }
    // Entries that answered the running or last search.
    int presentCount() const;

private:
    int rowOfControllerRow(int controllerRow) const;
    int rowOfMac(const QString &mac) const;
    void updateModel(int row, const QString &vid, const QString &pid, const QString &modelName);
    // Every entry's marks, from scratch.
    void updateConflicts();
    // The marks of the entries that report this address (after one entry changed).
    void updateConflictsAt(const QString &ip);
    void updateConflictOf(int row);

    QList<Entry> entries;
    QHash<QString, int> macRows;  // MAC -> its entry: a site lists thousands
    QHash<QString, QList<int>> presentAt;  // address -> the entries that answered and report it
    QHostAddress localAddress;
};
