/*
 * Records every controller call the QML tests make, with its name, its arguments and a snapshot of
 * watched properties. watch() chooses an object and the dotted paths to read at each later call.
 * Each slot or invokable hands its name and arguments to record(), which appends one entry to the
 * list that calls() and callTexts() read. Return values are fixed: 0, the stored interface choice,
 * or a version string.
 */
#include "controllerstandin.h"

#include <QVariantMap>

ControllerStandIn::ControllerStandIn(QObject *parent)
    : QObject(parent)
{
}

// Replaces any earlier object and paths. Only calls made afterwards carry the new snapshot, and
// entries already recorded keep theirs.
void ControllerStandIn::watch(QObject *object, const QStringList &paths)
{
    watched = object;
    watchedPaths = paths;
}

void ControllerStandIn::record(const char *name, const QVariantList &arguments)
{
    QVariantMap state;
    for (const QString &path : qAsConst(watchedPaths)) {
        // watched is a QPointer, so once the object is destroyed data() yields null and every path
        // reads as an invalid QVariant.
        QVariant value = QVariant::fromValue<QObject *>(watched.data());
        // For "nameModel.count" this reads nameModel from the watched object, then count from that
        // result. If a step is not a QObject, the value turns invalid and stays invalid for the
        // remaining segments.
        for (const QString &property : path.split(QLatin1Char('.'))) {
            QObject *object = value.value<QObject *>();
            value = object ? object->property(qPrintable(property)) : QVariant();
        }
        state.insert(path, value);
    }
    recorded.append(QVariantMap{{QStringLiteral("name"), QString::fromLatin1(name)},
                                {QStringLiteral("args"), arguments},
                                {QStringLiteral("state"), state}});
}

QStringList ControllerStandIn::callTexts() const
{
    QStringList texts;
    // Each entry is rebuilt from the maps that record() stores, so a call with no arguments prints
    // as "name()".
    for (const QVariant &call : recorded) {
        const QVariantMap map = call.toMap();
        QStringList arguments;
        for (const QVariant &argument : map.value(QStringLiteral("args")).toList()) {
            // Strings are quoted so that "0" and 0 print differently. For example, setDhcpMode(1,
            // 0) prints unquoted, while a name argument prints in quotes.
            if (argument.userType() == QMetaType::QString)
                arguments << QLatin1Char('"') + argument.toString() + QLatin1Char('"');
            else
                arguments << argument.toString();
        }
        texts << map.value(QStringLiteral("name")).toString() + QLatin1Char('(')
                     + arguments.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return texts;
}

void ControllerStandIn::processDatagrams()
{
    record("processDatagrams", {});
}

void ControllerStandIn::scanSlot(QString cmd)
{
    record("scanSlot", {cmd});
}

int ControllerStandIn::kpl_FWUpdateStatus()
{
    record("kpl_FWUpdateStatus", {});
    // Always reports status 0, whatever the tests have emitted.
    return 0;
}

bool ControllerStandIn::oRVOpreScanProcess()
{
    record("oRVOpreScanProcess", {});
    // Returns true until setInterfaceChoiceResult() changes it.
    return interfaceChoiceResult;
}

void ControllerStandIn::setDhcpMode(int index, int dhcp)
{
    record("setDhcpMode", {index, dhcp});
}

void ControllerStandIn::setIpAdr(int index, QString ipadd, QString gateway)
{
    record("setIpAdr", {index, ipadd, gateway});
}

void ControllerStandIn::reset(int index)
{
    record("reset", {index});
}

void ControllerStandIn::e2p_default(int index)
{
    record("e2p_default", {index});
}

void ControllerStandIn::getFWVersion(int index)
{
    record("getFWVersion", {index});
}

void ControllerStandIn::setDhcpName(int index, QString name)
{
    record("setDhcpName", {index, name});
}

void ControllerStandIn::setMacAdr(int index, QString MAC_ADDR)
{
    record("setMacAdr", {index, MAC_ADDR});
}

void ControllerStandIn::setNetmask(int index, QString netMask)
{
    record("setNetmask", {index, netMask});
}

void ControllerStandIn::setGateway(int index, QString gateway)
{
    record("setGateway", {index, gateway});
}

void ControllerStandIn::setPrimDNS(int index, QString primDNS)
{
    record("setPrimDNS", {index, primDNS});
}

void ControllerStandIn::setSecDNS(int index, QString secDNS)
{
    record("setSecDNS", {index, secDNS});
}

void ControllerStandIn::setAll(int index, int dhcp, QString ipadd, QString gateway, QString name,
                               QString netMask, QString primDNS, QString secDNS)
{
    record("setAll", {index, dhcp, ipadd, gateway, name, netMask, primDNS, secDNS});
}

void ControllerStandIn::getModel(int index)
{
    record("getModel", {index});
}

void ControllerStandIn::getModelName(int index)
{
    record("getModelName", {index});
}

void ControllerStandIn::msleep(int delay)
{
    record("msleep", {delay});
}

QString ControllerStandIn::getVersion()
{
    record("getVersion", {});
    // A fixed text that no test setting can change.
    return QStringLiteral("v1.1.6");
}
