#include "devicelist.h"

#include "devicecommands.h"
#include "devicecsv.h"
#include "logging.h"
#include "orvo.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QSaveFile>
#include <QSettings>

namespace {
// Between the model-name queries of one batch and the model queries of the next.
constexpr int QueryGapMs = 50;
// How long the list leaves the first row of a search to the page, which asks it at the
// controller's first-burst signal, before it asks the others: the page's queries go first,
// and a search whose answers never leave the socket empty (no such signal) waits no longer.
constexpr int FirstBurstWaitMs = 300;
// Rows asked side by side in one batch: with a search's burst of a hundred discovery answers
// beside it, a batch's answers stay well inside the socket's usual receive buffer (about 250
// small datagrams).
constexpr int QueryBatchSize = 50;
// Model and model-name query for one row at most this often per list round. Each try waits
// twice as long for its answers as the one before, so a device busy for a moment is not
// asked faster: the last try goes about 9 s after the first (0.6 + 1.2 + 2.4 + 4.8 s).
constexpr int ModelQueryTries = 5;
// The automatic search's interval in the native settings store, in seconds.
const QString AutoSearchKey = QStringLiteral("list/autoSearchInterval");
const QList<int> AutoSearchIntervals{0, 10, 30, 60};
} // namespace

DeviceList::SearchTiming DeviceList::SearchTiming::scaled(double factor) const
{
    SearchTiming scaledTiming = *this;
    scaledTiming.searchMs = qMax(1, int(searchMs * factor));
    scaledTiming.spacingMs = qMax(1, int(spacingMs * factor));
    scaledTiming.secondMs = qMax(1, int(secondMs * factor));
    scaledTiming.answerWaitMs = qMax(1, int(answerWaitMs * factor));
    return scaledTiming;
}

DeviceList::DeviceList(QObject *controller, QObject *parent)
    : QObject(parent)
    , source(controller)
    , orvo(qobject_cast<ORVO *>(controller))
{
    view.setSourceModel(&list);
    // Addresses in order until a header is chosen: the order a rack is numbered in, and the
    // order a batch plans in (ties by MAC address).
    view.sortByColumn(DeviceSortFilterModel::IpColumn, order);
    connect(&view, &DeviceSortFilterModel::countChanged, this, &DeviceList::countsChanged);

    // By signature, so that any object with the controller's signals feeds the list; an object
    // without them feeds nothing (and gets no connection warning).
    auto follow = [this, controller](const char *signal, const char *slot) {
        if (controller
            && controller->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signal + 1)) >= 0)
            connect(controller, signal, this, slot);
    };
    follow(SIGNAL(setModelList(QString, QString, QString, QString, QString, QString, QString, QString, QString,
                               QString, QString)),
           SLOT(addDevice(QString, QString, QString, QString, QString, QString, QString, QString, QString,
                          QString, QString)));
    follow(SIGNAL(scanOrvoNumberSignal(int)), SLOT(countAnnounced(int)));
    follow(SIGNAL(fakeListClick(int)), SLOT(firstBurstRead(int)));
    if (orvo) {
        connect(orvo->events(), &ControllerEvents::modelStored, this, &DeviceList::storeModel);
        connect(orvo->events(), &ControllerEvents::modelKnown, this, &DeviceList::storeModelOf);
        connect(orvo->events(), &ControllerEvents::discoveryReplySeen, this, &DeviceList::replySeen);
    }
    queryTimer.setSingleShot(true);
    queryClock.start();
    connect(&queryTimer, &QTimer::timeout, this, &DeviceList::sendNextQuery);

    requestTimer.setSingleShot(true);
    connect(&requestTimer, &QTimer::timeout, this, &DeviceList::sendRequest);
    searchTimer.setSingleShot(true);
    connect(&searchTimer, &QTimer::timeout, this, &DeviceList::searchTimeUp);
    autoTimer.setSingleShot(true);
    connect(&autoTimer, &QTimer::timeout, this, &DeviceList::autoSearch);
    const int stored = QSettings().value(AutoSearchKey, 0).toInt();
    if (AutoSearchIntervals.contains(stored) && stored > 0) {
        autoInterval = stored;
        autoTimer.start(autoInterval * timing.secondMs);
    }
}

