#pragma once
// What the controller hears beyond what its fixed QML interface announces: every decoded
// discovery reply (also from a device already listed), every acknowledgement and every
// model answer stored into a row. Configuration runs, the device list and the command line
// listen here; the controller's own signals stay as the QML documents know them.

#include "datagram.h"

#include <QHostAddress>
#include <QObject>

class ControllerEvents : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // A discovery reply that decoded, before the duplicate filter and the table limit.
    void discoveryReplySeen(const Datagram::DeviceInfo &device, const QHostAddress &source, quint16 sourcePort);
    // An acknowledgement, after its log lines: the command code it answers and its status.
    void acknowledgementReceived(const QHostAddress &source, quint8 code, quint8 status);
    // A model or model-name answer was stored into this row of the device table: the row of
    // its sender when that is a listed device, else the row asked last; before setModelName.
    void modelStored(int row);
    // A model or model-name answer was stored into the device table for this device (any
    // device that answered, listed in a controller row or not).
    void modelKnown(const QString &mac);
};
