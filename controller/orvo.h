#pragma once
// The controller: the one owner of the UDP socket, the device table and the panel
// client. Its meta-object interface is the contract with the QML documents.

#include "controllerevents.h"
#include "devicerecord.h"
#include "devicetable.h"
#include "datagram.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <array>

class QUdpSocket;
class QTcpSocket;

class ORVO : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxDevices = 100;
    static constexpr int MaxInterfaceCandidates = 100;
    static constexpr int FloodLimit = 666;
    // The panel's fixed address on its private control network, and the multiview target.
    static constexpr const char *PanelHostAddress = "192.168.168.50";
    static constexpr quint8 MultiviewAddress[4] = {192, 168, 168, 60};
    static constexpr quint16 PanelControlPort = 7000;

    explicit ORVO(QObject *parent = nullptr);
    ~ORVO() override;

    // An IPv4 address the tool can work on, with the interface that carries it.
    struct InterfaceCandidate {
        QString address;
        QString interfaceName;
        // "[address] interface", as the interface dialog lists it and the choice is recorded.
        QString itemText() const;
    };
    // The addresses offered for the choice: IPv4, not 127.x, on running, valid, non-loopback
    // interfaces, in the order the platform lists them; at most MaxInterfaceCandidates.
    QList<InterfaceCandidate> interfaceCandidates() const;
    // The last IPv4 address of a running, valid, non-loopback interface; empty when none.
    QString getLocalIp() const;
    // Releases and re-binds the socket to a known address without asking the user
    // (the device simulator, benchmarks and tests know their address).
    bool bindToAddress(const QHostAddress &address);

    // Read access for tools and tests; rows outside the table read as an empty record.
    int listedDeviceCount() const { return deviceCount; }
    DeviceRecord deviceAt(int row) const;
    QHostAddress replyAddressAt(int row) const;
    int currentQueryRow() const { return queryIndex; }
    QHostAddress boundAddress() const { return localAddress; }
    quint16 boundPort() const;
    QHostAddress lastCommandTarget() const { return commandTarget; }
    bool isFakeClickPending() const { return fakeClickPending; }
    // The listed row whose MAC text is this one, or -1.
    int rowOfMac(const QString &mac) const;
    // The listed row whose reply address is this one, or -1.
    int rowOfReplyAddress(const QHostAddress &address) const;
    // A listed device seen again at another place (it moved to a new address and restarted):
    // its row (or its device table entry, beyond the rows) takes the reply's values and source.
    // False when the MAC is not held.
    bool relistDevice(const Datagram::DeviceInfo &device, const QHostAddress &source);
    // Replies and acknowledgements as they arrive, for listeners beside the QML documents.
    ControllerEvents *events() { return &eventHub; }
    // Every device that answered, keyed by MAC, with the addresses devices are about to take.
    DeviceTable &table() { return deviceTable; }
    const DeviceTable &table() const { return deviceTable; }


    // The commands without the pause that their invokable operations add, for callers that
    // pace themselves with timers instead of holding the thread. Each writes the same
    // datagram and log lines as its invokable; false when nothing was sent.
    bool sendDhcpMode(int index, int dhcp);
    bool sendIpAdr(int index, const QString &ipadd, const QString &gateway);
    bool sendReset(int index);
    bool sendFactoryDefault(int index);
    bool sendFirmwareVersionRequest(int index);
    // The class 0x81 commands go to `to` when it is given (where the device is now, as its
    // caller decided at this send), else to the row's reply address.
    bool sendDhcpName(int index, const QString &name, const QHostAddress &to = QHostAddress());
    bool sendMacAdr(int index, const QString &mac);
    bool sendNetmask(int index, const QString &netMask, const QHostAddress &to = QHostAddress());
    bool sendGateway(int index, const QString &gateway, const QHostAddress &to = QHostAddress());
    bool sendPrimaryDns(int index, const QString &primDNS, const QHostAddress &to = QHostAddress());
    bool sendSecondaryDns(int index, const QString &secDNS, const QHostAddress &to = QHostAddress());
    // The socket refused the last command datagram (no route, a full buffer): it never left.
    bool lastWriteFailed() const { return lastWritten < 0; }
    bool sendModelQuery(int index);
    bool sendModelNameQuery(int index);
    // One discovery request to every device (the scan without clearing anything).
    void sendDiscoveryRequest() { doScan(); }
    // One command datagram to the devices' port, through the one socket: the by-MAC senders
    // beside the controller (DeviceCommands) use it. The bytes written, -1 on failure (also
    // lastWriteFailed()).
    qint64 sendCommandDatagram(const QByteArray &datagram, const QHostAddress &destination, bool waitForWrite);
    // The pause that follows a command sent through its invokable operation.
    static int pauseAfter(Datagram::Command command);

    // Control-panel client (TCP on the panel's own command set; the version query by UDP).
    void askForControl();
    void registerResources();
    void releaseResources();
    void initPanel();
    void calibratePanel();
    void readPanelStatus(const std::array<quint8, 20> &indicators, std::array<quint8, 21> &status);
    void enableMultiview(bool disableMV);
    void getPanelVersion();
    void checkFirmwareUpdate();
    void startFirmwareUpdate();
    void setTBar(int value);
    quint16 learnedPanelPort() const { return panelPort; }
    bool isPanelConnected() const { return panelConnected; }
    QString panelLogText() const { return panelLog; }
    QString panelStatus() const { return panelStatusText; }
    int tbarMaximum() const { return tbarMax; }
    int tbarMinimum() const { return tbarMin; }
    QHostAddress panelHost() const { return panelAddress; }

