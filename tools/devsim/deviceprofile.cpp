/*
 * Builds simulated device profiles in two steps: generatedProfile derives model, MAC, mode and
 * network settings from an index, an address and the Defaults, and applyDescription then overrides
 * them from "key=value,key=value" text, including the behaviour lists and counts. applyModel sets
 * ids, model name and host name for both steps; parseRefusals maps command keywords to the
 * behaviour lists.
 */
#include "deviceprofile.h"

#include <QRegularExpression>
#include <QStringList>

namespace DevSim {

namespace {

struct CameraModel {
    quint16 pid;
    const char *name;
    const char *hostPrefix;
};

// Invented camera line-up of the maker; the panel is the one fixed model.
const CameraModel cameraModels[] = {
    {0x4101, "OC-410 PTZ", "PTZ"},
    {0x4102, "OC-410 PTZ Pro", "PTZPro"},
    {0x4203, "OC-420 Box", "Box"},
};

// The address `back` places before the broadcast address of the address's network.
QString beforeBroadcast(const QHostAddress &address, int prefixLength, quint32 back)
{
    const quint32 hostBits = prefixLength >= 32 ? 0 : 0xFFFFFFFFu >> prefixLength;
    return QHostAddress((address.toIPv4Address() | hostBits) - back).toString();
}

bool parseCount(const QString &text, int *value)
{
    bool ok = false;
    const int parsed = text.toInt(&ok);
    // Counts accept 0 and up; negative text is rejected.
    if (!ok || parsed < 0)
        return false;
    *value = parsed;
    return true;
}

bool parseHex16(const QString &text, quint16 *value)
{
    bool ok = false;
    const uint parsed = text.toUInt(&ok, 16);
    // Values above 0xFFFF, such as "10000", are rejected.
    if (!ok || parsed > 0xFFFF)
        return false;
    *value = quint16(parsed);
    return true;
}

bool isIpv4Text(const QString &text)
{
    QHostAddress address;
    // setAddress also accepts IPv6 text, hence the protocol check.
    return address.setAddress(text) && address.protocol() == QAbstractSocket::IPv4Protocol;
}

} // namespace

void applyModel(DeviceProfile &profile, ModelKind kind, int index)
{
    DeviceSettings &settings = profile.settings;
    settings.vid = MakerVendorId;
    if (kind == ModelKind::Panel) {
        settings.pid = PanelProductId;
        settings.modelName = QStringLiteral("KPL-500");
        // Index 0 gives "KPL500_01"; the width is a minimum, so index 99 gives "KPL500_100".
        settings.network.hostName = QStringLiteral("KPL500_%1").arg(index + 1, 2, 10, QLatin1Char('0'));
        return;
    }
    // Cameras cycle through the three models: index 4 gives 4 % 3 = 1, "OC-410 PTZ Pro" with host
    // name "PTZPro-05".
    const CameraModel &model = cameraModels[size_t(index) % (sizeof(cameraModels) / sizeof(cameraModels[0]))];
    settings.pid = model.pid;
    settings.modelName = QString::fromLatin1(model.name);
    settings.network.hostName =
        QStringLiteral("%1-%2").arg(QLatin1String(model.hostPrefix)).arg(index + 1, 2, 10, QLatin1Char('0'));
}

DeviceProfile generatedProfile(int index, const QHostAddress &address, const Defaults &defaults)
{
    DeviceProfile profile;
    profile.address = address;
    profile.behaviour = defaults.behaviour;

    // In mixed line-ups indexes 3, 7, 11 and so on are panels.
    const bool panel = defaults.models == Defaults::Models::Panel
        || (defaults.models == Defaults::Models::Mixed && index % 4 == 3);
    applyModel(profile, panel ? ModelKind::Panel : ModelKind::Camera, index);

    Datagram::DeviceInfo &network = profile.settings.network;
    // In mixed line-ups indexes 5, 11, 17 and so on take the other prefix; index 11 is both a
    // panel and foreign.
    const bool foreignMac = defaults.models == Defaults::Models::Mixed && index % 6 == 5;
    // The last two octets are index + 1 in hex: index 0 gives "00:01", index 299 gives 300 =
    // 0x12C, "01:2C".
    const QString low = QStringLiteral("%1:%2")
                            .arg(((index + 1) >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                            .arg((index + 1) & 0xFF, 2, 16, QLatin1Char('0'))
                            .toUpper();
    // A locally administered prefix of another maker: the tool must not reboot these.
    network.mac = (foreignMac ? QStringLiteral("02:10:18:7C:") : QString::fromLatin1(MakerMacPrefix)) + low;
    // In mixed modes indexes 1, 4, 7 and so on use DHCP.
    network.isDhcp = defaults.modes == Defaults::Modes::Dhcp
        || (defaults.modes == Defaults::Modes::Mixed && index % 3 == 1);
    network.ip = address.toString();
    network.netmask = QHostAddress(quint32(0xFFFFFFFFull << (32 - defaults.prefixLength))).toString();
    network.gateway = beforeBroadcast(address, defaults.prefixLength, 1);
    network.primaryDns = network.gateway;
    network.secondaryDns = beforeBroadcast(address, defaults.prefixLength, 2);
    return profile;
}

std::optional<Datagram::Command> commandForKeyword(const QString &keyword)
{
    // Keywords match case-insensitively; the first table entry that matches is taken.
    for (const Datagram::CommandInfo &info : Datagram::commandTable()) {
        if (keyword.compare(QLatin1String(info.keyword), Qt::CaseInsensitive) == 0)
            return info.command;
    }
    return std::nullopt;
}

bool parseRefusals(const QString &keywords, QList<Datagram::Command> *into, QString *error)
{
    // Plus, comma and whitespace all separate, but applyDescription splits pairs at commas first,
    // so inside a description only "a+b" or "a b" lists several.
    const QStringList parts = keywords.split(QRegularExpression(QStringLiteral("[+,\\s]+")), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const std::optional<Datagram::Command> command = commandForKeyword(part);
        if (!command) {
            *error = QStringLiteral("unknown command keyword \"%1\"").arg(part);
            return false;
        }
        // Each command is added once, and repeated keys add to the same list.
        if (!into->contains(*command))
            into->append(*command);
    }
    return true;
}

QHostAddress addressInDescription(const QString &description)
{
    // The first "address" pair wins; without one, or with bad text, the result is a null address.
    for (const QString &pair : description.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (pair.section(QLatin1Char('='), 0, 0).trimmed() == QLatin1String("address"))
            return QHostAddress(pair.section(QLatin1Char('='), 1).trimmed());
    }
    return QHostAddress();
}

bool applyDescription(DeviceProfile &profile, const QString &description, int index, QString *error)
{
    DeviceSettings &settings = profile.settings;
    Datagram::DeviceInfo &network = settings.network;
    Behaviour &behaviour = profile.behaviour;

    // "model" first, so that explicit ids, names and host names win over the model's.
    const QStringList pairs = description.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Model pairs move to the front, so "name=X,model=panel" still ends with host name X.
    QStringList ordered;
    for (const QString &pair : pairs)
        (pair.trimmed().startsWith(QLatin1String("model=")) ? ordered.prepend(pair) : ordered.append(pair));

    for (const QString &pair : ordered) {
        // Split at the first '=', so the value keeps any later '='; a pair without '=' has an
        // empty value.
        const QString key = pair.section(QLatin1Char('='), 0, 0).trimmed();
        const QString value = pair.section(QLatin1Char('='), 1).trimmed();
        bool ok = true;
        if (key == QLatin1String("address")) {
            // Only checked here; addressInDescription reads the address itself.
            ok = isIpv4Text(value);
        } else if (key == QLatin1String("model")) {
            ok = value == QLatin1String("camera") || value == QLatin1String("panel");
            if (ok)
                applyModel(profile, value == QLatin1String("panel") ? ModelKind::Panel : ModelKind::Camera, index);
        } else if (key == QLatin1String("mac")) {
            const std::optional<QByteArray> bytes = Datagram::macBytes(value);
            ok = bytes.has_value();
            if (ok)
                network.mac = Datagram::macText(*bytes);
        } else if (key == QLatin1String("name")) {
            ok = Datagram::isAsciiHostName(value) && value.size() <= Datagram::HostNameFieldSize;
            network.hostName = value;
        } else if (key == QLatin1String("mode")) {
            ok = value == QLatin1String("dhcp") || value == QLatin1String("static");
            network.isDhcp = value == QLatin1String("dhcp");
        } else if (key == QLatin1String("ip") || key == QLatin1String("netmask") || key == QLatin1String("gateway")
                   || key == QLatin1String("dns1") || key == QLatin1String("dns2")) {
            ok = isIpv4Text(value);
            QString *field = key == QLatin1String("ip")        ? &network.ip
                : key == QLatin1String("netmask")             ? &network.netmask
                : key == QLatin1String("gateway")             ? &network.gateway
                : key == QLatin1String("dns1")                ? &network.primaryDns
                                                               : &network.secondaryDns;
            *field = value;
        } else if (key == QLatin1String("vid")) {
            ok = parseHex16(value, &settings.vid);
        } else if (key == QLatin1String("pid")) {
            ok = parseHex16(value, &settings.pid);
        } else if (key == QLatin1String("model-name")) {
            settings.modelName = value;
        } else if (key == QLatin1String("refuse")) {
            // parseRefusals has already written its own error, so this returns without the
            // bad-value message.
            if (!parseRefusals(value, &behaviour.refused, error))
                return false;
        } else if (key == QLatin1String("silent")) {
            if (!parseRefusals(value, &behaviour.silent, error))
                return false;
        } else if (key == QLatin1String("ignore")) {
            if (!parseRefusals(value, &behaviour.ignored, error))
                return false;
        } else if (key == QLatin1String("lose-first")) {
            if (!parseRefusals(value, &behaviour.loseFirst, error))
                return false;
        } else if (key == QLatin1String("drop")) {
            // A percentage from 0 to 100.
            ok = parseCount(value, &behaviour.dropPercent) && behaviour.dropPercent <= 100;
        } else if (key == QLatin1String("delay")) {
            ok = parseCount(value, &behaviour.delayMs);
        } else if (key == QLatin1String("jitter")) {
            ok = parseCount(value, &behaviour.jitterMs);
        } else if (key == QLatin1String("duplicates")) {
            ok = parseCount(value, &behaviour.duplicates);
        } else if (key == QLatin1String("wrong-port")) {
            ok = value == QLatin1String("0") || value == QLatin1String("1");
            behaviour.wrongPort = value == QLatin1String("1");
        } else if (key == QLatin1String("garbage")) {
            ok = parseCount(value, &behaviour.garbage);
        } else if (key == QLatin1String("flood")) {
            ok = parseCount(value, &behaviour.flood);
        } else if (key == QLatin1String("reboot-ms")) {
            ok = parseCount(value, &behaviour.rebootMs);
        } else if (key == QLatin1String("restart-lag-ms")) {
            ok = parseCount(value, &behaviour.restartLagMs);
        } else if (key == QLatin1String("move")) {
            ok = value == QLatin1String("0") || value == QLatin1String("1");
            behaviour.moves = value == QLatin1String("1");
        } else {
            *error = QStringLiteral("unknown device key \"%1\"").arg(key);
            return false;
        }
        if (!ok) {
            *error = QStringLiteral("bad value \"%1\" for %2").arg(value, key);
            return false;
        }
    }
    return true;
}

} // namespace DevSim
