#pragma once
// The device list beside the controller, published to QML as `deviceList`: it follows the
// controller's announcements (setModelList, the count, and with the real controller its
// events object), asks every listed device for its model at the controller's pace, and
// decides what the page shows about the list: the sorted and filtered rows with their
// controller rows, "n of m", address conflicts, the answer at the end of a search, the
// network card in use, and the CSV export.
//
// It also runs the searches: each one empties the controller's table and sends the discovery
// request several times within the search time (see SearchTiming); devices listed before
// that do not answer stay listed as silent, without a controller row, until the list is
// cleared; the models they told are kept by MAC. An automatic search can repeat on an
// interval, never while a configuration run is in progress.
//
// It listens to any object with the controller's signals, so the QML tests' stand-in
// controller feeds it as the real one does; queries, model answers and the local address
// need the real controller.

#include "datagram.h"
#include "devicelistmodel.h"
#include "devicesortfiltermodel.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QVariantList>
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
    // Devices that answered the running or last search, those beyond the controller's rows too.
    Q_PROPERTY(int answered READ answeredCount NOTIFY countsChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY countsChanged)
    Q_PROPERTY(bool searchEnded READ searchEnded NOTIFY searchChanged)
    Q_PROPERTY(QString searchOutcome READ searchOutcome NOTIFY searchChanged)
    Q_PROPERTY(QString networkCard READ networkCard NOTIFY searchChanged)
    Q_PROPERTY(int lastAnsweredRow READ lastAnsweredRow NOTIFY modelKnown)
    // True from search() until the search time is over: the busy indicator's state.
    Q_PROPERTY(bool searching READ isSearching NOTIFY searchingChanged)
    // False while a configuration run is in progress: search() is refused then.
    Q_PROPERTY(bool canSearch READ canSearch NOTIFY searchingChanged)
    // Seconds between automatic searches: 0 (off), 10, 30 or 60; kept in the settings.
    Q_PROPERTY(int autoSearchInterval READ autoSearchInterval WRITE setAutoSearchInterval NOTIFY autoSearchIntervalChanged)
    Q_PROPERTY(QVariantList autoSearchIntervals READ autoSearchIntervals CONSTANT)
    // Set by the page while the user is busy with a device (the details open): automatic
    // searches wait, so the details are not refilled under the user's hands.
    Q_PROPERTY(bool autoSearchHeld READ autoSearchHeld WRITE setAutoSearchHeld NOTIFY autoSearchHeldChanged)
    // Listed devices that did not answer the last search.
    Q_PROPERTY(int silent READ silentCount NOTIFY countsChanged)
    // False (as the page has it): the first row of a search is left to the page, which asks
    // it on fakeListClick with the controller's blocking getModel/getModelName. True: the
    // list asks that row too, paced by timers, and only when its model is not known yet.
    Q_PROPERTY(bool asksEveryRow MEMBER everyRow NOTIFY asksEveryRowChanged)
    // The device the user selected, by MAC, and its controller row in the table as it is
    // now: -1 while it is silent or has not answered the running search yet. Commands take
    // selectedRow, which never names another device after a new search.
    Q_PROPERTY(QString selectedMac READ selectedMac WRITE setSelectedMac NOTIFY selectionChanged)
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY selectionChanged)
    // The selection for a batch: the selected devices that answered the last search, as
    // shown (sorted and filtered), and how many. A silent device is never part of it, and a
    // row the filter hides leaves it.
    Q_PROPERTY(QStringList selectedMacs READ selectedMacs NOTIFY selectionChanged)
    Q_PROPERTY(int selectionCount READ selectionCount NOTIFY selectionChanged)
    Q_PROPERTY(QString selectionText READ selectionText NOTIFY selectionChanged)