DeviceList::~DeviceList() = default;

void DeviceList::setFilterText(const QString &text)
{
    if (text.trimmed() == view.filterText())
        return;
    view.setFilterText(text);
    pruneMarks();
    emit filterTextChanged();
    emit countsChanged();
}

QString DeviceList::countText() const
{
    return tr("%1 of %2").arg(shown()).arg(total());
}

QString DeviceList::searchOutcome() const
{
    if (!ended)
        return QString();
    QStringList lines;
    const int answered = list.presentCount();
    if (answered == 0) {
        lines << tr("No devices found")
              << tr("Is the right network card chosen? See Settings > Network > Network Card.");
    } else {
        lines << (answered == 1 ? tr("1 device answered") : tr("%1 devices answered").arg(answered));
        // With the real controller the device table keeps the count of those it had no room for.
        const int refused = orvo ? orvo->table().notHeld() : seenMacs.size() - answered;
        const int bound = orvo ? DeviceTable::MaxEntries : ORVO::MaxDevices;
        if (answered >= bound && refused > 0)
            lines << tr("%1 more answered; the list holds at most %2 devices.").arg(refused).arg(bound);
    }
    const int silent = silentCount();
    if (silent == 1)
        lines << tr("1 device listed before did not answer.");
    else if (silent > 1)
        lines << tr("%1 devices listed before did not answer.").arg(silent);
    return lines.join(QLatin1Char('\n'));
}

QString DeviceList::networkCard() const
{
    if (!orvo)
        return QString();
    const QHostAddress bound = orvo->boundAddress();
    if (bound.isNull())
        return tr("Network card: none");
    QString name;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &card : interfaces) {
        for (const QNetworkAddressEntry &entry : card.addressEntries()) {
            if (entry.ip().isEqual(bound, QHostAddress::ConvertV4MappedToIPv4))
                name = card.humanReadableName();
        }
    }
    const QString address = QHostAddress(bound.toIPv4Address()).toString();
    return name.isEmpty() ? tr("Network card: %1").arg(address) : tr("Network card: %1 (%2)").arg(name, address);
}

void DeviceList::sortBy(int column)
{
    const auto chosen = static_cast<DeviceSortFilterModel::Column>(column);
    if (chosen < DeviceSortFilterModel::NoColumn || chosen > DeviceSortFilterModel::ModelColumn)
        return;
    if (chosen == view.sortedColumn() && chosen != DeviceSortFilterModel::NoColumn)
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    else
        order = Qt::AscendingOrder;
    view.sortByColumn(chosen, order);
    emit sortChanged();
    // The selection is listed in the order shown.
    if (!marked.isEmpty())
        emit selectionChanged();
}

void DeviceList::clear()
{
    list.clear();
    seenMacs.clear();
    answeredRow = -1;
    stopQueries();
    firstRowAsked = false;
    ended = false;
    selected.clear();
    marked.clear();
    anchor.clear();
    emit searchChanged();
    emit countsChanged();
    emit selectionChanged();
}

void DeviceList::stopQueries()
{
    queryTimer.stop();
    queryQueue.clear();
    nameMacs.clear();
    askedAt.clear();
    queryTries.clear();
    refreshAsked.clear();
}

void DeviceList::startRound()
{
    list.forgetControllerRows();
    seenMacs.clear();
    answeredRow = -1;
    // Queued rows were rows of the old table.
    stopQueries();
    firstRowAsked = false;
    ended = false;
    emit searchChanged();
    emit countsChanged();
    emit selectionChanged();
}

bool DeviceList::search()
{
    if (runInProgress) {
        // Emptying the table now would take the device away from the run's next command.
        qCInfo(lcDiscovery) << "Search refused: a configuration run is in progress";
        return false;
    }
    autoTimer.stop();
    const bool hasScanSlot = source && source->metaObject()->indexOfMethod("scanSlot(QString)") >= 0;
    if (hasScanSlot)
        QMetaObject::invokeMethod(source, "scanSlot", Qt::DirectConnection, Q_ARG(QString, QStringLiteral("clear")));
    startRound();  // also when the controller announced no count for the clear
    requestsLeft = qMax(1, timing.requests);
    endDeferred = false;
    const bool wasSearching = searching;
    searching = true;
    searchClock.start();
    searchTimer.start(timing.searchMs);
    if (!wasSearching)
        emit searchingChanged();
    sendRequest();
    return true;
}

