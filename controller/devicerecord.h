#pragma once
// A device's values as the tool lists them: what its discovery reply announced, and the
// model it told when asked.

#include "datagram.h"

#include <QString>

struct DeviceRecord {
    bool isDhcp = false;
    QString hostName;
    QString ip;
    QString mac;
    QString netmask;
    QString gateway;
    QString primaryDns;
    QString secondaryDns;
    QString vid;
    QString pid;
    QString modelName;

    // Whether the other record announces the same device with the same settings (the model
    // fields aside).
    bool announcesAlike(const DeviceRecord &other) const
    {
        return mac == other.mac && isDhcp == other.isDhcp && hostName == other.hostName && ip == other.ip
            && netmask == other.netmask && gateway == other.gateway && primaryDns == other.primaryDns
            && secondaryDns == other.secondaryDns;
    }

    // What a discovery reply announces; the model fields stay as they are.
    void takeAnnounced(const Datagram::DeviceInfo &info)
    {
        isDhcp = info.isDhcp;
        hostName = info.hostName;
        ip = info.ip;
        mac = info.mac;
        netmask = info.netmask;
        gateway = info.gateway;
        primaryDns = info.primaryDns;
        secondaryDns = info.secondaryDns;
    }
};
