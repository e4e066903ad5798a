/*
 * Decides whether the simulator may bind its addresses and, inside the sandbox, adds any missing
 * ones to an orvo* interface. mayRunOn accepts a set made only of loopback addresses at once.
 * Otherwise it requires ORVO_SANDBOX=1, a network namespace other than that of process 1, no
 * interfaces up except lo and orvo*, and every address already carried to be on such an interface.
 * createAddresses repeats the environment and namespace checks, then feeds a single batch of
 * "address add" lines to ip, skipping addresses that are already present.
 */
#include "sandboxguard.h"

#include "simulator.h"

#include <QFileInfo>
#include <QNetworkInterface>
#include <QProcess>

namespace DevSim {

namespace {

bool isSandboxInterface(const QString &name)
{
    // Any name with the orvo prefix counts, for example orvo1 or orvo3.
    return name == QLatin1String("lo") || name.startsWith(QLatin1String("orvo"));
}

// The network namespace of the host's init process equals ours: we are on the host's network.
// (Unreadable without privileges; the other checks then decide.)
bool inHostNamespace()
{
    const QString ours = QFileInfo(QStringLiteral("/proc/self/ns/net")).symLinkTarget();
    const QString hosts = QFileInfo(QStringLiteral("/proc/1/ns/net")).symLinkTarget();
    // An empty target means the link could not be read. The function then returns false, and the
    // environment and interface checks decide alone.
    return !ours.isEmpty() && ours == hosts;
}

int prefixLengthOn(const QString &interfaceName)
{
    const QNetworkInterface netInterface = QNetworkInterface::interfaceFromName(interfaceName);
    for (const QNetworkAddressEntry &entry : netInterface.addressEntries()) {
        if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && entry.prefixLength() > 0)
            return entry.prefixLength();
    }
    // Used when the interface has no IPv4 entry with a prefix, or does not exist, in which case
    // its address list is empty.
    return 24;
}

} // namespace

bool mayRunOn(const QList<QHostAddress> &addresses, QString *reason)
{
    bool loopbackOnly = true;
    // An empty list stays loopback-only and passes. main never calls this without at least one
    // device.
    for (const QHostAddress &address : addresses)
        loopbackOnly = loopbackOnly && address.isLoopback();
    if (loopbackOnly)
        return true;  // nothing bound to loopback can be reached from another host

    if (qEnvironmentVariable("ORVO_SANDBOX") != QLatin1String("1")) {
        *reason = QStringLiteral("not inside a private network namespace: start it through scripts/sandbox "
                                 "(or bind it to loopback addresses only)");
        return false;
    }
    if (inHostNamespace()) {
        *reason = QStringLiteral("this is the host's network namespace, not a private one");
        return false;
    }
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &netInterface : interfaces) {
        if (netInterface.flags().testFlag(QNetworkInterface::IsUp) && !isSandboxInterface(netInterface.name())) {
            *reason = QStringLiteral("interface %1 is up in this namespace; only lo and orvo* interfaces may be")
                          .arg(netInterface.name());
            return false;
        }
    }
    const QHash<quint32, QString> carried = interfacesByAddress();
    for (const QHostAddress &address : addresses) {
        // An address that no interface carries yet yields an empty name and passes, because
        // createAddresses may still add it.
        const QString interfaceName = address.isLoopback() ? QStringLiteral("lo") : carried.value(address.toIPv4Address());
        if (!interfaceName.isEmpty() && !isSandboxInterface(interfaceName)) {
            *reason = QStringLiteral("%1 lies on %2, not on an orvo* interface").arg(address.toString(), interfaceName);
            return false;
        }
    }
    return true;
}

bool createAddresses(const QList<QHostAddress> &addresses, const QString &interfaceName, QString *reason)
{
    if (qEnvironmentVariable("ORVO_SANDBOX") != QLatin1String("1") || inHostNamespace()
        || !interfaceName.startsWith(QLatin1String("orvo"))) {
        *reason = QStringLiteral("addresses are only created on orvo* interfaces inside scripts/sandbox");
        return false;
    }
    // Every new address gets the prefix the interface already uses, so each device's address lies
    // in the interface's network.
    const int prefix = prefixLengthOn(interfaceName);
    QByteArray batch;
    QHash<quint32, QString> carried = interfacesByAddress();
    for (const QHostAddress &address : addresses) {
        const quint32 key = address.toIPv4Address();
        if (address.isLoopback() || carried.contains(key))
            continue;  // devices may share an address: add it once
        // Recorded at once, so a second device on the same address adds no second line to the
        // batch.
        carried.insert(key, interfaceName);
        batch += QStringLiteral("address add %1/%2 dev %3\n").arg(address.toString()).arg(prefix).arg(interfaceName).toLatin1();
    }
    if (batch.isEmpty())
        return true;
    QProcess ip;
    ip.start(QStringLiteral("ip"), {QStringLiteral("-batch"), QStringLiteral("-")});
    ip.write(batch);
    ip.closeWriteChannel();
    // Allows 20 s for the whole batch. A timeout, a crash or a non-zero exit each fail, with ip's
    // standard error as the reason.
    if (!ip.waitForFinished(20000) || ip.exitStatus() != QProcess::NormalExit || ip.exitCode() != 0) {
        *reason = QStringLiteral("ip could not add the addresses: %1")
                      .arg(QString::fromLocal8Bit(ip.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}

} // namespace DevSim