void DeviceList::sendRequest()
{
    if (requestsLeft <= 0 || !source)
        return;
    --requestsLeft;
    ++sentRequests;
    if (orvo)
        orvo->sendDiscoveryRequest();
    else if (source->metaObject()->indexOfMethod("scanSlot(QString)") >= 0)
        QMetaObject::invokeMethod(source, "scanSlot", Qt::DirectConnection, Q_ARG(QString, QStringLiteral("scan")));
    if (requestsLeft > 0) {
        // Spaced from the start of the search, so that late timers do not add up.
        const qint64 due = qint64(timing.requests - requestsLeft) * timing.spacingMs;
        requestTimer.start(int(qBound<qint64>(0, due - searchClock.elapsed(), timing.spacingMs)));
    } else if (endDeferred) {
        // A busy machine sent the last request late: its answers still get their time.
        endDeferred = false;
        searchTimer.start(qMax(timing.spacingMs, timing.searchMs - (timing.requests - 1) * timing.spacingMs));
    }
}

void DeviceList::searchTimeUp()
{
    if (requestsLeft > 0) {
        endDeferred = true;
        return;
    }
    endSearch();
}

void DeviceList::endSearch()
{
    refreshLocalAddress();
    requestTimer.stop();
    searchTimer.stop();
    requestsLeft = 0;
    endDeferred = false;
    list.markSilent();
    // A device that did not answer cannot be part of a batch.
    pruneMarks();
    // The controller's first-burst signal does not come when the answers to a later request
    // overlap the first ones (it skips every repeated answer): the page has not asked the
    // first row then, so the list does.
    if (orvo && askingForModels && !everyRow && !firstRowAsked && orvo->listedDeviceCount() > 0) {
        firstRowAsked = true;
        queueQuery(orvo->deviceAt(0).mac);
    }
    ended = true;
    if (searching) {
        searching = false;
        emit searchingChanged();
    }
    emit searchChanged();
    emit countsChanged();
    if (autoInterval > 0)
        autoTimer.start(autoInterval * timing.secondMs);
}

void DeviceList::autoSearch()
{
    if (autoHeld || runInProgress || searching) {
        autoTimer.start(autoInterval * timing.secondMs);  // the next chance
        return;
    }
    qCDebug(lcDiscovery) << "Automatic search";
    search();
}

void DeviceList::setAutoSearchInterval(int seconds)
{
    if (!AutoSearchIntervals.contains(seconds)) {
        qCWarning(lcDiscovery) << "Automatic search interval not offered:" << seconds;
        return;
    }
    QSettings().setValue(AutoSearchKey, seconds);
    if (seconds == autoInterval)
        return;
    autoInterval = seconds;
    autoTimer.stop();
    if (autoInterval > 0 && !searching)
        autoTimer.start(autoInterval * timing.secondMs);
    emit autoSearchIntervalChanged();
}

QVariantList DeviceList::autoSearchIntervals()
{
    QVariantList intervals;
    for (int seconds : AutoSearchIntervals)
        intervals << seconds;
    return intervals;
}

void DeviceList::setAutoSearchHeld(bool held)
{
    if (held == autoHeld)
        return;
    autoHeld = held;
    emit autoSearchHeldChanged();
}

void DeviceList::setRunInProgress(bool inProgress)
{
    if (inProgress == runInProgress)
        return;
    runInProgress = inProgress;
    // A search's remaining requests would answer for the device the run watches after its
    // reboot: the search sends no more and ends at its time.
    if (inProgress && requestsLeft > 0) {
        requestsLeft = 0;
        requestTimer.stop();
    }
    emit searchingChanged();
}

void DeviceList::setSearchTiming(const SearchTiming &newTiming)
{
    timing = newTiming;
    if (autoTimer.isActive())
        autoTimer.start(autoInterval * timing.secondMs);
}

