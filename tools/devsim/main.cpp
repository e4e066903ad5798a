// orvo-devsim: plays any number of ORVO devices (cameras and the KPL-500 panel) on UDP
// port 5002, so that the tool can be tried and tested without hardware.
#include "deviceprofile.h"
#include "log.h"
#include "sandboxguard.h"
#include "simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include <sys/resource.h>

using namespace DevSim;

namespace {

// Shown by --help as the application description. The raw string keeps its line breaks, so each
// paragraph and the key list appear exactly as laid out here.
const char *Description = R"(Plays ORVO devices on UDP port 5002: every device has a local address (its own, or
one it shares with others), a MAC, host name, addressing mode, IPv4 settings, vendor and product id and model name.
It answers discovery (ETH_REQ), model (GET_MODEL) and model-name (GET_MODEL_NAME)
queries, applies SET_DHCPNAME, SET_DHCPMODE, SET_IPADR, SET_NETMASK, SET_GATEWAY,
SET_PRIDNS, SET_SECDNS, SET_MACADR and E2P_DEFAULT to its settings, restarts on RESET,
and acknowledges every command (0x06, or 0x15 when it refuses).

Devices come from --address (one each), --count with --first-address (consecutive
addresses within one /24, or with --span within a wider network, passing over every .0
and .255), then --device descriptions, numbered in that order. A description is
key=value pairs separated by commas:
  address=A (required)  mac=02:4E:56:06:00:01  name=Cam-1  mode=dhcp|static
  ip=A netmask=A gateway=A dns1=A dns2=A  model=camera|panel  vid=0927 pid=5713
  model-name=TEXT  refuse=SET_IPADR+RESET  silent=SET_NETMASK  ignore=SET_GATEWAY
  lose-first=RESET  drop=PERCENT  delay=MS jitter=MS duplicates=N  wrong-port=0|1  garbage=N  flood=N
  reboot-ms=MS restart-lag-ms=MS move=0|1
refuse: answer 0x15 and keep the setting; silent: take the command, apply nothing and
answer nothing; ignore: answer 0x06 but apply nothing (the device comes back different);
lose-first: the first of each of these commands is lost before it reaches the device;
drop: lose this percentage of the received commands and of the answers, at random;
restart-lag-ms: after RESET it still answers, with the settings of its last start, for
this long before it goes silent; move: after a restart it answers at its new fixed address.
Devices may share one address, as factory-fresh devices do: a unicast to it reaches the
one of them that is up and announced the address last (each announces it with a
gratuitous ARP when it starts and restarts), a broadcast reaches them all. A unicast from
a sender whose network does not hold the device's address never arrives.
Generated devices: hosts named after their model, addresses as bound, the mask of
--span (255.255.255.0 by default), gateway and primary DNS the last host address of that
network, secondary DNS the one before (.254 and .253 of a /24). With --model mixed every
fourth device is a KPL-500 panel (vid 0927, pid 5713) and every sixth has a MAC
without the maker's prefix 02:4E:56:06:; with --mode mixed every third uses DHCP.

Safety: it starts only inside a private network namespace of scripts/sandbox (whose
up interfaces are all lo or orvo*), or with loopback addresses alone.

Examples:
  scripts/sandbox build/bin/orvo-devsim --count 12 --first-address 10.77.0.10 --create-on orvo1
  ORVO_SANDBOX_SITE=1 scripts/sandbox build/bin/orvo-devsim --count 1000 --first-address 10.78.0.10 \
      --span 16 --create-on orvo3 --quiet
  scripts/sandbox build/bin/orvo-devsim --address 10.77.0.2 --device address=10.77.0.3,model=panel,refuse=SET_IPADR)";

// What parseOptions hands to main: the devices in their numbering order, the seed for the
// simulator's random choices, and the interface named by --create-on, which stays empty when no
// addresses are to be added.
struct Options {
    QList<DeviceProfile> profiles;
    quint32 seed = 1;
    QString createOn;
};

