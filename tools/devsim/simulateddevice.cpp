/*
 * Plays one device of the UDP configuration protocol. receive filters a parsed command the way the
 * hardware would: by class, target MAC, restart and loss. handle then picks a reply or an
 * acknowledgement, apply changes the settings in state, and answer sends after delay, jitter, loss
 * and duplicates. A RESET runs restart, goDown and comeUp through timers. While restarting is set
 * the device answers nothing, and comeUp copies state into bootedWith, which discovery replies
 * report, and may move the device to its new fixed address. Misbehaviour taken from the profile
 * (silence, refusal, garbage, floods from a second port) rides on the same path, and every random
 * choice comes from one generator seeded per device.
 */
#include "simulateddevice.h"

#include "log.h"

#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

namespace DevSim {

namespace {

// Status byte of a positive acknowledgement; refusals send Datagram::NegativeAcknowledge instead.
constexpr quint8 Acknowledge = 0x06;
// Garbage and floods go out in chunks, a turn of the event loop apart, so that they stress
// the receiver's handling rather than just overrun its socket buffer.
constexpr int FloodChunk = 32;
// With these values a flood of 70 goes out as 32, 32 and 6 datagrams, 4 ms apart.
constexpr int FloodChunkGapMs = 4;

QString keyword(Datagram::Command command)
{
    return QString::fromLatin1(Datagram::commandInfo(command).keyword);
}

QString peerText(const QHostAddress &address, quint16 port)
{
    return QStringLiteral("%1:%2").arg(address.toString()).arg(port);
}

// The arguments of a command as they read in the log.
QString argumentText(const Datagram::ParsedCommand &command)
{
    const QByteArray &arguments = command.arguments;
    // SET IP carries the address in its first four argument bytes and the gateway in the next
    // four; commands not listed give an empty text, so their log line shows no arguments.
    switch (command.command) {
    case Datagram::Command::SetDhcpMode:
        return QStringLiteral("mode %1").arg(quint8(arguments.at(0)));
    case Datagram::Command::SetIpAdr:
        return QStringLiteral("ip %1 gateway %2")
            .arg(Datagram::ipv4Text(arguments.left(4)), Datagram::ipv4Text(arguments.mid(4, 4)));
    case Datagram::Command::SetDhcpName:
        return QStringLiteral("name \"%1\"").arg(Datagram::hostNameFromField(arguments));
    case Datagram::Command::SetMacAdr:
        return QStringLiteral("mac %1").arg(Datagram::macText(arguments));
    case Datagram::Command::SetNetmask:
    case Datagram::Command::SetGateway:
    case Datagram::Command::SetPriDns:
    case Datagram::Command::SetSecDns:
        return Datagram::ipv4Text(arguments);
    default:
        return QString();
    }
}

} // namespace

// random starts from the seed the simulator gives this device; state and bootedWith both begin as
// the factory settings, and current as the profile address.
SimulatedDevice::SimulatedDevice(const DeviceProfile &profile, quint32 seed, const SocketAt &socketAt, QObject *parent)
    : QObject(parent)
    , profile(profile)
    , state(profile.settings)
    , bootedWith(profile.settings)
    , socketAt(socketAt)
    , current(profile.address)
    , random(seed)
{
}

QString SimulatedDevice::label() const
{
    // Built from current and state, so the prefix changes as soon as a new MAC is applied or the
    // device moves, not only at the next restart.
    return QStringLiteral("[%1 %2]").arg(current.toString(), state.network.mac);
}

bool SimulatedDevice::open(QString *error)
{
    // The shared device-port socket comes from the simulator; it is null when no interface carries
    // the address and none can be added.
    if (!socketAt(profile.address)) {
        *error = QStringLiteral("%1 cannot bind %2:%3").arg(label(), profile.address.toString()).arg(Datagram::DevicePort);
        return false;
    }
    if (profile.behaviour.wrongPort || profile.behaviour.flood > 0) {
        otherPortSocket = new QUdpSocket(this);
        // Port 0 lets the system pick a free port, so anything sent from here arrives from a port
        // other than the device port; floods need this socket even when wrongPort is off.
        if (!otherPortSocket->bind(profile.address, 0, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
            *error = QStringLiteral("%1 cannot bind a second port: %2").arg(label(), otherPortSocket->errorString());
            return false;
        }
    }
    // The first announcement gives the device its place among the devices that share its address.
    announce();
    return true;
}

void SimulatedDevice::announce()
{
    // One counter for all devices: each announcement gets a larger number than any before it,
    // which the simulator compares to pick the device that takes a shared address.
    static quint64 announcements = 0;
    announcement = ++announcements;
    // Not a change of settings: --quiet leaves it out (a thousand devices start with a thousand).
    logTraffic(QStringLiteral("%1 announces %2 (gratuitous ARP)").arg(label(), current.toString()));
}

bool SimulatedDevice::isNamedBy(const QByteArray &targetMac) const
{
    // Every device hears every broadcast query: the MAC is parsed once per change, not per query.
    if (macBytesOf != state.network.mac) {
        // Reparsed only when the MAC text changed, e.g. after SET MAC; when Datagram::macBytes
        // gives no value, the empty optional equals no targetMac, so no command names the device.
        macBytesOf = state.network.mac;
        macBytes = Datagram::macBytes(macBytesOf);
    }
    return macBytes == targetMac;
}

void SimulatedDevice::receive(const Datagram::ParsedCommand &command, const QHostAddress &from, quint16 port,
                              bool viaBroadcast)
{
    const Datagram::CommandInfo &info = Datagram::commandInfo(command.command);
    const QString arrival = viaBroadcast ? QStringLiteral("broadcast") : QStringLiteral("unicast");
    if (info.commandClass == Datagram::UnicastClass && viaBroadcast) {
        // Class 0x81 names no device: only the device the datagram was sent to may take it.
        logTraffic(QStringLiteral("%1 ignores %2 by broadcast from %3: class 0x81 commands are unicast")
                       .arg(label(), keyword(command.command), peerText(from, port)));
        return;
    }
    // EthReq is excluded from the MAC check, so every device answers discovery; other
    // broadcast-class commands meant for another MAC are dropped without a log line.
    if (command.command != Datagram::Command::EthReq && info.commandClass == Datagram::BroadcastClass
        && !isNamedBy(command.targetMac))
        return;  // addressed to another device

    // The argument text is built only when traffic is logged; this line comes before the restart
    // and loss checks, so commands the device then loses still show as arrived.
    if (logsTraffic()) {
        const QString arguments = argumentText(command);
        logTraffic(QStringLiteral("%1 <- %2%3 (%4) from %5")
                       .arg(label(), keyword(command.command),
                            arguments.isEmpty() ? QString() : QStringLiteral(" ") + arguments, arrival,
                            peerText(from, port)));
    }
    if (restarting) {
        logTraffic(QStringLiteral("%1 is restarting: no answer").arg(label()));
        return;
    }
    // lostOnce is never cleared here, not even by a restart, so each lose-first command is lost
    // only on its first arrival at this device.
    if (profile.behaviour.loseFirst.contains(command.command) && !lostOnce.contains(command.command)) {
        lostOnce << command.command;
        logEvent(QStringLiteral("%1 loses %2 (the first one)").arg(label(), keyword(command.command)));
        return;
    }
    // answer draws again on the way out, so with dropPercent 30 a command is lost on the way in
    // 30% of the time and its reply another 30% of the time.
    if (dropped()) {
        logEvent(QStringLiteral("%1 loses %2").arg(label(), keyword(command.command)));
        return;
    }
    handle(command, from, port);
}

void SimulatedDevice::handle(const Datagram::ParsedCommand &command, const QHostAddress &from, quint16 port)
{
    const quint8 code = Datagram::commandInfo(command.command).code;
    // Silent is checked before refused, and both before the normal replies, so a command listed in
    // both stays silent; neither path changes any setting.
    if (profile.behaviour.silent.contains(command.command)) {
        logEvent(QStringLiteral("%1 stays silent on %2").arg(label(), keyword(command.command)));
        return;
    }
    if (profile.behaviour.refused.contains(command.command)) {
        logEvent(QStringLiteral("%1 refuses %2").arg(label(), keyword(command.command)));
        answer(Datagram::encodeAcknowledgement(code, Datagram::NegativeAcknowledge),
               QStringLiteral("refusal of %1 (0x15)").arg(keyword(command.command)), from, port);
        return;
    }

    switch (command.command) {
    case Datagram::Command::EthReq: {
        // Settings take effect at a restart: until it goes down, it still reports the old ones.
        const QByteArray reply = Datagram::encodeDiscoveryReply(bootedWith.network);
        // Garbage and flood run only after the reply is written, so they follow it on the wire;
        // when the reply is lost, they are not sent either.
        answer(reply, QStringLiteral("discovery reply"), from, port, [this, from, port] {
            sendGarbage(from, port, profile.behaviour.garbage);
            sendFlood(from, port, profile.behaviour.flood);
        });
        return;
    }
    case Datagram::Command::GetModel:
        // vid and pid are logged as four zero-padded hex digits, e.g. 0x1a2 as 01a2.
        answer(Datagram::encodeModelReply(state.vid, state.pid),
               QStringLiteral("model reply vid %1 pid %2")
                   .arg(state.vid, 4, 16, QLatin1Char('0'))
                   .arg(state.pid, 4, 16, QLatin1Char('0')),
               from, port);
        return;
    case Datagram::Command::GetModelName:
        answer(Datagram::encodeModelNameReply(state.modelName),
               QStringLiteral("model-name reply \"%1\"").arg(state.modelName), from, port);
        return;
    default:
        break;
    }

    // An ignored command is acknowledged like any other but never applied, and an ignored RESET
    // does not restart the device.
    const bool ignoring = profile.behaviour.ignored.contains(command.command);
    if (ignoring)
        logEvent(QStringLiteral("%1 ignores %2 but acknowledges it").arg(label(), keyword(command.command)));
    const bool changed = !ignoring && apply(command);
    // The acknowledgement is queued before restart runs and its send does not check restarting, so
    // it still leaves when the device goes down at once.
    answer(Datagram::encodeAcknowledgement(code, Acknowledge),
           QStringLiteral("acknowledgement of %1 (0x06)").arg(keyword(command.command)), from, port);
    if (changed)
        logEvent(QStringLiteral("%1 now %2").arg(label(), stateText()));
    if (command.command == Datagram::Command::Reset && !ignoring)
        restart();
}

// True when the command changes a setting, which handle then logs; changes land in state only, and
// discovery reports them after the next restart.
bool SimulatedDevice::apply(const Datagram::ParsedCommand &command)
{
    Datagram::DeviceInfo &network = state.network;
    const QByteArray &arguments = command.arguments;
    switch (command.command) {
    case Datagram::Command::SetDhcpMode:
        network.isDhcp = arguments.at(0) != 0;
        return true;
    case Datagram::Command::SetIpAdr:
        // The socket keeps its address: the device reports the new one from the old place.
        network.ip = Datagram::ipv4Text(arguments.left(4));
        network.gateway = Datagram::ipv4Text(arguments.mid(4, 4));
        return true;
    case Datagram::Command::SetDhcpName:
        network.hostName = Datagram::hostNameFromField(arguments);
        return true;
    case Datagram::Command::SetMacAdr:
        network.mac = Datagram::macText(arguments);
        return true;
    case Datagram::Command::SetNetmask:
        network.netmask = Datagram::ipv4Text(arguments);
        return true;
    case Datagram::Command::SetGateway:
        network.gateway = Datagram::ipv4Text(arguments);
        return true;
    case Datagram::Command::SetPriDns:
        network.primaryDns = Datagram::ipv4Text(arguments);
        return true;
    case Datagram::Command::SetSecDns:
        network.secondaryDns = Datagram::ipv4Text(arguments);
        return true;
    case Datagram::Command::E2pDefault:
        // Restores every setting from the factory copy, model name and ids included, not only the
        // network part.
        state = profile.settings;
        return true;
    default:  // FWVER_REQ and RESET change no setting
        return false;
    }
}

void SimulatedDevice::restart()
{
    // A second RESET during the lag starts no second timer; during the reboot itself receive never
    // gets this far.
    if (lagging || restarting)
        return;
    const int lag = profile.behaviour.restartLagMs;
    // A lag of zero or less takes the device down at once.
    if (lag <= 0) {
        goDown();
        return;
    }
    lagging = true;
    logEvent(QStringLiteral("%1 restarts in %2 ms").arg(label()).arg(lag));
    QTimer::singleShot(lag, this, [this] {
        lagging = false;
        goDown();
    });
}

void SimulatedDevice::goDown()
{
    restarting = true;
    logEvent(QStringLiteral("%1 restarting (%2 ms)").arg(label()).arg(profile.behaviour.rebootMs));
    // rebootMs is how long the device stays silent before comeUp ends it.
    QTimer::singleShot(profile.behaviour.rebootMs, this, &SimulatedDevice::comeUp);
}

void SimulatedDevice::comeUp()
{
    restarting = false;
    // From here on discovery replies report the settings applied before the reset.
    bootedWith = state;
    const QHostAddress wanted(state.network.ip);
    // The device moves only when its profile allows it, it has a fixed address, the ip text parses
    // as IPv4 and differs from where it stands; when socketAt gives null it keeps answering at
    // current.
    if (profile.behaviour.moves && !state.network.isDhcp && wanted.protocol() == QAbstractSocket::IPv4Protocol
        && !wanted.isEqual(current)) {
        if (socketAt(wanted)) {
            logEvent(QStringLiteral("%1 moves to %2").arg(label(), wanted.toString()));
            current = wanted;
        } else {
            logEvent(QStringLiteral("%1 cannot move to %2").arg(label(), wanted.toString()));
        }
    }
    logEvent(QStringLiteral("%1 up again").arg(label()));
    // The new announcement makes it the newest on its address, so the simulator hands it that
    // address's unicasts again.
    announce();
}

bool SimulatedDevice::dropped()
{
    const int percent = profile.behaviour.dropPercent;
    // bounded(100) yields 0 to 99, so percent 25 drops the draws 0 to 24, a quarter of them; 100
    // or more drops everything.
    return percent > 0 && int(random.bounded(100)) < percent;
}

QUdpSocket *SimulatedDevice::answerSocket() const
{
    // With wrongPort every answer leaves from the second socket's port; otherwise it leaves from
    // the device's socket at its current address.
    return profile.behaviour.wrongPort ? otherPortSocket : socketAt(current);
}

void SimulatedDevice::answer(const QByteArray &datagram, const QString &what, const QHostAddress &to, quint16 port,
                             const std::function<void()> &afterwards)
{
    const Behaviour &behaviour = profile.behaviour;
    // Example: delayMs 50 and jitterMs 20 wait 50 to 70 ms, both ends included.
    const int wait = behaviour.delayMs + (behaviour.jitterMs > 0 ? int(random.bounded(behaviour.jitterMs + 1)) : 0);
    // Everything is captured by value, so the send still has its datagram and peer when a timer
    // runs it after answer has returned.
    auto send = [this, datagram, what, to, port, afterwards] {
        if (dropped()) {
            logEvent(QStringLiteral("%1 loses %2 to %3").arg(label(), what, peerText(to, port)));
            return;
        }
        QUdpSocket *from = answerSocket();
        // The loop runs duplicates + 1 times: duplicates 2 sends three identical datagrams.
        for (int copy = 0; copy <= profile.behaviour.duplicates; ++copy) {
            const qint64 written = from->writeDatagram(datagram, to, port);
            if (logsTraffic())
                logTraffic(QStringLiteral("%1 -> %2, %3 bytes to %4 from port %5%6")
                               .arg(label(), what)
                               .arg(written)
                               .arg(peerText(to, port))
                               .arg(from->localPort())
                               .arg(copy > 0 ? QStringLiteral(" (duplicate %1)").arg(copy) : QString()));
        }
        if (afterwards)
            afterwards();
    };
    // With no wait the send happens inside this call, so afterwards runs before answer returns.
    if (wait > 0)
        QTimer::singleShot(wait, this, send);
    else
        send();
}

// The first two bytes of a datagram hold its length field, which setLength writes high byte first;
// each kind breaks the protocol in its own way.
QByteArray SimulatedDevice::garbageDatagram(int kind)
{
    auto randomBytes = [this](int size) {
        QByteArray bytes(size, '\0');
        for (char &byte : bytes)
            byte = char(random.bounded(256));
        return bytes;
    };
    auto setLength = [](QByteArray &bytes, int length) {
        bytes[0] = char((length >> 8) & 0xFF);
        bytes[1] = char(length & 0xFF);
    };
    switch (kind) {
    case 0: {  // random bytes whose length field is wrong (never 5 bytes: that would be an acknowledgement)
        // size is 6 to 63 and the length field size+1 to size+200, so the field always exceeds the
        // bytes sent; 10 bytes may claim 11 to 210.
        int size = 6 + int(random.bounded(58));
        QByteArray bytes = randomBytes(size);
        setLength(bytes, size + 1 + int(random.bounded(200)));
        return bytes;
    }
    case 1: {  // a discovery reply cut short, its length field matching the shorter size
        QByteArray bytes = Datagram::encodeDiscoveryReply(state.network);
        // size runs from 4 to DiscoveryReplySize - 1, so the reply is always cut, while its length
        // field matches the cut size.
        const int size = 4 + int(random.bounded(Datagram::DiscoveryReplySize - 4));
        bytes.truncate(size);
        setLength(bytes, size);
        return bytes;
    }
    case 2:  // an acknowledgement of a command nobody sent
        // The command code runs from 0xE0 to 0xEF.
        return Datagram::encodeAcknowledgement(quint8(0xE0 + random.bounded(16)), Acknowledge);
    case 3: {  // a model reply whose length field lies
        QByteArray bytes = Datagram::encodeModelReply(0xDEAD, 0xBEEF);
        // One byte more than the encoded length field states.
        bytes.append(char(0));
        return bytes;
    }
    case 4: {  // a big datagram of noise
        QByteArray bytes = randomBytes(600);
        // The field claims 0xFFFF bytes where only 600 arrive.
        setLength(bytes, 0xFFFF);
        return bytes;
    }
    case 5:  // an empty datagram
        return QByteArray();
    default:  // a discovery request echoed back
        return Datagram::discoveryRequest();
    }
}

void SimulatedDevice::sendGarbage(const QHostAddress &to, quint16 port, int remaining)
{
    if (remaining <= 0)
        return;
    const int now = qMin(remaining, FloodChunk);
    for (int i = 0; i < now; ++i) {
        // garbageKind outlives this call, so the next discovery continues the cycle through the
        // seven kinds where the last one stopped.
        answerSocket()->writeDatagram(garbageDatagram(garbageKind), to, port);
        garbageKind = (garbageKind + 1) % 7;
    }
    logTraffic(QStringLiteral("%1 -> %2 garbage datagrams to %3").arg(label()).arg(now).arg(peerText(to, port)));
    // Each later chunk is a new call with what is left, so the event loop runs between chunks.
    if (remaining > now)
        QTimer::singleShot(FloodChunkGapMs, this, [this, to, port, remaining, now] { sendGarbage(to, port, remaining - now); });
}

void SimulatedDevice::sendFlood(const QHostAddress &to, quint16 port, int remaining)
{
    // open made the second socket whenever the profile's flood is above zero, and flood replies
    // always leave from it, wrongPort or not.
    if (remaining <= 0 || !otherPortSocket)
        return;
    // Its own MAC with other values: a tool that let these through would show the wrong device.
    Datagram::DeviceInfo forged = state.network;
    forged.hostName = QStringLiteral("FLOOD");
    forged.ip = QStringLiteral("0.0.0.0");
    // Encoded once and sent unchanged in every copy of this chunk.
    const QByteArray bytes = Datagram::encodeDiscoveryReply(forged);
    const int now = qMin(remaining, FloodChunk);
    for (int i = 0; i < now; ++i)
        otherPortSocket->writeDatagram(bytes, to, port);
    logTraffic(QStringLiteral("%1 -> %2 flood discovery replies to %3 from port %4")
                   .arg(label())
                   .arg(now)
                   .arg(peerText(to, port))
                   .arg(otherPortSocket->localPort()));
    if (remaining > now)
        QTimer::singleShot(FloodChunkGapMs, this, [this, to, port, remaining, now] { sendFlood(to, port, remaining - now); });
}

QString SimulatedDevice::stateText() const
{
    // Describes state, the settings applied so far, not bootedWith, which discovery still reports
    // until the next restart.
    const Datagram::DeviceInfo &network = state.network;
    return QStringLiteral("name \"%1\" %2 ip %3 mask %4 gateway %5 dns %6 %7 mac %8")
        .arg(network.hostName, network.isDhcp ? QStringLiteral("DHCP") : QStringLiteral("STATIC"), network.ip,
             network.netmask, network.gateway, network.primaryDns, network.secondaryDns, network.mac);
}

} // namespace DevSim