void DeviceList::setSelectedMac(const QString &mac)
{
    const DeviceListModel::Entry *entry = mac.isEmpty() ? nullptr : list.entryOfMac(mac);
    QSet<QString> single;
    // A silent device can be looked at, but not be part of a selection for a batch.
    if (entry && entry->present)
        single.insert(mac);
    anchor = mac;
    if (mac == selected && single == marked)
        return;
    selected = mac;
    marked = single;
    list.setSelection(marked);
    emit selectionChanged();
}

void DeviceList::setMarked(const QSet<QString> &macs)
{
    const QString single = macs.size() == 1 ? *macs.constBegin() : QString();
    if (macs == marked && single == selected)
        return;
    marked = macs;
    selected = single;
    list.setSelection(marked);
    emit selectionChanged();
}

QStringList DeviceList::selectedMacs() const
{
    QStringList macs;
    if (marked.isEmpty())
        return macs;
    for (int row = 0; row < view.rowCount(); ++row) {
        const DeviceListModel::Entry *entry = shownEntry(row);
        if (entry && entry->present && marked.contains(entry->record.mac))
            macs << entry->record.mac;
    }
    return macs;
}

QString DeviceList::selectionText() const
{
    const int count = selectionCount();
    return count > 0 ? tr("%1 selected").arg(count) : QString();
}

QString DeviceList::rebootQuestion(int controllerRow) const
{
    const DeviceListModel::Entry *entry = list.entryOfControllerRow(controllerRow);
    return entry ? rebootQuestionOf(entry->record.mac) : QString();
}

QString DeviceList::rebootQuestionOf(const QString &mac) const
{
    const DeviceListModel::Entry *entry = mac.isEmpty() ? nullptr : list.entryOfMac(mac);
    if (!entry)
        return QString();
    return tr("Reboot %1 (%2)?\nIt does not answer until it has restarted.").arg(entry->record.hostName, entry->record.mac);
}

void DeviceList::askModelOf(const QString &mac)
{
    if (!orvo) {
        // An object with the controller's interface: its own queries, by the entry's row.
        const DeviceListModel::Entry *entry = mac.isEmpty() ? nullptr : list.entryOfMac(mac);
        if (source && entry && entry->controllerRow >= 0) {
            QMetaObject::invokeMethod(source, "getModel", Q_ARG(int, entry->controllerRow));
            QMetaObject::invokeMethod(source, "getModelName", Q_ARG(int, entry->controllerRow));
        }
        return;
    }
    if (!askingForModels || !DeviceCommands::holds(*orvo, mac))
        return;
    queryTries.remove(mac);
    queryQueue.removeAll(mac);
    queryQueue.prepend(mac);
    // Its model may be known already: asked again, the first batch takes it whatever it holds.
    refreshAsked.insert(mac);
    if (nameMacs.isEmpty())
        queryTimer.start(0);
}

QString DeviceList::clearQuestion() const
{
    const int count = total();
    if (count == 0)
        return QString();
    return count == 1 ? tr("Clear the list? It holds 1 device; a search lists it again.")
                      : tr("Clear the list? It holds %1 devices; a search lists them again.").arg(count);
}

int DeviceList::shownRowOfMac(const QString &mac) const
{
    if (mac.isEmpty())
        return -1;
    for (int row = 0; row < view.rowCount(); ++row) {
        const DeviceListModel::Entry *entry = shownEntry(row);
        if (entry && entry->record.mac == mac)
            return row;
    }
    return -1;
}

void DeviceList::selectWith(int row, int modifiers)
{
    const DeviceListModel::Entry *entry = shownEntry(row);
    if (!entry)
        return;
    const bool control = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    if (shift) {
        if (shownRowOfMac(anchor) < 0)
            anchor = entry->record.mac;
        markRange(shownRowOfMac(anchor), row, control);
        return;
    }
    if (!control) {
        select(row);
        return;
    }
    anchor = entry->record.mac;
    if (!entry->present)
        return;
    QSet<QString> macs = marked;
    if (!macs.remove(entry->record.mac))
        macs.insert(entry->record.mac);
    setMarked(macs);
}

void DeviceList::extendSelection(int fromRow, int toRow)
{
    const DeviceListModel::Entry *from = shownEntry(fromRow);
    if (!from || !shownEntry(toRow))
        return;
    if (shownRowOfMac(anchor) < 0)
        anchor = from->record.mac;
    markRange(shownRowOfMac(anchor), toRow, false);
}