// An absent option leaves *value untouched, so the caller's initial value acts as the default. A
// given value must parse as a non-negative int, so "-5", "3.5" or "abc" each fail, and the error
// names the option.
bool parseNumber(const QCommandLineParser &parser, const QString &name, int *value, QString *error)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const int parsed = parser.value(name).toInt(&ok);
    if (!ok || parsed < 0) {
        *error = QStringLiteral("--%1 needs a number >= 0").arg(name);
        return false;
    }
    *value = parsed;
    return true;
}

// `count` addresses from `first` on, within the /span of `first`. Past a /24 they go on in
// the next one, passing over every .0 and .255: many hosts treat those as a network's own.
bool consecutiveAddresses(const QHostAddress &first, int count, int span, QList<QHostAddress> *into)
{
    const quint32 last = (first.toIPv4Address() | (0xFFFFFFFFu >> span)) - 1;  // before the broadcast
    quint32 address = first.toIPv4Address();
    for (int i = 0; i < count; ++address) {
        // Running past the last host means the count does not fit. The addresses already appended
        // stay in *into, but the caller then gives up.
        if (address > last)
            return false;
        const quint32 octet = address & 0xFF;
        // Within a single /24 the range already stops before .255, so the skip only matters once
        // the walk crosses into the next /24.
        if (span < 24 && (octet == 0 || octet == 255))
            continue;
        *into << QHostAddress(address);
        ++i;
    }
    return true;
}

