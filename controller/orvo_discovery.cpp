// Discovery: the scan request and the handling of every datagram that arrives.
#include "orvo.h"

#include "datagram.h"
#include "logging.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

void ORVO::scanSlot(QString cmd)
{
    if (cmd == QLatin1String("clear")) {
        deviceCount = 0;
        fakeClickPending = true;
        deviceTable.clear();
        emit scanOrvoNumberSignal(0);
        return;
    }
    doScan();
}

void ORVO::doScan()
{
    const QByteArray request = Datagram::discoveryRequest();
    qCDebug(lcDiscovery) << "doScan 1" << udpSocket->localPort();
    const qint64 written = udpSocket->writeDatagram(request, QHostAddress::Broadcast, Datagram::DevicePort);
    qCDebug(lcDiscovery) << "doScan 2" << written;
}

void ORVO::processDatagrams()
{
    const qint64 pending = udpSocket->pendingDatagramSize();
    if (pending < 0)
        return;  // a notification without a datagram
    QByteArray datagram(int(pending), Qt::Uninitialized);
    QHostAddress source;
    quint16 sourcePort = 0;
    const qint64 read = udpSocket->readDatagram(datagram.data(), datagram.size(), &source, &sourcePort);
    datagram.resize(int(qMax<qint64>(read, 0)));

    qCDebug(lcDiscovery).noquote() << "Buffer[0] :" << QString::number(Datagram::byteAt(datagram, 0), 16);
    qCDebug(lcDiscovery).noquote() << "Buffer[1] :" << QString::number(Datagram::byteAt(datagram, 1), 16);
    qCDebug(lcDiscovery) << "Read length :" << datagram.size() << ":" << Datagram::headerLength(datagram);

    bool endedEarly = false;
    switch (Datagram::classify(datagram)) {
    case Datagram::ReplyKind::Discovery:
        handleDiscoveryReply(datagram, sourcePort, source, &endedEarly);
        break;
    case Datagram::ReplyKind::Acknowledgement:
        handleAcknowledgement(datagram, source);
        break;
    case Datagram::ReplyKind::Model:
        handleModelReply(datagram, source);
        break;
    case Datagram::ReplyKind::ModelName:
        handleModelNameReply(datagram, source);
        break;
    case Datagram::ReplyKind::Ignored:
        break;
    }
    if (endedEarly)
        return;

    // The flag first: asking the socket costs a system call, once per datagram otherwise.
    if (fakeClickPending && !udpSocket->hasPendingDatagrams()) {
        qCDebug(lcDiscovery) << "Fake Click on List 0";
        emit fakeListClick(0);
        fakeClickPending = false;
    }
}

void ORVO::handleDiscoveryReply(const QByteArray &datagram, quint16 sourcePort,
                                const QHostAddress &source, bool *endedEarly)
{
    const std::optional<Datagram::DiscoveryReply> reply = Datagram::decodeDiscoveryReply(datagram);
    if (!reply) {
        // Shaped like a discovery reply but too short to hold one (our own request, for one).
        qCDebug(lcDiscovery) << "Short discovery reply ignored:" << datagram.size() << "bytes from"
                             << source.toString();
        return;
    }

    // Listeners hear every decoded reply before the flood guard: it protects the table, and
    // must not keep a device that came back from the runs that wait for it.
    const Datagram::DeviceInfo &found = reply->device;
    if (sourcePort == Datagram::DevicePort)
        deviceTable.seen(found, source);
    emit eventHub.discoveryReplySeen(found, source, sourcePort);

    if (sourcePort != Datagram::DevicePort && ++returnCount > FloodLimit) {
        qCDebug(lcDiscovery) << "ReturnCount :" << returnCount;
        *endedEarly = true;
        return;
    }

    qCDebug(lcDiscovery).noquote() << "Hostname :" << reply->rawHostName;
    if (found.hostName.isEmpty())
        qCDebug(lcDiscovery) << "hostname empty";

    const int row = deviceCount;
    for (int i = 0; i < row; ++i) {
        if (devices[size_t(i)].mac == found.mac) {
            qCDebug(lcDiscovery).noquote() << "Filter: " << found.mac;
            *endedEarly = true;
            return;
        }
    }
    if (row >= MaxDevices) {
        // Handled to the end, not ended early: with more than 100 devices the burst usually
        // ends with such replies, and the first row's model queries still have to be asked.
        // The device table (above) holds the device; the rows have no room for it.
        qCDebug(lcDiscovery).noquote() << "Device table full (" << MaxDevices
                                       << "rows ), held beyond the rows:" << found.mac << found.ip;
        return;
    }

    DeviceRecord &record = devices[size_t(row)];
    record = DeviceRecord();
    record.takeAnnounced(found);
    deviceAddresses[size_t(row)] = source;

    qCDebug(lcDiscovery).noquote() << "CMX410 NAME :" << record.hostName;
    returnCount = 0;

    const QString mode = record.isDhcp ? QStringLiteral("DHCP") : QStringLiteral("STATIC");
    if (row == 0) {
        emit scanIPSignal(record.ip);
        emit scanNameSignal(record.hostName);
        emit scanMACSignal(record.mac);
        emit scanMaskSignal(record.netmask);
        emit scanGatewaySignal(record.gateway);
        emit scanPrimDNSSignal(record.primaryDns);
        emit scanSecDNSSignal(record.secondaryDns);
        emit scanModelNameSignal(record.modelName + QStringLiteral("(VID:") + record.vid.toUpper()
                                 + QStringLiteral(", PID:") + record.pid.toUpper() + QStringLiteral(")"));
        emit scanDHCPSignal(mode);
    }
    emit setModelList(record.hostName, record.mac, mode, record.ip, record.netmask, record.gateway,
                      record.primaryDns, record.secondaryDns, QString(), QString(), QString());

    deviceCount = row + 1;
    qCDebug(lcDiscovery) << "Found Camera: " << deviceCount;
    emit scanOrvoNumberSignal(deviceCount);
}