void DeviceList::placeAnchor(int row)
{
    if (const DeviceListModel::Entry *entry = shownEntry(row))
        anchor = entry->record.mac;
}

void DeviceList::markRange(int fromRow, int toRow, bool adding)
{
    QSet<QString> macs = adding ? marked : QSet<QString>();
    for (int row = qMin(fromRow, toRow); row <= qMax(fromRow, toRow); ++row) {
        const DeviceListModel::Entry *entry = shownEntry(row);
        if (entry && entry->present)
            macs.insert(entry->record.mac);
    }
    setMarked(macs);
}

void DeviceList::selectAllShown()
{
    QSet<QString> macs;
    for (int row = 0; row < view.rowCount(); ++row) {
        const DeviceListModel::Entry *entry = shownEntry(row);
        if (entry && entry->present)
            macs.insert(entry->record.mac);
    }
    setMarked(macs);
}

void DeviceList::clearSelection()
{
    anchor.clear();
    setMarked({});
}

bool DeviceList::isSelected(int row) const
{
    const DeviceListModel::Entry *entry = shownEntry(row);
    return entry && entry->selected;
}

void DeviceList::pruneMarks()
{
    if (marked.isEmpty())
        return;
    QSet<QString> kept;
    for (int row = 0; row < view.rowCount(); ++row) {
        const DeviceListModel::Entry *entry = shownEntry(row);
        if (entry && entry->present && marked.contains(entry->record.mac))
            kept.insert(entry->record.mac);
    }
    // The device whose details are open stays the single selection: commands still find it
    // by selectedRow when it answers again.
    if (kept.size() != marked.size()) {
        marked = kept;
        list.setSelection(marked);
        emit selectionChanged();
    }
}

int DeviceList::selectedRow() const
{
    const DeviceListModel::Entry *entry = selected.isEmpty() ? nullptr : list.entryOfMac(selected);
    if (!entry || entry->controllerRow < 0)
        return -1;
    // The controller's own table has the last word.
    if (orvo && orvo->rowOfMac(selected) != entry->controllerRow)
        return -1;
    return entry->controllerRow;
}

void DeviceList::select(int row)
{
    const DeviceListModel::Entry *entry = shownEntry(row);
    setSelectedMac(entry ? entry->record.mac : QString());
}

const DeviceListModel::Entry *DeviceList::shownEntry(int row) const
{
    if (row < 0 || row >= view.rowCount())
        return nullptr;
    const QModelIndex source = view.mapToSource(view.index(row, 0));
    if (!source.isValid() || source.row() >= list.rowCount())
        return nullptr;
    return &list.entryAt(source.row());
}

QString DeviceList::lastSeenText(int row) const
{
    const DeviceListModel::Entry *entry = shownEntry(row);
    if (!entry || entry->present)
        return QString();
    const QDateTime seen = entry->lastSeen;
    const QString when = seen.date() == QDate::currentDate() ? seen.toString(QStringLiteral("HH:mm:ss"))
                                                              : seen.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return tr("last seen %1").arg(when);
}

QString DeviceList::copyText(int row, int column)
{
    const DeviceListModel::Entry *entry = shownEntry(row);
    if (!entry)
        return QString();
    const DeviceRecord &record = entry->record;
    QString text;
    switch (column) {
    case DeviceSortFilterModel::NameColumn:
        text = record.hostName;
        break;
    case DeviceSortFilterModel::IpColumn:
        text = record.ip;
        break;
    case DeviceSortFilterModel::MacColumn:
        text = record.mac;
        break;
    case DeviceSortFilterModel::ModeColumn:
        text = record.isDhcp ? QStringLiteral("DHCP") : QStringLiteral("STATIC");
        break;
    case DeviceSortFilterModel::ModelColumn:
        text = record.modelName;
        break;
    default:
        return QString();
    }
    if (QClipboard *clipboard = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr)
        clipboard->setText(text);
    return text;
}

