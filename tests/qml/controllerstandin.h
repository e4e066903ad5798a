#pragma once
// Stands in for the controller ORVO in the QML tests: the same signals, slots and
// invokables (names, parameter names and order), no sockets. Every call is recorded with
// its arguments; the tests emit the signals themselves (a QML call of a signal emits it).

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

class ControllerStandIn : public QObject
{
    Q_OBJECT

public:
    explicit ControllerStandIn(QObject *parent = nullptr);

    // Every call so far, oldest first: {name: "setIpAdr", args: [0, "10.0.0.5", "10.0.0.1"],
    // state: {...}}, where state holds the watched properties as they were at the call.
    Q_INVOKABLE QVariantList calls() const { return recorded; }
    // Properties of object to read at every later call, as paths ("nameModel.count").
    Q_INVOKABLE void watch(QObject *object, const QStringList &paths);
    // The same calls written out, as `setIpAdr(0, "10.0.0.5", "10.0.0.1")`.
    Q_INVOKABLE QStringList callTexts() const;
    Q_INVOKABLE void clearCalls() { recorded.clear(); }
    // What oRVOpreScanProcess() answers (the interface dialog's outcome).
    Q_INVOKABLE void setInterfaceChoiceResult(bool accepted) { interfaceChoiceResult = accepted; }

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
    bool scanNetworkCardSignal(QString item);
    void cmxScanDone();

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
    // Recorded only: the tests do not wait.
    Q_INVOKABLE void msleep(int delay);
    Q_INVOKABLE QString getVersion();

private:
    void record(const char *name, const QVariantList &arguments);

    QVariantList recorded;
    QPointer<QObject> watched;
    QStringList watchedPaths;
    bool interfaceChoiceResult = true;
};