signals:
    void scanIPSignal(QString data);
    void scanNameSignal(QString data);
    void scanMACSignal(QString data);
    void scanMaskSignal(QString data);
    void scanGatewaySignal(QString data);
    void scanPrimDNSSignal(QString data);
    void scanSecDNSSignal(QString data);
    void scanModelNameSignal(QString data);
    void scanDHCPSignal(QString data);
    void setModelList(QString name, QString mac, QString isdhcp, QString ip, QString mask,
                      QString gateway, QString primdns, QString secdns, QString vid, QString pid,
                      QString modelname);
    void setModelName(QString modelname, QString vid, QString pid);
    void fakeListClick(int index);
    void scanOrvoNumberSignal(int camaraindex);
    bool scanNetworkCardSignal(QString item);  // declared for the QML contract, never emitted
    void cmxScanDone();                        // declared for the QML contract, never emitted

public slots:
    void processDatagrams();
    void scanSlot(QString cmd);
    int kpl_FWUpdateStatus();

public:
    Q_INVOKABLE bool oRVOpreScanProcess();
    Q_INVOKABLE void setDhcpMode(int index, int dhcp);
    Q_INVOKABLE void setIpAdr(int index, QString ipadd, QString gateway);
    Q_INVOKABLE void reset(int index);
    Q_INVOKABLE void e2p_default(int index);
    Q_INVOKABLE void getFWVersion(int index);
    Q_INVOKABLE void setDhcpName(int index, QString name);
    Q_INVOKABLE void setMacAdr(int index, QString MAC_ADDR);
    Q_INVOKABLE void setNetmask(int index, QString netMask);
    Q_INVOKABLE void setGateway(int index, QString gateway);
    Q_INVOKABLE void setPrimDNS(int index, QString primDNS);
    Q_INVOKABLE void setSecDNS(int index, QString secDNS);
    Q_INVOKABLE void setAll(int index, int dhcp, QString ipadd, QString gateway, QString name,
                            QString netMask, QString primDNS, QString secDNS);
    Q_INVOKABLE void getModel(int index);
    Q_INVOKABLE void getModelName(int index);
    Q_INVOKABLE void msleep(int delay);
    Q_INVOKABLE QString getVersion();

private:
    void doScan();
    // Asks the user which interface to work on, with the item `current` preselected; false
    // when nobody chose. The window asks with a dialog (orvo_interface_dialog.cpp); the
    // controller without a user interface cannot ask (orvo_interface_unattended.cpp).
    bool askForInterface(const QStringList &items, int current, QString *chosenItem);
    void handleDiscoveryReply(const QByteArray &datagram, quint16 sourcePort,
                              const QHostAddress &source, bool *endedEarly);
    void handleAcknowledgement(const QByteArray &datagram, const QHostAddress &source);
    void handleModelReply(const QByteArray &datagram, const QHostAddress &source);
    void handleModelNameReply(const QByteArray &datagram, const QHostAddress &source);
    // The row a model or model-name answer from this sender belongs to.
    int rowOfModelAnswer(const QHostAddress &source) const;

    QHostAddress targetAddress(int index);
    // The given target when there is one (logged as targetAddress logs), else targetAddress.
    QHostAddress unicastTarget(int index, const QHostAddress &to);
    bool isRowIndex(int index, const char *operation) const;
    // Sends one command datagram; returns the bytes written (-1 on failure).
    qint64 sendDatagram(const QByteArray &datagram, const QHostAddress &destination, bool waitForWrite);
    // Sends a class 0x80 command to the row's MAC and waits for the write; false, sending
    // nothing, when the row's MAC text is not six groups.
    bool sendBroadcastCommand(int index, Datagram::Command command, const QByteArray &arguments);
    // A class 0x80 command without arguments: send, closing debug line with the row, pause.
    bool sendRowCommand(int index, Datagram::Command command, const char *operation, const char *closingLabel);
    // Sends a class 0x81 command carrying one IPv4 address; false when the text is refused.
    bool sendAddressCommand(int index, Datagram::Command command, const QString &address, qint64 *written,
                            const QHostAddress &to);
    bool bindSocket();

    // Panel client helpers.
    // One request on the panel connection (opened by the first request). Refused with a log
    // line while no accepted control answer has given the panel's port; otherwise the
    // request's lines go to panelLog and the answer is returned when its length byte and
    // echoed code match, empty when it does not or none came.
    QByteArray panelRequest(const char *operation, const QString &logLines, const QByteArray &request,
                            int answerLength);
    // The panel's answer to the version query from the UDP socket, or empty after the bound.
    QByteArray waitForVersionAnswer();
    void appendAvailability(quint8 available);

    std::array<DeviceRecord, MaxDevices> devices;
    quint16 panelPort = 0;
    bool panelConnected = false;
    int returnCount = 0;
    int deviceCount = 0;
    int queryIndex = 0;
    bool fakeClickPending = true;
    QString panelHostText;
    QHostAddress panelAddress;
    QHostAddress localAddress;
    QHostAddress commandTarget;
    QUdpSocket *udpSocket = nullptr;
    QTcpSocket *tcpSocket = nullptr;
    std::array<QHostAddress, MaxDevices> deviceAddresses;
    ControllerEvents eventHub;
    DeviceTable deviceTable;
    qint64 lastWritten = 0;

    QString panelLog;
    QString panelStatusText;
    int tbarMax = 0;
    int tbarMin = 0;
};