QUrl DeviceList::webPage(int row) const
{
    const DeviceListModel::Entry *entry = shownEntry(row);
    if (!entry || !entry->present)
        return QUrl();
    bool ok = false;
    const quint32 address = QHostAddress(entry->record.ip).toIPv4Address(&ok);
    if (!ok || address == 0)
        return QUrl();
    return QUrl(QStringLiteral("http://%1/").arg(QHostAddress(address).toString()));
}

QString DeviceList::conflictText(int controllerRow) const
{
    const DeviceListModel::Entry *entry = list.entryOfControllerRow(controllerRow);
    if (!entry)
        return QString();
    QStringList lines;
    if (entry->sharedAddress) {
        QStringList others;
        for (int row = 0; row < list.rowCount(); ++row) {
            const DeviceListModel::Entry &other = list.entryAt(row);
            if (other.controllerRow != controllerRow && other.record.ip == entry->record.ip)
                others << QStringLiteral("%1 (%2)").arg(other.record.hostName, other.record.mac);
        }
        lines << tr("%1 is also used by %2").arg(entry->record.ip, others.join(QStringLiteral(", ")));
    }
    if (entry->ownAddress)
        lines << tr("%1 is this computer's own address").arg(entry->record.ip);
    return lines.join(QLatin1Char('\n'));
}

bool DeviceList::answerConcerns(int controllerRow) const
{
    if (controllerRow < 0)
        return false;  // a device without a controller row: no row's answer is its
    return answeredRow < 0 || answeredRow == controllerRow;
}

QVariantMap DeviceList::exportCsv(const QUrl &file)
{
    return exportTo(file.isLocalFile() ? file.toLocalFile() : file.toString());
}

