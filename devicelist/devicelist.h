#pragma once
// The device list beside the controller, published to QML as `deviceList`: it follows the
// controller's announcements (setModelList, the count, and with the real controller its
// events object), asks every listed device for its model at the controller's pace, and
// decides what the page shows about the list: the sorted and filtered rows with their
// controller rows, "n of m", address conflicts, the answer at the end of a search, the
// network card in use, and the CSV export.
//
// It listens to any object with the controller's signals, so the QML tests' stand-in
// controller feeds it as the real one does; queries, model answers and the local address
// need the real controller.

#include "devicelistmodel.h"
#include "devicesortfiltermodel.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

class ORVO;

class DeviceList : public QObject
{
    Q_OBJECT
    Q_PROPERTY(DeviceSortFilterModel *model READ model CONSTANT)
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterTextChanged)
    Q_PROPERTY(int sortColumn READ sortColumn NOTIFY sortChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending NOTIFY sortChanged)
    Q_PROPERTY(int total READ total NOTIFY countsChanged)
    Q_PROPERTY(int shown READ shown NOTIFY countsChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY countsChanged)
    Q_PROPERTY(bool searchEnded READ searchEnded NOTIFY searchChanged)
    Q_PROPERTY(QString searchOutcome READ searchOutcome NOTIFY searchChanged)
    Q_PROPERTY(QString networkCard READ networkCard NOTIFY searchChanged)
    Q_PROPERTY(int lastAnsweredRow READ lastAnsweredRow NOTIFY modelKnown)

public:
    // controller: the real ORVO or an object with the same signals.
    explicit DeviceList(QObject *controller, QObject *parent = nullptr);
    ~DeviceList() override;

    DeviceSortFilterModel *model() { return &view; }
    DeviceListModel *entries() { return &list; }

    QString filterText() const { return view.filterText(); }
    void setFilterText(const QString &text);
    int sortColumn() const { return view.sortedColumn(); }
    bool sortAscending() const { return order == Qt::AscendingOrder; }
    int total() const { return list.rowCount(); }
    int shown() const { return view.rowCount(); }
    QString countText() const;
    bool searchEnded() const { return ended; }
    QString searchOutcome() const;
    QString networkCard() const;
    int lastAnsweredRow() const { return answeredRow; }

    // A click on a column header: sorts by it, or turns the order round when it is sorted by it.
    Q_INVOKABLE void sortBy(int column);
    // Empties the list; the search that follows has not ended yet.
    Q_INVOKABLE void clear();
    // The busy indicator's time is up: the page now tells how the search went.
    Q_INVOKABLE void endSearch();
    // Why the device of this controller row is marked; empty when it is not.
    Q_INVOKABLE QString conflictText(int controllerRow) const;
    // Whether the last setModelName answers for this controller row: true when the answer's
    // row is not known (a stand-in controller) or is this one.
    Q_INVOKABLE bool answerConcerns(int controllerRow) const;
    // Writes the shown rows, in their order, as CSV; {ok, message}. Nothing is written half:
    // the file is replaced only when every byte was written.
    Q_INVOKABLE QVariantMap exportCsv(const QUrl &file);
    // Asks for the file with a save dialog, then writes it; {ok, message}, or {cancelled} when
    // the user closed the dialog.
    Q_INVOKABLE QVariantMap exportWithDialog();
    QVariantMap exportTo(const QString &path);

    // The rows as shown, with the controller's values.
    QList<DeviceRecord> shownRecords() const;
    // Whether every listed device is asked for its model (on by default).
    void setAskingForModels(bool asking) { askingForModels = asking; }
    // The local address conflicts are judged against (the controller's bound address by default).
    void setLocalAddress(const QHostAddress &address);

signals:
    void filterTextChanged();
    void sortChanged();
    void countsChanged();
    void searchChanged();
    // A model or model-name answer of this controller row has been stored.
    void modelKnown(int controllerRow);

private slots:
    void addDevice(QString name, QString mac, QString isdhcp, QString ip, QString mask, QString gateway,
                   QString primdns, QString secdns, QString vid, QString pid, QString modelname);
    void countAnnounced(int count);
    void firstBurstRead(int index);

private:
    void storeModel(int row);
    void queueQuery(int row);
    void sendNextQuery();
    void refreshLocalAddress();

    QPointer<QObject> source;
    ORVO *orvo = nullptr;  // the real controller, when it is one
    DeviceListModel list;
    DeviceSortFilterModel view;
    Qt::SortOrder order = Qt::AscendingOrder;
    bool ended = false;
    int answeredRow = -1;
    bool localAddressFixed = false;
    QSet<QString> seenMacs;  // every device that answered since the list was emptied

    // Model queries: one row at a time, the model query and then the model-name query,
    // each followed by the controller's pause for it, never holding the thread.
    QTimer queryTimer;
    QList<int> queryQueue;
    int queryRow = -1;  // the row whose model-name query is next; -1 between rows
    bool queriesOpen = false;  // after the first burst: the page asks row 0 itself first
    bool askingForModels = true;
};
