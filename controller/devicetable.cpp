/*
 * Keeps every answering device keyed by MAC, with an address index beside it. seen() stores each
 * reply and moves the device's index entries from its old reply and reported addresses to the new
 * ones; othersAt() and modelAnswerFrom() read that index instead of walking the entries. Claims
 * live in their own map, removed by unclaim() or when the device shows up at the claimed address,
 * and clear() leaves them. The local network, set from the bound address, decides isOnLink().
 */
#include "devicetable.h"

#include <QNetworkInterface>

namespace {
// Zero stands for no IPv4 address throughout: null and non-IPv4 addresses map to it and are never
// indexed or claimed.
quint32 ipv4(const QHostAddress &address)
{
    bool ok = false;
    const quint32 value = address.toIPv4Address(&ok);
    return ok ? value : 0;
}
} // namespace

void DeviceTable::seen(const Datagram::DeviceInfo &device, const QHostAddress &source)
{
    auto it = entries.find(device.mac);
    if (it == entries.end()) {
        if (entries.size() >= MaxEntries) {
            // Counted up to a bound of its own: the count is told, the MACs are not kept.
            if (overflow.size() < 16 * MaxEntries)
                overflow.insert(device.mac);
            return;
        }
        it = entries.insert(device.mac, Entry());
        order << device.mac;
    }
    // The old addresses are unindexed before the entry changes, since addressesOf reads the entry;
    // doing it afterwards would leave stale MACs in byAddress.
    for (quint32 address : addressesOf(*it))
        byAddress.remove(address, device.mac);
    it->announced = device;
    it->replyAddress = QHostAddress(ipv4(source));
    for (quint32 address : addressesOf(*it))
        byAddress.insert(address, device.mac);
    // Seen where it was going: the claim has become a fact.
    const auto claim = claims.constFind(device.mac);
    // The claim ends whether the device answered from the claimed address or only reports it.
    if (claim != claims.cend() && (*claim == ipv4(source) || QHostAddress(device.ip).toIPv4Address() == *claim))
        claims.erase(claim);
}

DeviceRecord DeviceTable::Entry::record() const
{
    DeviceRecord device;
    device.takeAnnounced(announced);
    device.vid = vid;
    device.pid = pid;
    device.modelName = modelName;
    return device;
}

QList<quint32> DeviceTable::addressesOf(const Entry &entry)
{
    QList<quint32> addresses;
    // Reply address then reported address, zero dropped and a shared value kept once, so a device
    // answering from the address it reports is indexed once.
    for (const quint32 address : {ipv4(entry.replyAddress), QHostAddress(entry.announced.ip).toIPv4Address()}) {
        if (address != 0 && !addresses.contains(address))
            addresses << address;
    }
    return addresses;
}

void DeviceTable::clear()
{
    entries.clear();
    byAddress.clear();
    order.clear();
    overflow.clear();
    modelAsked.clear();
}

QString DeviceTable::modelAnswerFrom(const QHostAddress &source) const
{
    const quint32 sender = ipv4(source);
    const Entry *asked = find(modelAsked);
    if (asked && ipv4(asked->replyAddress) == sender)
        return modelAsked;
    QString only;
    for (auto it = byAddress.constFind(sender); it != byAddress.cend() && it.key() == sender; ++it) {
        // byAddress also holds reported addresses, so a device that only reports this address is
        // not counted as the sender.
        if (ipv4(find(it.value())->replyAddress) != sender)
            continue;  // it reports the address but answers from another
        // A second device answering from the same address makes the sender ambiguous, and the
        // asked device wins.
        if (!only.isEmpty())
            return modelAsked;
        only = it.value();
    }
    return only.isEmpty() ? modelAsked : only;
}

void DeviceTable::storeModelIds(const QString &mac, const QString &vid, const QString &pid)
{
    const auto it = entries.find(mac);
    if (it == entries.end())
        return;
    it->vid = vid;
    it->pid = pid;
}

void DeviceTable::storeModelName(const QString &mac, const QString &modelName)
{
    const auto it = entries.find(mac);
    if (it != entries.end())
        it->modelName = modelName;
}

const DeviceTable::Entry *DeviceTable::find(const QString &mac) const
{
    const auto it = entries.constFind(mac);
    return it == entries.cend() ? nullptr : &*it;
}

void DeviceTable::setLocalAddress(const QHostAddress &address)
{
    // Cleared first, so when no interface carries the address isOnLink treats every nonzero
    // address as on link.
    networkKnown = false;
    const quint32 own = ipv4(address);
    if (own == 0)
        return;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &netInterface : interfaces) {
        for (const QNetworkAddressEntry &entry : netInterface.addressEntries()) {
            if (ipv4(entry.ip()) == own && entry.prefixLength() >= 0 && entry.prefixLength() <= 32) {
                setLocalNetwork(address, entry.prefixLength());
                return;
            }
        }
    }
}

void DeviceTable::setLocalNetwork(const QHostAddress &address, int prefixLength)
{
    // Prefix zero is handled apart because shifting a 32-bit value by 32 is undefined; 24 gives
    // 0xFFFFFF00, and values above 32 are clamped.
    netmask = prefixLength <= 0 ? 0 : quint32(0xFFFFFFFFu << (32 - qMin(prefixLength, 32)));
    network = ipv4(address) & netmask;
    networkKnown = true;
}

bool DeviceTable::isOnLink(const QHostAddress &address) const
{
    const quint32 value = ipv4(address);
    if (value == 0)
        return false;
    return !networkKnown || (value & netmask) == network;
}

void DeviceTable::claim(const QString &mac, const QHostAddress &address)
{
    const quint32 value = ipv4(address);
    if (value != 0)
        claims.insert(mac, value);
}

void DeviceTable::unclaim(const QString &mac)
{
    claims.remove(mac);
}

QStringList DeviceTable::othersAt(const QHostAddress &address, const QString &mac) const
{
    QStringList others;
    const quint32 value = ipv4(address);
    if (value == 0)
        return others;
    for (auto it = byAddress.constFind(value); it != byAddress.cend() && it.key() == value; ++it) {
        // The device itself is left out, and each MAC appears once even when it both answers from
        // and reports the address.
        if (it.value() != mac && !others.contains(it.value()))
            others << it.value();
    }
    for (auto it = claims.cbegin(); it != claims.cend(); ++it) {
        if (it.key() != mac && it.value() == value && !others.contains(it.key()))
            others << it.key();
    }
    return others;
}