QVariantMap DeviceList::exportWithDialog()
{
    QFileDialog dialog(nullptr, tr("Export list"), QDir(DeviceCsv::exportFolder()).filePath(QStringLiteral("orvo-devices.csv")),
                       tr("CSV files (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setObjectName(QStringLiteral("exportDialog"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {{QStringLiteral("ok"), false}, {QStringLiteral("cancelled"), true}};
    QString path = dialog.selectedFiles().constFirst();
    // The dialog adds the suffix only in some of its ways of choosing; a name without one gets it here.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    return exportTo(path);
}

QVariantMap DeviceList::exportTo(const QString &path)
{
    const QList<DeviceRecord> records = shownRecords();
    QSaveFile file(path);
    QString error;
    if (path.isEmpty())
        error = tr("No file name given");
    else if (!file.open(QIODevice::WriteOnly))
        error = file.errorString();
    else if (file.write(DeviceCsv::table(records, DeviceCsv::Cells::ForSpreadsheets)) < 0 || !file.commit())
        error = file.errorString();
    const QString shownPath = QDir::toNativeSeparators(path);
    if (!error.isEmpty()) {
        file.cancelWriting();
        qCWarning(lcDiscovery).noquote() << "Export failed:" << shownPath << error;
        return {{QStringLiteral("ok"), false},
                {QStringLiteral("message"), tr("The list was not written to %1: %2").arg(shownPath, error)}};
    }
    return {{QStringLiteral("ok"), true},
            {QStringLiteral("message"), tr("%1 devices written to %2").arg(records.size()).arg(shownPath)}};
}

QList<DeviceRecord> DeviceList::shownRecords() const
{
    // Silent devices too, with what they said last: the file holds what the list shows.
    QList<DeviceRecord> records;
    for (int row = 0; row < view.rowCount(); ++row) {
        if (const DeviceListModel::Entry *entry = shownEntry(row))
            records << entry->record;
    }
    return records;
}

void DeviceList::setLocalAddress(const QHostAddress &address)
{
    localAddressFixed = true;
    list.setLocalAddress(address);
}

void DeviceList::addDevice(QString name, QString mac, QString isdhcp, QString ip, QString mask, QString gateway,
                           QString primdns, QString secdns, QString vid, QString pid, QString modelname)
{
    DeviceRecord record;
    record.isDhcp = isdhcp == QLatin1String("DHCP");
    record.hostName = name;
    record.mac = mac;
    record.ip = ip;
    record.netmask = mask;
    record.gateway = gateway;
    record.primaryDns = primdns;
    record.secondaryDns = secdns;
    record.vid = vid;
    record.pid = pid;
    record.modelName = modelname;

    // The controller announces a device before it counts it: its row is the current count.
    int row = list.rowCount();
    if (orvo) {
        row = orvo->listedDeviceCount();
        if (orvo->deviceAt(row).mac != mac)
            row = orvo->rowOfMac(mac);
        if (row < 0) {
            qCWarning(lcDiscovery).noquote() << "Device list: no controller row for" << mac;
            return;
        }
        refreshLocalAddress();
    }
    seenMacs.insert(mac);
    list.place(row, record, QDateTime::currentDateTime());
    if (mac == selected)
        emit selectionChanged();
    emit countsChanged();
    // The answer at the end of a search, and the network card, follow every new device.
    emit searchChanged();
    // Asked as it is listed; the page asks the first row itself when the first burst is read.
    if (orvo && askingForModels && (everyRow || row != 0))
        queueQuery(mac);
}

void DeviceList::replySeen(const Datagram::DeviceInfo &device, const QHostAddress &source, quint16 sourcePort)
{
    seenMacs.insert(device.mac);
    // A listed device that announces other values (it restarted with a save, a restore or a
    // batch, or moved to a new address) is shown as it is now, without a search: the list,
    // its exports and the details' baseline never keep what it no longer holds. Only a reply
    // from the devices' own port counts: one from elsewhere that names a listed MAC is a
    // forgery (a flood), and never changes a row.
    const int row = sourcePort == Datagram::DevicePort ? orvo->rowOfMac(device.mac) : -1;
    if (row < 0) {
        if (sourcePort == Datagram::DevicePort && orvo->listedDeviceCount() >= ORVO::MaxDevices)
            listBeyondRows(device);
        return;
    }
    DeviceRecord announced;
    announced.takeAnnounced(device);
    const bool same = orvo->deviceAt(row).announcesAlike(announced)
        && orvo->replyAddressAt(row).isEqual(source, QHostAddress::ConvertV4MappedToIPv4);
    if (same || !orvo->relistDevice(device, source))
        return;
    list.place(row, orvo->deviceAt(row), QDateTime::currentDateTime());
    emit deviceRelisted(row);
    if (device.mac == selected)
        emit selectionChanged();
    emit countsChanged();
}

void DeviceList::listBeyondRows(const Datagram::DeviceInfo &device)
{
    // The controller's rows are full: the device table holds the others, and the list shows
    // them as it shows the first hundred, without a controller row.
    const DeviceTable::Entry *held = orvo->table().find(device.mac);
    if (!held)
        return;
    const DeviceListModel::Entry *entry = list.entryOfMac(device.mac);
    const DeviceRecord record = held->record();
    if (entry && entry->answered && entry->controllerRow < 0 && entry->record.announcesAlike(record))
        return;  // a repeated answer: nothing new
    const bool isNew = !entry || !entry->answered;
    list.place(-1, record, QDateTime::currentDateTime());
    if (device.mac == selected)
        emit selectionChanged();
    emit countsChanged();
    emit searchChanged();
    if (isNew && askingForModels)
        queueQuery(device.mac);
}

void DeviceList::countAnnounced(int count)
{
    // The controller emptied its table: its rows are handed out again, the list keeps its devices.
    if (count == 0)
        startRound();
}

void DeviceList::firstBurstRead(int index)
{
    // The page asks for the clicked row itself now; every other row was queued as it was
    // listed, and goes right after.
    Q_UNUSED(index)
    firstRowAsked = true;
    if (queryTimer.isActive() && nameMacs.isEmpty() && !queryQueue.isEmpty())
        queryTimer.start(QueryGapMs);
}

void DeviceList::storeModel(int row)
{
    const DeviceRecord record = orvo->deviceAt(row);
    list.setModel(row, record.vid, record.pid, record.modelName);
    answeredRow = row;
    emit modelKnown(row);
    emit modelOfMacKnown(record.mac);
}

void DeviceList::storeModelOf(const QString &mac)
{
    if (orvo->rowOfMac(mac) >= 0)
        return;  // a row's answer: storeModel has it
    if (const DeviceTable::Entry *entry = orvo->table().find(mac)) {
        list.setModelOfMac(mac, entry->vid, entry->pid, entry->modelName);
        emit modelOfMacKnown(mac);
    }
}

void DeviceList::queueQuery(const QString &mac)
{
    if (!queryQueue.contains(mac))
        queryQueue.append(mac);
    // A moment later: the devices of one burst of answers go out in one batch.
    if (!queryTimer.isActive() && nameMacs.isEmpty())
        queryTimer.start(everyRow || firstRowAsked ? QueryGapMs : FirstBurstWaitMs);
}

bool DeviceList::sharesReplyAddress(const QString &mac) const
{
    const QHostAddress address = DeviceCommands::replyAddressOf(*orvo, mac);
    if (!orvo->table().othersAt(address, mac).isEmpty())
        return true;
    for (int other = 0; other < orvo->listedDeviceCount(); ++other) {
        if (orvo->deviceAt(other).mac != mac
            && orvo->replyAddressAt(other).isEqual(address, QHostAddress::ConvertV4MappedToIPv4))
            return true;
    }
    return false;
}

void DeviceList::sendNextQuery()
{
    if (!orvo)
        return;
    DeviceCommands commands(*orvo);
    if (!nameMacs.isEmpty()) {
        for (const QString &mac : qAsConst(nameMacs)) {
            commands.sendModelNameQuery(mac);
            askedAt.insert(mac, queryClock.elapsed());
        }
        nameMacs.clear();
        queryTimer.start(qMax(QueryGapMs, ORVO::pauseAfter(Datagram::Command::GetModelName)));
        return;
    }
    // A device whose answers did not come within the answer time is asked again, while it has tries left.
    qint64 nextCheck = -1;
    for (auto it = askedAt.begin(); it != askedAt.end();) {
        const qint64 due = it.value() + (qint64(timing.answerWaitMs) << qBound(0, queryTries.value(it.key()) - 1, 8));
        const DeviceListModel::Entry *entry = list.entryOfMac(it.key());
        if (!entry || !entry->record.modelName.isEmpty()) {
            it = askedAt.erase(it);
        } else if (due <= queryClock.elapsed()) {
            if (queryTries.value(it.key()) < ModelQueryTries && !queryQueue.contains(it.key()))
                queryQueue.append(it.key());
            it = askedAt.erase(it);
        } else {
            nextCheck = nextCheck < 0 ? due : qMin(nextCheck, due);
            ++it;
        }
    }

    // Devices with an address of their own are asked side by side, a batch at a time so that
    // no socket buffer overflows: each answer comes from its device's address and is stored
    // for that device. Devices that share an address are asked one at a time, so that their
    // answers cannot be taken for each other.
    QStringList batch;
    QString sharedMac;
    QStringList later;
    for (const QString &mac : qAsConst(queryQueue)) {
        const DeviceListModel::Entry *entry = list.entryOfMac(mac);
        const bool known = !entry || !entry->record.modelName.isEmpty();
        if (!entry || !entry->answered || (known && !refreshAsked.remove(mac)) || !DeviceCommands::holds(*orvo, mac))
            continue;  // gone, or already known (and not asked for again)
        const bool shared = sharesReplyAddress(mac);
        if (!shared && batch.size() < QueryBatchSize)
            batch.append(mac);
        else if (shared && sharedMac.isEmpty())
            sharedMac = mac;
        else
            later.append(mac);
    }
    if (batch.isEmpty() && !sharedMac.isEmpty())
        batch.append(sharedMac);
    else if (!sharedMac.isEmpty())
        later.prepend(sharedMac);
    queryQueue = later;

    for (const QString &mac : qAsConst(batch)) {
        queryTries[mac] += 1;
        ++queriesSent;
        if (commands.sendModelQuery(mac))
            nameMacs.append(mac);
    }
    if (!nameMacs.isEmpty())
        queryTimer.start(ORVO::pauseAfter(Datagram::Command::GetModel));
    else if (!queryQueue.isEmpty())
        queryTimer.start(QueryGapMs);
    else if (nextCheck >= 0)
        queryTimer.start(int(qMax<qint64>(QueryGapMs, nextCheck - queryClock.elapsed())));
}

void DeviceList::refreshLocalAddress()
{
    if (orvo && !localAddressFixed)
        list.setLocalAddress(orvo->boundAddress());
}