bool ORVO::relistDevice(const Datagram::DeviceInfo &device, const QHostAddress &source)
{
    const int row = rowOfMac(device.mac);
    if (row < 0) {
        // A device held beyond the rows: the device table alone follows it.
        if (!deviceTable.find(device.mac))
            return false;
        deviceTable.seen(device, source);
        return true;
    }
    devices[size_t(row)].takeAnnounced(device);
    deviceAddresses[size_t(row)] = source;
    deviceTable.seen(device, source);
    qCDebug(lcDiscovery).noquote() << "Relisted" << device.mac << "at" << source.toString();
    return true;
}

void ORVO::handleAcknowledgement(const QByteArray &datagram, const QHostAddress &source)
{
    const std::optional<Datagram::Acknowledgement> ack = Datagram::decodeAcknowledgement(datagram);
    if (!ack)
        return;
    const QString name = Datagram::commandName(ack->code);
    if (source == commandTarget && ack->refused())
        qCDebug(lcDiscovery).noquote() << source.toString() + name + QStringLiteral(" return NACK");
    qCDebug(lcDiscovery).noquote() << source.toString() << name << " comand return: "
                                   << QString::number(ack->status, 16);
    emit eventHub.acknowledgementReceived(source, ack->code, ack->status);
}

int ORVO::rowOfModelAnswer(const QHostAddress &source) const
{
    // The asked row when it is the sender (several rows may share one reply address);
    // another listed device's row when that one sent it (a late answer); else the asked row.
    if (queryIndex < deviceCount
        && deviceAddresses[size_t(queryIndex)].isEqual(source, QHostAddress::ConvertV4MappedToIPv4))
        return queryIndex;
    const int sender = rowOfReplyAddress(source);
    return sender >= 0 ? sender : queryIndex;
}

void ORVO::handleModelReply(const QByteArray &datagram, const QHostAddress &source)
{
    const Datagram::ModelIds ids = Datagram::decodeModelReply(datagram);
    const QString mac = deviceTable.modelAnswerFrom(source);
    deviceTable.storeModelIds(mac, ids.vid, ids.pid);
    // A device held beyond the rows answered: no row is its, so none takes its model.
    if (mac.isEmpty() || rowOfMac(mac) >= 0 || deviceCount == 0) {
        const int row = rowOfModelAnswer(source);
        DeviceRecord &record = devices[size_t(row)];
        record.vid = ids.vid;
        record.pid = ids.pid;
        qCDebug(lcDiscovery).noquote() << "VID[" << row << "]:" << record.vid;
        qCDebug(lcDiscovery).noquote() << "PID[" << row << "]:" << record.pid;
        emit eventHub.modelStored(row);
    }
    if (!mac.isEmpty())
        emit eventHub.modelKnown(mac);
}

void ORVO::handleModelNameReply(const QByteArray &datagram, const QHostAddress &source)
{
    const QString modelName = Datagram::decodeModelName(datagram);
    const QString mac = deviceTable.modelAnswerFrom(source);
    deviceTable.storeModelName(mac, modelName);
    if (mac.isEmpty() || rowOfMac(mac) >= 0 || deviceCount == 0) {
        const int row = rowOfModelAnswer(source);
        DeviceRecord &record = devices[size_t(row)];
        record.modelName = modelName;
        qCDebug(lcDiscovery).noquote() << "Model Name[" << row << "]" << record.modelName;
        if (!mac.isEmpty())
            emit eventHub.modelKnown(mac);
        // The row first: listeners of setModelName can then tell which device answered.
        emit eventHub.modelStored(row);
        emit setModelName(record.modelName, record.vid, record.pid);
    } else {
        qCDebug(lcDiscovery).noquote() << "Model Name of" << mac << modelName;
        emit eventHub.modelKnown(mac);
    }
}