// Devices are numbered in the order they are added: every --address first, then the --count
// addresses, then each --device. The index drives generatedProfile's mixed pattern, so changing
// the options changes which devices become panels, use DHCP or carry a foreign MAC.
bool parseOptions(const QCommandLineParser &parser, Options *options, QString *error)
{
    Defaults defaults;
    // The option's default value is "mixed", so an absent --model lands in neither branch and
    // keeps the Mixed value from Defaults.
    const QString models = parser.value(QStringLiteral("model"));
    if (models == QLatin1String("camera"))
        defaults.models = Defaults::Models::Camera;
    else if (models == QLatin1String("panel"))
        defaults.models = Defaults::Models::Panel;
    else if (models != QLatin1String("mixed")) {
        *error = QStringLiteral("--model is camera, panel or mixed");
        return false;
    }
    const QString modes = parser.value(QStringLiteral("mode"));
    if (modes == QLatin1String("dhcp"))
        defaults.modes = Defaults::Modes::Dhcp;
    else if (modes == QLatin1String("static"))
        defaults.modes = Defaults::Modes::Static;
    else if (modes != QLatin1String("mixed")) {
        *error = QStringLiteral("--mode is dhcp, static or mixed");
        return false;
    }

    // These fill the Behaviour inside the Defaults that generatedProfile receives for every
    // device. A --device description can still override them for its own device.
    Behaviour &behaviour = defaults.behaviour;
    if (!parseNumber(parser, QStringLiteral("delay"), &behaviour.delayMs, error)
        || !parseNumber(parser, QStringLiteral("jitter"), &behaviour.jitterMs, error)
        || !parseNumber(parser, QStringLiteral("duplicates"), &behaviour.duplicates, error)
        || !parseNumber(parser, QStringLiteral("garbage"), &behaviour.garbage, error)
        || !parseNumber(parser, QStringLiteral("flood"), &behaviour.flood, error)
        || !parseNumber(parser, QStringLiteral("reboot-ms"), &behaviour.rebootMs, error)
        || !parseNumber(parser, QStringLiteral("restart-lag-ms"), &behaviour.restartLagMs, error))
        return false;
    // Parsed apart from the other numbers because it alone also has an upper bound.
    if (!parseNumber(parser, QStringLiteral("drop"), &behaviour.dropPercent, error))
        return false;
    if (behaviour.dropPercent > 100) {
        *error = QStringLiteral("--drop is a percentage, 0 to 100");
        return false;
    }
    // Plain flags without values: the option being present means true.
    behaviour.wrongPort = parser.isSet(QStringLiteral("wrong-port"));
    behaviour.moves = parser.isSet(QStringLiteral("move"));
    // Each repetition may itself list several keywords. parseRefusals appends to the list, so
    // repetitions accumulate rather than replace one another.
    for (const QString &keywords : parser.values(QStringLiteral("silent"))) {
        if (!parseRefusals(keywords, &behaviour.silent, error))
            return false;
    }
    for (const QString &keywords : parser.values(QStringLiteral("ignore"))) {
        if (!parseRefusals(keywords, &behaviour.ignored, error))
            return false;
    }
    for (const QString &keywords : parser.values(QStringLiteral("refuse"))) {
        if (!parseRefusals(keywords, &behaviour.refused, error))
            return false;
    }
    // Any non-negative int is accepted, 0 included, and is cast to the unsigned seed.
    int seed = 1;
    if (!parseNumber(parser, QStringLiteral("seed"), &seed, error))
        return false;
    options->seed = quint32(seed);
    options->createOn = parser.value(QStringLiteral("create-on"));

    // Each --address must be literal IPv4 text. A host name or an IPv6 address is rejected, not
    // resolved.
    QList<QHostAddress> addresses;
    for (const QString &text : parser.values(QStringLiteral("address"))) {
        const QHostAddress address(text);
        if (address.protocol() != QAbstractSocket::IPv4Protocol) {
            *error = QStringLiteral("--address %1 is not an IPv4 address").arg(text);
            return false;
        }
        addresses << address;
    }
    int count = 0;
    if (!parseNumber(parser, QStringLiteral("count"), &count, error))
        return false;
    const QHostAddress first(parser.value(QStringLiteral("first-address")));
    // --first-address has a default, so this fails only when the given value is not IPv4, and only
    // when --count actually asks for devices.
    if (count > 0 && first.protocol() != QAbstractSocket::IPv4Protocol) {
        *error = QStringLiteral("--first-address is not an IPv4 address");
        return false;
    }
    int span = 24;
    if (!parseNumber(parser, QStringLiteral("span"), &span, error))
        return false;
    if (span < 8 || span > 24) {
        *error = QStringLiteral("--span is a prefix length from 8 to 24");
        return false;
    }
    // Set before any profile is generated, so the --address and --device devices also announce the
    // --span mask, not just the counted ones.
    defaults.prefixLength = span;
    // The counted addresses are appended after the --address ones, so they take the indices that
    // follow.
    if (count > 0 && !consecutiveAddresses(first, count, span, &addresses)) {
        *error = QStringLiteral("--count %1 from %2 leaves its /%3").arg(count).arg(first.toString()).arg(span);
        return false;
    }
    for (const QHostAddress &address : addresses)
        options->profiles << generatedProfile(options->profiles.size(), address, defaults);

    // Each description starts from a profile generated at its own index and address, so every key
    // it omits keeps its generated value. Only address= is required.
    for (const QString &description : parser.values(QStringLiteral("device"))) {
        const QHostAddress address = addressInDescription(description);
        if (address.protocol() != QAbstractSocket::IPv4Protocol) {
            *error = QStringLiteral("--device %1: needs address=<IPv4 address>").arg(description);
            return false;
        }
        const int index = options->profiles.size();
        DeviceProfile profile = generatedProfile(index, address, defaults);
        if (!applyDescription(profile, description, index, error)) {
            *error = QStringLiteral("--device %1: %2").arg(description, *error);
            return false;
        }
        options->profiles << profile;
    }

    // Checked only after all three sources of devices have been read.
    if (options->profiles.isEmpty()) {
        *error = QStringLiteral("no devices: give --address, --count or --device (see --help)");
        return false;
    }
    return true;
}

