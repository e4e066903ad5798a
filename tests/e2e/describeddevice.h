#pragma once
// A device the test describes to the simulator (--device) and then expects to see in the
// tool, with every value the tool shows.

#include <QString>
#include <QStringList>

struct DescribedDevice {
    QString address;
    QString mac;
    QString name;
    bool dhcp = false;
    QString netmask = QStringLiteral("255.255.255.0");
    QString gateway = QStringLiteral("10.77.0.254");
    QString dns1 = QStringLiteral("10.77.0.53");
    QString dns2 = QStringLiteral("10.77.0.54");
    bool panel = false;
    QString extra;  // further simulator keys, such as "refuse=SET_IPADR"

    QString vid() const { return QStringLiteral("0927"); }
    QString pid() const { return panel ? QStringLiteral("5713") : QStringLiteral("4101"); }
    QString modelName() const { return panel ? QStringLiteral("KPL-500") : QStringLiteral("OC-410 PTZ"); }
    QString mode() const { return dhcp ? QStringLiteral("DHCP") : QStringLiteral("STATIC"); }
    // The model text of the details panel once the model queries are answered.
    QString modelText() const
    {
        return modelName() + QStringLiteral("\n(VID:") + vid() + QStringLiteral(", PID:") + pid() + QLatin1Char(')');
    }

    QString description() const
    {
        QStringList pairs{QStringLiteral("address=") + address,
                          QStringLiteral("mac=") + mac,
                          QStringLiteral("model=") + (panel ? QStringLiteral("panel") : QStringLiteral("camera")),
                          QStringLiteral("name=") + name,
                          QStringLiteral("mode=") + (dhcp ? QStringLiteral("dhcp") : QStringLiteral("static")),
                          QStringLiteral("ip=") + address,
                          QStringLiteral("netmask=") + netmask,
                          QStringLiteral("gateway=") + gateway,
                          QStringLiteral("dns1=") + dns1,
                          QStringLiteral("dns2=") + dns2,
                          QStringLiteral("vid=") + vid(),
                          QStringLiteral("pid=") + pid(),
                          QStringLiteral("model-name=") + modelName()};
        if (!extra.isEmpty())
            pairs << extra;
        return pairs.join(QLatin1Char(','));
    }
};

// The simulator's arguments for these devices, adding their addresses to orvo1.
inline QStringList simulatorArguments(const QList<DescribedDevice> &devices, const QStringList &more = {})
{
    QStringList arguments{QStringLiteral("--create-on"), QStringLiteral("orvo1")};
    for (const DescribedDevice &device : devices)
        arguments << QStringLiteral("--device") << device.description();
    return arguments + more;
}
