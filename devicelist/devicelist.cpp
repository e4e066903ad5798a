#include "devicelist.h"

#include "devicecsv.h"
#include "logging.h"
#include "orvo.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// Between the model-name query of one row and the model query of the next.
constexpr int QueryGapMs = 50;
}

DeviceList::DeviceList(QObject *controller, QObject *parent)
    : QObject(parent)
    , source(controller)
    , orvo(qobject_cast<ORVO *>(controller))
{
    view.setSourceModel(&list);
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
        connect(orvo->events(), &ControllerEvents::discoveryReplySeen, this,
                [this](const Datagram::DeviceInfo &device) { seenMacs.insert(device.mac); });
    }
    queryTimer.setSingleShot(true);
    connect(&queryTimer, &QTimer::timeout, this, &DeviceList::sendNextQuery);
}

DeviceList::~DeviceList() = default;

void DeviceList::setFilterText(const QString &text)
{
    if (text.trimmed() == view.filterText())
        return;
    view.setFilterText(text);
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
    if (total() == 0) {
        lines << tr("No devices found")
              << tr("Is the right network card chosen? See Settings > Network > Network Card.");
    } else {
        lines << (total() == 1 ? tr("1 device answered") : tr("%1 devices answered").arg(total()));
        const int refused = seenMacs.size() - total();
        if (total() >= ORVO::MaxDevices && refused > 0)
            lines << tr("%1 more answered; the list holds at most %2 devices.").arg(refused).arg(ORVO::MaxDevices);
    }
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
}

void DeviceList::clear()
{
    list.clear();
    seenMacs.clear();
    answeredRow = -1;
    queryTimer.stop();
    queryQueue.clear();
    queryRow = -1;
    queriesOpen = false;
    ended = false;
    emit searchChanged();
    emit countsChanged();
}

void DeviceList::endSearch()
{
    refreshLocalAddress();
    ended = true;
    emit searchChanged();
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
    return answeredRow < 0 || answeredRow == controllerRow;
}

QVariantMap DeviceList::exportCsv(const QUrl &file)
{
    return exportTo(file.isLocalFile() ? file.toLocalFile() : file.toString());
}

QVariantMap DeviceList::exportWithDialog()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(nullptr, tr("Export list"), QDir(folder).filePath(QStringLiteral("orvo-devices.csv")),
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
    else if (file.write(DeviceCsv::table(records)) < 0 || !file.commit())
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
    QList<DeviceRecord> records;
    for (int row = 0; row < view.rowCount(); ++row) {
        const DeviceListModel::Entry *entry = list.entryOfControllerRow(view.controllerRow(row));
        if (entry)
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
    list.append(row, record);
    emit countsChanged();
    // The answer at the end of a search, and the network card, follow every new device.
    emit searchChanged();
    if (queriesOpen)
        queueQuery(row);
}

void DeviceList::countAnnounced(int count)
{
    if (count == 0)
        clear();
}

void DeviceList::firstBurstRead(int index)
{
    if (!orvo || queriesOpen || !askingForModels)
        return;
    queriesOpen = true;
    // The page asks for the clicked row itself; every other listed device is asked here.
    for (int row = 0; row < list.rowCount(); ++row) {
        const int controllerRow = list.entryAt(row).controllerRow;
        if (controllerRow != index)
            queueQuery(controllerRow);
    }
}

void DeviceList::storeModel(int row)
{
    const DeviceRecord record = orvo->deviceAt(row);
    list.setModel(row, record.vid, record.pid, record.modelName);
    answeredRow = row;
    emit modelKnown(row);
}

void DeviceList::queueQuery(int row)
{
    if (!queryQueue.contains(row))
        queryQueue.append(row);
    // After the controller's pause for the model query the page may just have sent.
    if (!queryTimer.isActive() && queryRow < 0)
        queryTimer.start(ORVO::pauseAfter(Datagram::Command::GetModel));
}

void DeviceList::sendNextQuery()
{
    if (!orvo)
        return;
    if (queryRow >= 0) {
        const int row = queryRow;
        queryRow = -1;
        orvo->sendModelNameQuery(row);
        queryTimer.start(qMax(QueryGapMs, ORVO::pauseAfter(Datagram::Command::GetModelName)));
        return;
    }
    while (!queryQueue.isEmpty()) {
        const int row = queryQueue.takeFirst();
        const DeviceListModel::Entry *entry = list.entryOfControllerRow(row);
        if (!entry || !entry->record.modelName.isEmpty() || row >= orvo->listedDeviceCount())
            continue;  // gone, or already known
        if (orvo->sendModelQuery(row)) {
            queryRow = row;
            queryTimer.start(ORVO::pauseAfter(Datagram::Command::GetModel));
            return;
        }
    }
}

void DeviceList::refreshLocalAddress()
{
    if (orvo && !localAddressFixed)
        list.setLocalAddress(orvo->boundAddress());
}
