#pragma once
// A few ORVO devices played inside the sandbox namespace, for the tests against the real
// controller and for the screenshots: each device answers the discovery request with its
// settings, the model and model-name queries with its ids and name, and acknowledges
// every other command, which it only records; after RESET it is silent for a moment, as a
// restarting device is. Every device has its own local address; one more socket receives
// the broadcasts.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class UdpPeer;

class StandInDevices : public QObject
{
    Q_OBJECT

public:
    explicit StandInDevices(QObject *parent = nullptr);
    ~StandInDevices() override;

    // Listens for broadcasts to port 5002. Inside one namespace the tool's broadcast arrives
    // once, as the local copy (the copy through the veth pair carries a local source address
    // and is dropped), so the socket is tied to no interface.
    bool listen();
    QString errorString() const { return error; }

    // Adds a device from {address, name, mac, dhcp, ip, netmask, gateway, dns1, dns2,
    // vid, pid, modelName}; address is the local address it answers from (ip defaults to it).
    Q_INVOKABLE bool add(const QVariantMap &description);
    Q_INVOKABLE int count() const { return devices.size(); }
    // Commands received so far, oldest first, as "KEYWORD device-name arguments".
    Q_INVOKABLE QStringList received() const { return log; }
    Q_INVOKABLE void clearReceived() { log.clear(); }

private:
    struct Device;

    void readBroadcasts();
    void readUnicast(Device *device);
    void handle(Device *device, const QByteArray &datagram, const QHostAddress &from, quint16 fromPort);
    Device *deviceWithMac(const QByteArray &macBytes) const;

    std::unique_ptr<UdpPeer> broadcasts;
    QList<Device *> devices;
    QStringList log;
    QString error;
};