// One socket per address (two for a device that answers from another port), plus the
// listener, the standard streams and what Qt opens: a thousand devices pass the usual
// soft limit of 1024 files. The soft limit is raised as far as the hard one allows.
bool haveFilesFor(const QList<DeviceProfile> &profiles, QString *error)
{
    // 64 is headroom for the listener, the standard streams and Qt's own files. Each device adds
    // one socket, or two when it answers from another port or floods: 1000 plain devices need
    // 1064.
    rlim_t needed = 64;
    for (const DeviceProfile &profile : profiles)
        needed += profile.behaviour.wrongPort || profile.behaviour.flood > 0 ? 2 : 1;
    rlimit limit{};
    // A failing getrlimit is not treated as an error, and the start goes ahead. A soft limit that
    // is already high enough needs no change.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= needed)
        return true;
    // An unlimited hard limit always allows the raise. A finite hard limit below the need refuses
    // the start, and the error reports both numbers.
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < needed) {
        *error = QStringLiteral("%1 devices need %2 open files, the hard limit is %3 (ulimit -Hn)")
                     .arg(profiles.size())
                     .arg(qulonglong(needed))
                     .arg(qulonglong(limit.rlim_max));
        return false;
    }
    // Only the soft limit is raised, and only to exactly the amount needed; the hard limit is
    // passed back unchanged.
    limit.rlim_cur = needed;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) {
        *error = QStringLiteral("cannot raise the open-file limit to %1").arg(qulonglong(needed));
        return false;
    }
    return true;
}