public:
    // How a search asks. Ten requests, 400 ms apart, from the start to 3.6 s: a device that
    // loses 30 % of what it receives and of what it sends answers one request with a chance
    // of 0.7 x 0.7 = 0.49, so it is missed by all ten with 0.51^10, about 1 in 800 searches
    // (three requests would miss it one search in 8). Spread over seconds, the requests
    // also outlast short bursts of loss (a switch queue full of a hundred answers, a device
    // busy for a moment); the last one leaves 1.4 s for its answers. A hundred devices
    // answering ten times make about 1000 datagrams of 47 bytes: nothing for a LAN.
    struct SearchTiming {
        int searchMs = 5000;
        int requests = 10;
        int spacingMs = 400;
        int secondMs = 1000;  // one second of the automatic interval
        // How long a device's model answers may take before it is asked again (then twice
        // as long before each further try).
        int answerWaitMs = 600;
        // Every time times factor, for tests.
        SearchTiming scaled(double factor) const;
    };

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
    int answeredCount() const { return list.answeredCount(); }
    QString countText() const;
    bool searchEnded() const { return ended; }
    QString searchOutcome() const;
    QString networkCard() const;
    int lastAnsweredRow() const { return answeredRow; }
    bool isSearching() const { return searching; }
    bool canSearch() const { return !runInProgress; }
    int autoSearchInterval() const { return autoInterval; }
    void setAutoSearchInterval(int seconds);
    static QVariantList autoSearchIntervals();
    bool autoSearchHeld() const { return autoHeld; }
    void setAutoSearchHeld(bool held);
    int silentCount() const { return total() - list.presentCount(); }
    QString selectedMac() const { return selected; }
    void setSelectedMac(const QString &mac);
    int selectedRow() const;
    QStringList selectedMacs() const;
    int selectionCount() const { return selectedMacs().size(); }
    // "3 selected"; empty while nothing is.
    QString selectionText() const;

    // A click on a column header: sorts by it, or turns the order round when it is sorted by it.
    Q_INVOKABLE void sortBy(int column);
    // Empties the list, silent devices and the selection too (the page empties the
    // controller's table first); the search that follows has not ended yet.
    Q_INVOKABLE void clear();
    // A search: empties the controller's table (the list keeps its devices), sends the
    // discovery request as SearchTiming says and ends by itself after the search time.
    // False, sending nothing, while a configuration run is in progress. A search already
    // running starts over.
    Q_INVOKABLE bool search();
    // The search time is up (or the page says so): devices that did not answer become
    // silent and the page tells how the search went.
    Q_INVOKABLE void endSearch();
    // Selects the device of a shown row (by its MAC) alone; a row outside the list selects none.
    Q_INVOKABLE void select(int row);
    // A click with modifiers (Qt::KeyboardModifiers): Ctrl toggles the row, Shift selects
    // the rows from the anchor (the last row clicked) to this one, Ctrl+Shift adds them;
    // none selects the row alone. Silent rows are passed over.
    Q_INVOKABLE void selectWith(int row, int modifiers);
    // Shift+arrow: the rows from the anchor to toRow; fromRow becomes the anchor when there
    // is none among the shown rows.
    Q_INVOKABLE void extendSelection(int fromRow, int toRow);
    // The keyboard moved to a row without Shift: the next Shift+arrow range starts there.
    Q_INVOKABLE void placeAnchor(int row);
    // Every shown row that answered the last search.
    Q_INVOKABLE void selectAllShown();
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE bool isSelected(int row) const;
    // "last seen 14:03:12" for a silent shown row (the date too when it was another day);
    // empty for a device that answered. Bind it with qmlTranslator.e_str.
    Q_INVOKABLE QString lastSeenText(int row) const;
    // Puts the text of a shown row's column (a DeviceSortFilterModel::Column) on the
    // clipboard and returns it; empty, copying nothing, outside the list.
    Q_INVOKABLE QString copyText(int row, int column);
    // The web page of a shown row's device (http://its address); empty for a silent device,
    // whose address may now be another's, and for a device without an address.
    Q_INVOKABLE QUrl webPage(int row) const;
    // The question before a reboot of the device of this controller row, naming it ("Reboot
    // CAM-1 (02:4E:56:06:00:01)?"); empty for a row the list does not hold.
    Q_INVOKABLE QString rebootQuestion(int controllerRow) const;
    // The same by MAC, for every device listed.
    Q_INVOKABLE QString rebootQuestionOf(const QString &mac) const;
    // Asks the device for its model and model name now, ahead of the others, without
    // holding the window: the answers come as modelOfMacKnown.
    Q_INVOKABLE void askModelOf(const QString &mac);
    // The question before the list is cleared, naming how many devices it holds; empty, and
    // nothing to ask, while it holds none. Bind both with qmlTranslator.e_str.
    Q_INVOKABLE QString clearQuestion() const;
    // Why the device of this controller row is marked; empty when it is not.
    Q_INVOKABLE QString conflictText(int controllerRow) const;
    // Whether the last setModelName answers for this controller row: true when the answer's
    // row is not known (a stand-in controller) or is this one; never for -1 (no row).
    Q_INVOKABLE bool answerConcerns(int controllerRow) const;
    // Writes the shown rows, in their order, as CSV for spreadsheets (DeviceCsv::Cells);
    // {ok, message}. Nothing is written half: the file is replaced only when every byte was
    // written.
    Q_INVOKABLE QVariantMap exportCsv(const QUrl &file);
    // Asks for the file with a save dialog, then writes it; {ok, message}, or {cancelled} when
    // the user closed the dialog.
    Q_INVOKABLE QVariantMap exportWithDialog();
    QVariantMap exportTo(const QString &path);

    // The rows as shown, with the values each device told last (silent ones too).
    QList<DeviceRecord> shownRecords() const;
    // Whether every listed device is asked for its model (on by default).
    void setAskingForModels(bool asking) { askingForModels = asking; }
    // The local address conflicts are judged against (the controller's bound address by default).
    void setLocalAddress(const QHostAddress &address);
    void setSearchTiming(const SearchTiming &timing);
    const SearchTiming &searchTiming() const { return timing; }
    // Whether a configuration run is in progress (the program wires it to its run): no
    // search, automatic or asked for, empties the controller's table under a run.
    void setRunInProgress(bool inProgress);
    // Discovery requests sent by the searches so far.
    int requestsSent() const { return sentRequests; }
    // Model questions (a model and a model-name query each) sent so far.
    int modelQueriesSent() const { return queriesSent; }

