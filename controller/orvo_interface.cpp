// Interface choice: list the host's usable IPv4 addresses, take the recorded choice at
// start or let the user pick one, (re)bind the UDP socket to it and send a discovery
// request. Asking the user is the one step that needs a user interface: it lives in
// orvo_interface_dialog.cpp (the window) and orvo_interface_unattended.cpp (no display).
#include "orvo.h"

#include "logging.h"

#include <QNetworkInterface>
#include <QSettings>
#include <QUdpSocket>

namespace {

// Room for the answers of 4,096 devices to one request (a discovery answer takes about 1 KiB of
// kernel memory however small it is).
constexpr int ReceiveBufferBytes = 4 * 1024 * 1024;

bool isUsableInterface(const QNetworkInterface &netInterface)
{
    const QNetworkInterface::InterfaceFlags flags = netInterface.flags();
    return netInterface.isValid() && !flags.testFlag(QNetworkInterface::IsLoopBack)
        && flags.testFlag(QNetworkInterface::IsRunning);
}

// Calls visit(interface, position of the entry, address text) for every IPv4 address of a
// running, valid, non-loopback interface, in the order the platform lists them.
template<typename Visit>
void forEachUsableIpv4(Visit visit)
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &netInterface : interfaces) {
        if (!isUsableInterface(netInterface))
            continue;
        const QList<QNetworkAddressEntry> entries = netInterface.addressEntries();
        for (int position = 0; position < entries.size(); ++position) {
            const QHostAddress ip = entries.at(position).ip();
            if (ip.isNull())
                continue;
            const QString text = ip.toString();
            // Four parts after splitting at "." keeps IPv4 and drops IPv6.
            if (text.split(QLatin1Char('.')).size() == 4)
                visit(netInterface, position, text);
        }
    }
}

const QString RecordedChoiceKey = QStringLiteral("network/interface");

// The candidate whose address is the one in brackets at the start of a recorded item
// ("[10.77.0.2] orvo1"), or -1.
int indexOfRecordedChoice(const QString &item, const QList<ORVO::InterfaceCandidate> &candidates)
{
    const int close = item.indexOf(QLatin1Char(']'));
    if (!item.startsWith(QLatin1Char('[')) || close < 0)
        return -1;
    const QString address = item.mid(1, close - 1);
    for (int i = 0; i < candidates.size(); ++i) {
        if (candidates.at(i).address == address)
            return i;
    }
    return -1;
}

} // namespace

QString ORVO::getLocalIp() const
{
    QString result;
    forEachUsableIpv4([&result](const QNetworkInterface &, int, const QString &text) {
        result = text;
        qCDebug(lcInterface).noquote() << "Local IP:" << result;
    });
    return result;
}

QString ORVO::InterfaceCandidate::itemText() const
{
    return QStringLiteral("[%1] %2").arg(address, interfaceName);
}

QList<ORVO::InterfaceCandidate> ORVO::interfaceCandidates() const
{
    QList<InterfaceCandidate> candidates;
    forEachUsableIpv4([&](const QNetworkInterface &netInterface, int position, const QString &text) {
        if (text.startsWith(QLatin1String("127.")))
            return;
        if (candidates.size() >= MaxInterfaceCandidates) {
            qCWarning(lcInterface).noquote() << "More than" << MaxInterfaceCandidates
                                             << "addresses; not offered:" << text;
            return;
        }
        candidates.append({text, netInterface.humanReadableName()});
        qCDebug(lcInterface).noquote() << "For index[" << position << "] IP:" << text;
    });
    return candidates;
}

bool ORVO::oRVOpreScanProcess()
{
    // Phase 1: the candidates, in the order the platform lists them.
    const QList<InterfaceCandidate> candidates = interfaceCandidates();
    QStringList items;
    for (const InterfaceCandidate &candidate : candidates)
        items << candidate.itemText();

    // The recorded choice, by its address: the interface may have been renamed since.
    QSettings settings;
    const int remembered = indexOfRecordedChoice(settings.value(RecordedChoiceKey).toString(), candidates);

    // Phase 2: the user's choice; a single candidate is taken as it is. At start (nothing
    // bound yet) a recorded choice that is still offered is taken without asking.
    bool result = true;
    QString chosenAddress;
    if (candidates.size() >= 2) {
        QString item;
        if (remembered >= 0 && udpSocket->state() != QAbstractSocket::BoundState) {
            qCDebug(lcInterface).noquote() << "Netcard Remembered." << items.at(remembered);
            chosenAddress = candidates.at(remembered).address;
        } else if (askForInterface(items, qMax(remembered, 0), &item)) {
            qCDebug(lcInterface) << "Netcard Selected.";
            settings.setValue(RecordedChoiceKey, item);
            settings.sync();
            chosenAddress = candidates.at(items.indexOf(item)).address;
        } else {
            qCDebug(lcInterface) << "Netcard Canceled.";
            result = false;
        }
    } else if (candidates.size() == 1) {
        chosenAddress = candidates.first().address;
    }

    // Phase 3: the host address whose text is exactly the chosen one.
    if (!chosenAddress.isEmpty()) {
        const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
        for (const QHostAddress &address : addresses) {
            qCDebug(lcInterface).noquote() << "Foreach AddressList!" << address.toString();
            if (address.toString() != chosenAddress)
                continue;
            if (udpSocket->state() == QAbstractSocket::BoundState) {
                udpSocket->disconnectFromHost();
                qCDebug(lcInterface) << "Socket disconnectFromHost!";
            }
            localAddress = address;
        }
    }

    // Phase 4: bind and scan, in every case.
    bindSocket();
    doScan();
    return result;
}

bool ORVO::bindToAddress(const QHostAddress &address)
{
    if (udpSocket->state() == QAbstractSocket::BoundState)
        udpSocket->disconnectFromHost();
    localAddress = address;
    return bindSocket();
}

bool ORVO::bindSocket()
{
    qCDebug(lcInterface).noquote() << "Bind IP:" << localAddress.toString() << localAddress.isNull()
                                   << localAddress.isLoopback();
    if (localAddress.isLoopback() || localAddress.isNull()) {
        localAddress = QHostAddress(getLocalIp());
        qCDebug(lcInterface).noquote() << "Bind Local IP:" << localAddress.toString() << localAddress.isNull()
                                       << localAddress.isLoopback();
    }
    const bool bound = udpSocket->bind(localAddress, 0, QAbstractSocket::ShareAddress);
    if (bound) {
        // A site answers one request with a thousand datagrams at once; they wait here while
        // the event loop reads them. The kernel grants at most its own limit (rmem_max).
        udpSocket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, ReceiveBufferBytes);
        qCDebug(lcInterface) << "Receive buffer:"
                             << udpSocket->socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toInt();
    }
    deviceTable.setLocalAddress(localAddress);
    qCDebug(lcInterface).noquote() << "BroadCast bound " << bound << localAddress.toString();
    return bound;
}