// Prints the message on standard error, prefixed with the program name, and returns exit status 1
// for main to pass on.
int fail(const QString &message)
{
    std::fprintf(stderr, "orvo-devsim: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvo-devsim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVO_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(Description));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({
        {QStringLiteral("address"), QStringLiteral("One device on this local address (repeatable)."), QStringLiteral("ADDR")},
        {QStringLiteral("count"), QStringLiteral("N devices on consecutive addresses from --first-address."), QStringLiteral("N")},
        {QStringLiteral("first-address"), QStringLiteral("First address for --count (default 10.77.0.10)."),
         QStringLiteral("ADDR"), QStringLiteral("10.77.0.10")},
        {QStringLiteral("span"),
         QStringLiteral("Let --count run on through the /PREFIX of --first-address (8 to 24, default 24: "
                        "one /24), passing over .0 and .255; generated devices announce that mask."),
         QStringLiteral("PREFIX")},
        {QStringLiteral("device"), QStringLiteral("One device described by key=value pairs (repeatable; see above)."),
         QStringLiteral("KEY=VALUE,...")},
        {QStringLiteral("create-on"),
         QStringLiteral("Add the device addresses that no interface carries to this orvo* interface (sandbox only)."),
         QStringLiteral("IFACE")},
        {QStringLiteral("model"), QStringLiteral("camera, panel or mixed (default mixed)."), QStringLiteral("KIND"),
         QStringLiteral("mixed")},
        {QStringLiteral("mode"), QStringLiteral("Addressing mode: dhcp, static or mixed (default mixed)."),
         QStringLiteral("MODE"), QStringLiteral("mixed")},
        {QStringLiteral("delay"), QStringLiteral("Wait before every answer (default 0)."), QStringLiteral("MS")},
        {QStringLiteral("jitter"), QStringLiteral("Plus a random wait of up to this (default 0)."), QStringLiteral("MS")},
        {QStringLiteral("refuse"),
         QStringLiteral("Refuse this command (0x15) and keep the settings; keywords such as SET_IPADR (repeatable)."),
         QStringLiteral("KEYWORD")},
        {QStringLiteral("silent"),
         QStringLiteral("Take this command but neither apply nor answer it (repeatable)."), QStringLiteral("KEYWORD")},
        {QStringLiteral("ignore"),
         QStringLiteral("Acknowledge this command (0x06) but do not apply it (repeatable)."), QStringLiteral("KEYWORD")},
        {QStringLiteral("drop"),
         QStringLiteral("Lose this percentage of received commands and of answers, at random (default 0)."),
         QStringLiteral("PERCENT")},
        {QStringLiteral("duplicates"), QStringLiteral("Send every answer N more times."), QStringLiteral("N")},
        {QStringLiteral("wrong-port"), QStringLiteral("Answer from a port other than 5002.")},
        {QStringLiteral("garbage"), QStringLiteral("Send N malformed datagrams after every discovery answer."),
         QStringLiteral("N")},
        {QStringLiteral("flood"),
         QStringLiteral("Send N forged copies of every discovery answer from another port."), QStringLiteral("N")},
        {QStringLiteral("reboot-ms"), QStringLiteral("Silence after RESET (default 1000)."), QStringLiteral("MS")},
        {QStringLiteral("restart-lag-ms"),
         QStringLiteral("After RESET, still answer with the old settings for this long (default 0)."), QStringLiteral("MS")},
        {QStringLiteral("move"), QStringLiteral("After a restart, answer at the new fixed address (added to --create-on).")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the jitter and garbage (default 1)."), QStringLiteral("N")},
        {QStringLiteral("quiet"), QStringLiteral("Log only starts, changes of settings and refusals, not every datagram.")},
    });
    // process ends the program itself for --help, --version and unknown option names, so the code
    // below sees only known options.
    parser.process(app);

    Options options;
    QString error;
    // Every option is validated before anything touches an interface, the open-file limit or a
    // socket.
    if (!parseOptions(parser, &options, &error))
        return fail(error);
    // Set only once parsing has succeeded. Errors go to stderr through fail and are never
    // suppressed by it.
    setQuiet(parser.isSet(QStringLiteral("quiet")));

    QList<QHostAddress> addresses;
    for (const DeviceProfile &profile : options.profiles)
        addresses << profile.address;
    // The guard runs before createAddresses, so no address is added to any interface unless the
    // namespace has passed every check.
    if (!mayRunOn(addresses, &error))
        return fail(QStringLiteral("refusing to start: %1").arg(error));
    // Without --create-on, the addresses are used as the interfaces already carry them.
    if (!options.createOn.isEmpty() && !createAddresses(addresses, options.createOn, &error))
        return fail(error);

    // On loopback alone, broadcasts from a real network must not reach the devices either.
    const bool loopbackOnly = std::all_of(addresses.cbegin(), addresses.cend(),
                                          [](const QHostAddress &address) { return address.isLoopback(); });
    // Checked after the guard and before start, which opens the sockets counted here.
    if (!haveFilesFor(options.profiles, &error))
        return fail(error);
    Simulator simulator;
    simulator.setCreateOn(options.createOn);
    // The interface name "lo" is handed over only when every address is loopback; otherwise an
    // empty name is passed.
    if (!simulator.start(options.profiles, options.seed, loopbackOnly ? QByteArray("lo") : QByteArray(), &error))
        return fail(error);

    // One line per device: label, "panel" or "camera", host name, DHCP or STATIC, vid and pid as
    // four hex digits (for example 0927, 5713), and the model name. The kind is read from the pid
    // alone, so any pid other than the panel's prints as camera.
    for (const SimulatedDevice *device : simulator.devices()) {
        const DeviceSettings &settings = device->settings();
        logEvent(QStringLiteral("%1 %2 \"%3\" %4 vid %5 pid %6 \"%7\"")
                     .arg(device->label(), settings.pid == PanelProductId ? QStringLiteral("panel") : QStringLiteral("camera"),
                          settings.network.hostName,
                          settings.network.isDhcp ? QStringLiteral("DHCP") : QStringLiteral("STATIC"))
                     .arg(settings.vid, 4, 16, QLatin1Char('0'))
                     .arg(settings.pid, 4, 16, QLatin1Char('0'))
                     .arg(settings.modelName));
    }
    // Logged as an event, so it appears even under --quiet. A watching process can wait for this
    // line before it sends anything.
    logEvent(QStringLiteral("orvo-devsim: %1 devices ready, UDP port %2")
                 .arg(simulator.devices().size())
                 .arg(Datagram::DevicePort));

    // Leave through the event loop on SIGTERM/SIGINT, so the sockets close in order.
    for (int signalNumber : {SIGTERM, SIGINT})
        std::signal(signalNumber, [](int) { QCoreApplication::quit(); });
    // Runs until quit is called, which the signal handlers above do.
    return app.exec();
}