signals:
    void filterTextChanged();
    void sortChanged();
    void countsChanged();
    void searchChanged();
    // A model or model-name answer of this controller row has been stored.
    void modelKnown(int controllerRow);
    // A model or model-name answer of this device has been stored (any device listed).
    void modelOfMacKnown(const QString &mac);
    void searchingChanged();
    void autoSearchIntervalChanged();
    void autoSearchHeldChanged();
    void selectionChanged();
    void asksEveryRowChanged();
    // A listed device announced other values, which its controller row and its entry now
    // hold (its name, mode, addresses or reply address changed without a search).
    void deviceRelisted(int controllerRow);

private slots:
    void addDevice(QString name, QString mac, QString isdhcp, QString ip, QString mask, QString gateway,
                   QString primdns, QString secdns, QString vid, QString pid, QString modelname);
    void countAnnounced(int count);
    void firstBurstRead(int index);

private:
    void replySeen(const Datagram::DeviceInfo &device, const QHostAddress &source, quint16 sourcePort);
    void listBeyondRows(const Datagram::DeviceInfo &device);
    // The controller's table was emptied: a new round of answers begins.
    void startRound();
    void sendRequest();
    void searchTimeUp();
    void autoSearch();
    void storeModel(int row);
    // A model answer of a device beyond the controller's rows.
    void storeModelOf(const QString &mac);
    void queueQuery(const QString &mac);
    void sendNextQuery();
    void stopQueries();
    bool sharesReplyAddress(const QString &mac) const;
    void refreshLocalAddress();
    // The entry of a shown row; nothing outside the list.
    const DeviceListModel::Entry *shownEntry(int row) const;
    // The shown row of a MAC; -1 when it is not shown.
    int shownRowOfMac(const QString &mac) const;
    // Marks these MACs (the single selection follows: the one MAC, or none).
    void setMarked(const QSet<QString> &macs);
    void markRange(int fromRow, int toRow, bool adding);
    // Drops marks of devices no longer shown or silent.
    void pruneMarks();

    QPointer<QObject> source;
    ORVO *orvo = nullptr;  // the real controller, when it is one
    DeviceListModel list;
    DeviceSortFilterModel view;
    Qt::SortOrder order = Qt::AscendingOrder;
    bool ended = false;
    int answeredRow = -1;
    bool localAddressFixed = false;
    QSet<QString> seenMacs;  // every device that answered since the list was emptied

    // Model queries in batches: the model query to every row of a batch, the controller's
    // pause, then the model-name query to the same rows, never holding the thread.
    QTimer queryTimer;
    QStringList queryQueue;  // MACs, in the order they were listed
    QStringList nameMacs;    // the batch whose model-name queries are next
    QSet<QString> refreshAsked;  // asked for again by the page, even with their model known
    QHash<QString, qint64> askedAt;  // by MAC: when its model-name query went out
    QElapsedTimer queryClock;
    QHash<QString, int> queryTries;  // by MAC, since the table was last emptied
    bool firstRowAsked = false;  // the page asked controller row 0 at the first burst, or the list did
    bool askingForModels = true;

    SearchTiming timing;
    QTimer requestTimer;  // the next request of the running search
    QTimer searchTimer;   // the end of the running search
    QTimer autoTimer;     // the next automatic search
    QElapsedTimer searchClock;
    bool searching = false;
    bool endDeferred = false;  // the search time is up, but a request is still to go
    int requestsLeft = 0;
    int sentRequests = 0;
    int queriesSent = 0;
    int autoInterval = 0;
    bool autoHeld = false;
    bool runInProgress = false;
    QString selected;
    QSet<QString> marked;  // the selection, by MAC
    QString anchor;        // where a Shift-click's range starts
    bool everyRow = false;
};
