/*
 * Drives one device's save, reboot or factory reset as a timed series of commands, then watches
 * the device come back after a reboot. A start method checks and plans the steps, prepare clears
 * what a previous run left, and begin asks the controller's RunScheduler for a turn before
 * admitted, sendNext and sendStep send the steps one by one. stepTimeout resends a step or gives
 * up on it, and credit records an answer to the step that awaits says is pending. finish turns the
 * step states into an Outcome, then either starts a return watch on the shared ReturnWatcher or
 * releases the turn; endWatch ends that watch, and both paths emit completed. The device table's
 * claims and the scheduler's view of this run's addresses are shared with other runs, and message
 * and returnMessage turn the final state into the window's text.
 */
#include "configurationrun.h"

#include "devicecommands.h"
#include "logging.h"
#include "orvo.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>

namespace {

// The window's texts live in the device page's translation context.
QString ui(const char *text)
{
    // Every text below is marked with QT_TRANSLATE_NOOP in the same "ModelListItem" context, so
    // the strings can be extracted for translation where they are written and are looked up here
    // at run time.
    return QCoreApplication::translate("ModelListItem", text);
}

// startSave looks for this text anywhere in a device's MAC to set the plan's maker fact.
constexpr const char *MakerMacPrefix = "02:4E:56:06:";

QString fieldLabel(SettingsCheck::Field field)
{
    return SettingsChecker::fieldLabel(field);
}

// Maps a difference key ("mode" or one of the fields' keys) to the label shown for it. A key that
// matches no field's key is shown as it stands.
QString differenceLabel(const QString &key)
{
    if (key == QLatin1String("mode"))
        return ui(QT_TRANSLATE_NOOP("ModelListItem", "Addressing mode"));
    // Built once, on the first call; only these six fields are looked up by key.
    static const QList<SettingsCheck::Field> fields{
        SettingsCheck::Field::HostName,   SettingsCheck::Field::IpAddress,  SettingsCheck::Field::Netmask,
        SettingsCheck::Field::Gateway,    SettingsCheck::Field::PrimaryDns, SettingsCheck::Field::SecondaryDns};
    for (SettingsCheck::Field field : fields) {
        if (SettingsCheck::fieldKey(field) == key)
            return fieldLabel(field);
    }
    return key;
}

// A watch that a start for another device ended: the device may be back or not; nobody looked.
QString watchEndedText(const QString &name, const QString &mac)
{
    // %1 is the watched device's name and %2 its MAC, so two devices that share a name can still
    // be told apart.
    return ui(QT_TRANSLATE_NOOP("ModelListItem",
                                "No longer watching for %1 (%2): another device's run started; whether it came back was not checked."))
        .arg(name, mac);
}

} // namespace

ConfigurationRun::Timing ConfigurationRun::Timing::scaled(double factor) const
{
    // Works on a copy, so the Timing it is called on stays as it is.
    Timing timing = *this;
    // Every wait is scaled and rounded, but never drops below 1 ms. For example, a 300 ms pause at
    // factor 0.5 becomes 150, and a 1 ms pause at 0.1 rounds to 0 and is raised back to 1.
    for (int *wait : {&timing.commandPauseMs, &timing.addressPauseMs, &timing.settleMs, &timing.lastAnswerWaitMs,
                      &timing.returnTimeoutMs, &timing.returnIntervalMs, &timing.restartAllowanceMs})
        *wait = qMax(1, qRound(*wait * factor));
    // Scaling down never takes the last-answer wait below 500 ms, or below its own unscaled value
    // when that is smaller. At factor 0.1, 2000 ms scales to 200 and is raised to 500, while 300
    // ms scales to 30 and is raised to 300. Scaling up keeps the larger, scaled value.
    timing.lastAnswerWaitMs = qMax(timing.lastAnswerWaitMs, qMin(lastAnswerWaitMs, 500));
    return timing;
}

ConfigurationRun::ConfigurationRun(ORVO *controller, QObject *parent)
    : QObject(parent)
    , controller(controller)
    , watcher(ReturnWatcher::of(controller))
    , scheduler(RunScheduler::of(controller))
{
    // Each step restarts the timer with its own wait, so it must not repeat by itself.
    stepTimer.setSingleShot(true);
    // The devices were always given at least these pauses; a coarse timer may fire 5 % early.
    stepTimer.setTimerType(Qt::PreciseTimer);
    connect(&stepTimer, &QTimer::timeout, this, &ConfigurationRun::stepTimeout);
    // While a watch runs, the shown seconds are rechecked every 200 ms; updateCountdown stops this
    // timer once no watch is on.
    countdownTimer.setInterval(200);
    connect(&countdownTimer, &QTimer::timeout, this, &ConfigurationRun::updateCountdown);
    // "clear" empties the list: a run never goes on with a device that is no longer listed.
    connect(controller, &ORVO::scanOrvoNumberSignal, this, [this](int count) {
        if (count == 0)
            leftTheList();
    });
    // Each run reports to the recorder when it completes; the journaled flag keeps the destructor
    // from reporting the same run a second time.
    connect(this, &ConfigurationRun::completed, this, &ConfigurationRun::journalRun);
}

namespace {
// A function-local static, so there is one Recorder per controller, shared by every run on that
// controller. The table holds raw pointers: a recorder stays registered until setRecorder is
// called with null.
QHash<const ORVO *, ConfigurationRun::Recorder *> &recorders()
{
    static QHash<const ORVO *, ConfigurationRun::Recorder *> byController;
    return byController;
}
} // namespace

void ConfigurationRun::setRecorder(const ORVO *controller, Recorder *recorder)
{
    if (recorder)
        recorders().insert(controller, recorder);
    else
        recorders().remove(controller);
}

ConfigurationRun::Recorder *ConfigurationRun::recorderOf(const ORVO *controller)
{
    return recorders().value(controller);
}

void ConfigurationRun::journalRun()
{
    // Reports at most once per run; begin clears the flag, so each new run is reported again.
    if (journaled)
        return;
    journaled = true;
    if (Recorder *recorder = recorderOf(controller))
        recorder->runEnded(*this);
}

ConfigurationRun::~ConfigurationRun()
{
    // The window closed while it sent or watched: the journal keeps what happened so far.
    if (!journaled && isBusy()) {
        // A run torn down mid-way counts as interrupted by the user, and a watch still going is
        // recorded as Interrupted rather than left as Watching.
        interruptedByUser = true;
        if (returnState == Return::Watching)
            returnState = Return::Interrupted;
        journalRun();
    }
    // Removes this run from the watcher's watches and from the scheduler's turns before the object
    // goes away.
    watcher->unwatch(this);
    scheduler->release(this);
}

QString ConfigurationRun::settingLabel(Datagram::Command command)
{
    // Maps each command to the label of the field it sets. Any command without a label of its own
    // falls back to its protocol keyword.
    switch (command) {
    case Datagram::Command::SetDhcpName:
        return fieldLabel(SettingsCheck::Field::HostName);
    case Datagram::Command::SetDhcpMode:
        return differenceLabel(QStringLiteral("mode"));
    case Datagram::Command::SetIpAdr:
        return fieldLabel(SettingsCheck::Field::IpAddress);
    case Datagram::Command::SetGateway:
        return fieldLabel(SettingsCheck::Field::Gateway);
    case Datagram::Command::SetNetmask:
        return fieldLabel(SettingsCheck::Field::Netmask);
    case Datagram::Command::SetPriDns:
        return fieldLabel(SettingsCheck::Field::PrimaryDns);
    case Datagram::Command::SetSecDns:
        return fieldLabel(SettingsCheck::Field::SecondaryDns);
    case Datagram::Command::Reset:
        return ui(QT_TRANSLATE_NOOP("ModelListItem", "Reboot"));
    case Datagram::Command::E2pDefault:
        return ui(QT_TRANSLATE_NOOP("ModelListItem", "Factory settings"));
    default:
        return QString::fromLatin1(Datagram::commandInfo(command).keyword);
    }
}

QString ConfigurationRun::settingLabel(const QString &key)
{
    // The batch keys "reboot" and "default" stand for the two commands that set no field; every
    // other key is treated as a difference key.
    if (key == QLatin1String("reboot"))
        return settingLabel(Datagram::Command::Reset);
    if (key == QLatin1String("default"))
        return settingLabel(Datagram::Command::E2pDefault);
    return differenceLabel(key);
}

// Used by starts that end before anything is sent. Emitting stateChanged lets the window show the
// outcome without a run ever having begun.
void ConfigurationRun::setResult(Kind kind, Outcome outcome)
{
    runKind = kind;
    result = outcome;
    emit stateChanged();
}

QStringList ConfigurationRun::othersAt(const QHostAddress &address) const
{
    // The device table knows every device that answered from the devices' port, with the
    // addresses devices are about to take; the list also holds devices that answer from
    // another port.
    QStringList macs = controller->table().othersAt(address, mac);
    // Normalised to plain IPv4 text, so it compares equal to the IP strings in the listed records.
    const QString text = QHostAddress(address.toIPv4Address()).toString();
    // Adds listed devices that answered from this address, or list it as their IP, skipping this
    // device and any MAC the table already gave.
    for (int other = 0; other < controller->listedDeviceCount(); ++other) {
        const DeviceRecord device = controller->deviceAt(other);
        if (device.mac == mac || macs.contains(device.mac))
            continue;
        if (controller->replyAddressAt(other).isEqual(address, QHostAddress::ConvertV4MappedToIPv4) || device.ip == text)
            macs << device.mac;
    }
    return macs;
}

bool ConfigurationRun::prepare(Kind kind, const QString &deviceMac, Start *refusal)
{
    // A start while another is running changes nothing: every field still belongs to the run in
    // progress.
    if (running) {
        *refusal = Busy;  // one run at a time: a second one is never interleaved
        return false;
    }
    if (isWatching()) {
        if (deviceMac == mac) {
            *refusal = Busy;  // its return is still being checked: a new start would hide it
            return false;
        }
        // Another device: this watch ends as a run of its own, complete with what it
        // found, so whoever records runs has it; the new run then says that it ended it.
        qCDebug(lcCommands).noquote() << "Return check of" << mac << "ended by a new start";
        // True only while endWatch emits its signals, so a listener reading returnMessage then
        // gets the text about another device's start. It is cleared again below, before the new
        // run sets its own state.
        watchEndedByStart = true;
        endWatch(Return::Interrupted);
        // Kept after endWatch, while displayName and mac still name the watched device;
        // endedWatchMessage reports them to the new run.
        endedWatchName = displayName;
        endedWatchMac = mac;
    } else {
        endedWatchName.clear();
        endedWatchMac.clear();
    }
    watchEndedByStart = false;
    // Gives back any turn left from the previous run, so begin asks for a fresh one.
    scheduler->release(this);
    returnState = Return::NotChecked;
    // returnState no longer says Watching, so this stops the countdown and reports zero seconds
    // left if a count was still shown.
    updateCountdown();
    differenceKeys.clear();
    invalid.clear();
    conflictRow = -1;
    stepList.clear();
    rebootWasSent = false;
    byReturn = false;
    leftList = false;
    interruptedByUser = false;
    stopping = false;
    phaseTwoFrom = -1;
    moveTarget.clear();
    moveSteps.clear();
    movableTo.clear();
    newAddress.clear();
    routeWait.invalidate();
    routeBlocked = false;
    resetAcknowledged = false;
    resetResent = false;
    resetsSent = 0;
    sharer.clear();
    // -1 means that no step is out; stepTimeout, interrupt and proceed all test for it.
    current = -1;
    mac = deviceMac;
    // An unknown device ends at once with NothingToSave as its outcome and UnknownDevice as its
    // refusal; nothing is planned.
    if (!DeviceCommands::holds(*controller, deviceMac)) {
        displayName.clear();
        setResult(kind, Outcome::NothingToSave);
        *refusal = UnknownDevice;
        return false;
    }
    const DeviceRecord record = DeviceCommands::recordOf(*controller, deviceMac);
    // The device as listed before the run. The return watch compares replies with it to tell an
    // old start from a new one.
    before = record;
    asked = SaveRequest();
    displayName = record.hostName;
    // This value is what currentAddress falls back to when the device table has no reply address
    // for this MAC.
    replyAddress = DeviceCommands::replyAddressOf(*controller, deviceMac);
    replyAddress = currentAddress();  // the device table's, when it has heard the device
    deviceAddress = QHostAddress(record.ip);
    addressSet.clear();
    // An address of 0 (null or not IPv4) is skipped. addresses() hands this set out and grows it
    // as the run learns of new addresses.
    for (const QHostAddress &address : {replyAddress, deviceAddress}) {
        if (address.toIPv4Address() != 0)
            addressSet.insert(address.toIPv4Address());
    }
    // Empty when no other device answers for the reply address; when it is not empty, startSave's
    // plan is told the address is shared.
    sharer = othersText(replyAddress);
    runKind = kind;
    return true;
}

ConfigurationRun::Start ConfigurationRun::startSave(const SaveRequest &request, bool questionsAccepted)
{
    Start refusal = Started;
    // Cleared before prepare, so a start that prepare refuses shows no check left over from an
    // earlier save.
    checked = SettingsChecker::Result();
    if (!prepare(Kind::Save, request.mac, &refusal))
        return refusal;
    const DeviceRecord record = before;
    checked = SettingsChecker::check(request, SettingsChecker::contextFor(*controller, mac));
    // The name as the device will hold it, a panel's prefix included.
    if (checked.nameChanged())
        displayName = checked.heldName;

    // A refused field ends the save before anything goes out; the fields are kept for message and
    // invalidFieldKeys.
    if (checked.refused()) {
        invalid = checked.fieldsWith(SettingsChecker::Verdict::Refused);
        qCWarning(lcCommands).noquote() << "Save refused before sending:" << checked.texts(SettingsChecker::Verdict::Refused).join(QStringLiteral("; "));
        setResult(Kind::Save, Outcome::InvalidInput);
        return InvalidInput;
    }
    if (checked.unchanged()) {
        setResult(Kind::Save, Outcome::NothingToSave);  // nothing differs: nothing to send, no reboot
        return NothingToSave;
    }
    // Where commands without a MAC may go, as the device table tells it now.
    const QString ownAddress = QHostAddress(replyAddress.toIPv4Address()).toString();
    const DeviceTable &table = controller->table();
    SavePlan::Facts facts;
    facts.listedIp = record.ip;
    facts.replyAddress = ownAddress;
    // Only whether the prefix appears in the MAC is passed on; the plan decides what that changes.
    facts.maker = record.mac.contains(QLatin1String(MakerMacPrefix));
    facts.onLink = table.isOnLink(replyAddress);
    facts.shared = !sharer.isEmpty();
    // A DHCP request counts as on link, since it asks for no fixed address to be checked.
    facts.wantedOnLink = !request.fixedAddress || table.isOnLink(QHostAddress(SettingsCheck::normalisedIpv4(request.ip)));
    facts.nameChanged = checked.nameChanged();
    facts.addressChanged = checked.addressChanged();
    // The plan gets the same pauses this run waits between steps, so its step pauses match what
    // stepTimeout enforces.
    const SavePlan::Plan saving = SavePlan::forSave(request, facts, {timing.commandPauseMs, timing.addressPauseMs, timing.settleMs});
    if (saving.refusal == SavePlan::Refusal::Unreachable) {
        qCWarning(lcCommands).noquote() << "Save refused before sending:" << mac << "is at" << ownAddress
                                        << "which is not on this computer's network";
        // Recorded as Unreachable; the message then names the reply address that is off this
        // computer's network.
        setResult(Kind::Save, Outcome::Unreachable);
        return AddressShared;
    }
    if (saving.refusal == SavePlan::Refusal::AddressShared) {
        qCWarning(lcCommands).noquote() << "Save refused before sending:" << mac << "shares" << ownAddress << "with" << sharer;
        setResult(Kind::Save, Outcome::AddressShared);
        return AddressShared;
    }
    // When a question is still open, nothing is sent and nothing changes in the device table.
    // conflictRow carries the row whose address the request would take, for the window's question.
    if (!questionsAccepted && !checked.fieldsWith(SettingsChecker::Verdict::Ask).isEmpty()) {
        conflictRow = checked.addressInUseBy;
        return NeedsAnswer;  // the window asks first; nothing changes yet
    }
    // The fixed address the device will take goes into the set now, so the scheduler can order
    // this run against runs on devices that hold that address.
    if (request.fixedAddress)
        addressSet.insert(QHostAddress(SettingsCheck::normalisedIpv4(request.ip)).toIPv4Address());
    // Claimed for this device in the table when its reboot goes out (see sendStep).
    newAddress = saving.newAddress.isEmpty() ? QHostAddress() : QHostAddress(saving.newAddress);
    asked = request;
    asked.hostName = checked.heldName;

    // Set before the steps are planned, because planned() captures the move's target text for its
    // Reset step.
    if (!saving.moveTo.isEmpty())
        movableTo = QHostAddress(saving.moveTo);
    QList<Planned> steps;
    for (const SavePlan::Step &step : saving.steps)
        steps << planned(step, request.fixedAddress, record.modelName);
    // Kept apart from the plan: insertMove splices these steps in only when the device's address
    // turns out to be shared or off link.
    for (const SavePlan::Step &step : saving.move)
        moveSteps << planned(step, request.fixedAddress, record.modelName);
    // The index of the first step sent after a move; moveTarget is only set when the plan already
    // has one.
    phaseTwoFrom = saving.phaseTwoFrom;
    if (phaseTwoFrom >= 0)
        moveTarget = movableTo;
    const QString dns1 = SettingsCheck::dnsToSend(request.primaryDns);
    const QString dns2 = SettingsCheck::dnsToSend(request.secondaryDns);

    // What watchReply compares replies with: the held name when it changes, the mode, and for a
    // fixed address the five addresses in normalised form.
    expected = Expected();
    expected.checkName = checked.nameChanged();
    expected.hostName = checked.heldName;
    expected.checkSettings = true;
    expected.isDhcp = !request.fixedAddress;
    // A DHCP save compares the mode only; the addresses a DHCP server hands out are not known
    // beforehand.
    if (request.fixedAddress) {
        expected.ip = SettingsCheck::normalisedIpv4(request.ip);
        expected.netmask = SettingsCheck::normalisedIpv4(request.netmask);
        expected.gateway = SettingsCheck::normalisedIpv4(request.gateway);
        expected.primaryDns = SettingsCheck::normalisedIpv4(dns1);
        expected.secondaryDns = SettingsCheck::normalisedIpv4(dns2);
    }
    begin(steps);
    return Started;
}

ConfigurationRun::Planned ConfigurationRun::planned(const SavePlan::Step &step, bool fixedAddress, const QString &model) const
{
    // Every value is captured by copy, since the function is stored in the plan and only called
    // later by sendStep with the MAC and the address of the moment.
    ORVO *orvo = controller;
    const QString value = step.value;
    const QString gateway = step.gateway;
    const QString deviceMac = mac;
    std::function<bool(const QString &, const QHostAddress &)> send;
    switch (step.command) {
    case Datagram::Command::SetDhcpName:
        // The window's save has always written these lines around the name.
        if (fixedAddress) {
            // The static and DHCP variants send the same command; they differ only in the lines
            // logged around it.
            send = [=](const QString &m, const QHostAddress &to) {
                const bool sent = DeviceCommands(*orvo).sendDhcpName(m, value, to);
                qCDebug(lcCommands).noquote() << "DHCP Name Changed(Static):" << value;
                return sent;
            };
        } else {
            send = [=](const QString &m, const QHostAddress &to) {
                qCDebug(lcCommands).noquote() << "DHCP Name Changed(DHCP) 1:" << value;
                const bool sent = DeviceCommands(*orvo).sendDhcpName(m, value, to);
                qCDebug(lcCommands).noquote() << "DHCP Name Changed(DHCP) 2:" << value;
                return sent;
            };
        }
        break;
    case Datagram::Command::SetDhcpMode:
        // The mode command does not use the address it is given; the value is sent as an integer.
        send = [=](const QString &m, const QHostAddress &) {
            const bool sent = DeviceCommands(*orvo).sendDhcpMode(m, value.toInt());
            if (value.toInt() == 1)
                qCDebug(lcCommands) << "DHCP Mode:" << true;
            return sent;
        };
        break;
    case Datagram::Command::SetIpAdr:
        // The IP command is sent with the step's gateway and without the address given.
        send = [=](const QString &m, const QHostAddress &) { return DeviceCommands(*orvo).sendIpAdr(m, value, gateway); };
        break;
    case Datagram::Command::SetGateway:
        send = [=](const QString &m, const QHostAddress &to) { return DeviceCommands(*orvo).sendGateway(m, value, to); };
        break;
    case Datagram::Command::SetNetmask:
        send = [=](const QString &m, const QHostAddress &to) { return DeviceCommands(*orvo).sendNetmask(m, value, to); };
        break;
    case Datagram::Command::SetPriDns:
        send = [=](const QString &m, const QHostAddress &to) { return DeviceCommands(*orvo).sendPrimaryDns(m, value, to); };
        break;
    case Datagram::Command::SetSecDns:
        send = [=](const QString &m, const QHostAddress &to) { return DeviceCommands(*orvo).sendSecondaryDns(m, value, to); };
        break;
    case Datagram::Command::Reset:
        // A move's reboot logs the target captured at plan time; a plain reboot logs the model.
        if (step.moves) {
            const QString target = movableTo.toString();
            send = [=](const QString &m, const QHostAddress &) {
                qCDebug(lcCommands).noquote() << "Reboot to move" << deviceMac << "to" << target;
                return DeviceCommands(*orvo).sendReset(m);
            };
        } else {
            send = [=](const QString &m, const QHostAddress &) {
                qCDebug(lcCommands).noquote() << "Do Reboot command" << model;
                return DeviceCommands(*orvo).sendReset(m);
            };
        }
        break;
    default:
        // An unplanned command always reports a refusal to build it, so sendStep finishes the run
        // at that step and leaves it and the rest as not sent.
        send = [](const QString &, const QHostAddress &) { return false; };
        break;
    }
    return Planned{step.command, step.pauseMs, send};
}

ConfigurationRun::Start ConfigurationRun::startFactoryDefault(const QString &deviceMac)
{
    Start refusal = Started;
    if (!prepare(Kind::FactoryDefault, deviceMac, &refusal))
        return refusal;
    ORVO *orvo = controller;
    // A single step, whose pause includes the settling time, since the device rewrites its
    // settings before it answers anything else.
    begin({Planned{Datagram::Command::E2pDefault, timing.commandPauseMs + timing.settleMs,
                   [=](const QString &m, const QHostAddress &) { return DeviceCommands(*orvo).sendFactoryDefault(m); }}});
    return Started;
}

ConfigurationRun::Start ConfigurationRun::startReboot(const QString &deviceMac)
{
    Start refusal = Started;
    if (!prepare(Kind::Reboot, deviceMac, &refusal))
        return refusal;
    ORVO *orvo = controller;
    // An empty Expected checks neither name nor settings, so watchReply counts the device as back
    // only once it has been seen gone.
    expected = Expected();  // back at all is what a plain reboot asks
    begin({Planned{Datagram::Command::Reset, timing.commandPauseMs, [=](const QString &m, const QHostAddress &) { return DeviceCommands(*orvo).sendReset(m); }}});
    return Started;
}

void ConfigurationRun::begin(const QList<Planned> &steps, int initialDelayMs)
{
    // Rebuilds the step list from the plan with every step not sent; nextStep starts at the first
    // step.
    plan = steps;
    stepList.clear();
    for (const Planned &planned : plan)
        stepList << Step{planned.command, StepState::NotSent};
    nextStep = 0;
    running = true;
    journaled = false;
    result = Outcome::None;
    pendingInitialDelay = initialDelayMs;
    // When the scheduler does not admit the run, it stays queued and sends nothing. admitted() is
    // what lets it go.
    queued = !scheduler->admit(this);
    // Emitted before anything is sent, so listeners see running and queued first; BatchRun arms no
    // deadline while a run is queued.
    emit stateChanged();
    if (queued) {
        qCDebug(lcCommands).noquote() << "Run on" << mac << "waits for the run on a device that shares its address";
        return;
    }
    admitted();
}

void ConfigurationRun::admitted()
{
    // A run stopped or finished while it waited does not start when its turn comes.
    if (!running || stopping)
        return;
    const bool wasQueued = queued;
    queued = false;
    if (wasQueued)
        emit stateChanged();
    // A pending initial delay goes through stepTimeout, which sees no current step and calls
    // sendNext.
    if (pendingInitialDelay > 0)
        stepTimer.start(pendingInitialDelay);
    else
        sendNext();
}

void ConfigurationRun::sendNext()
{
    current = -1;
    // A refusal stops the run: nothing more goes to a device that said no.
    for (const Step &step : qAsConst(stepList)) {
        if (step.state == StepState::Refused) {
            finish();
            return;
        }
    }
    if (stopping || nextStep >= plan.size()) {
        finish();
        return;
    }
    // Phase two waits for the device to answer at its move target. After moved(), replyAddress
    // equals moveTarget, so the sendNext it calls goes straight on to send.
    if (nextStep == phaseTwoFrom && !movingWatch && replyAddress != moveTarget) {
        startWatch(Watching::Move);  // the rest goes to its new address once it answers there
        return;
    }
    sendStep(nextStep++);
}

void ConfigurationRun::sendStep(int index)
{
    // The list may have been searched again meanwhile: the device is found by its MAC, so a
    // command never goes to whichever device now holds the old row.
    if (!DeviceCommands::holds(*controller, mac)) {
        qCWarning(lcCommands).noquote() << "Run stopped:" << mac << "is no longer listed";
        leftList = true;
        finish();
        return;
    }
    QHostAddress to;
    // Only unicast commands depend on where they go; the others are addressed by MAC and `to`
    // stays null.
    const bool unicast = Datagram::commandInfo(plan.at(index).command).commandClass == Datagram::UnicastClass;
    if (unicast) {
        // Decided now, from what the devices announce now: a command without a MAC reaches
        // whichever device answers for the address, so it goes only where this device alone is.
        // Only the device table here: it follows every reply and return, while the list's rows
        // keep the values a device had when it was listed.
        to = currentAddress();
        const DeviceTable &table = controller->table();
        // Off link or shared: when a move is planned and none has been spliced in yet, it is
        // inserted and sending goes on with it; otherwise the step waits for the address to clear.
        if (!table.isOnLink(to) || !table.othersAt(to, mac).isEmpty()) {
            if (!moveSteps.isEmpty() && phaseTwoFrom < 0) {
                insertMove(index);
                sendNext();
            } else {
                waitForRoute(index);
            }
            return;
        }
        // The route is clear again, so a later wait starts its own timeout from zero.
        routeWait.invalidate();
        // The device table shows a new reply address; it becomes the run's, and the scheduler is
        // told so that runs sharing the new address are ordered against this one.
        if (!to.isEqual(replyAddress, QHostAddress::ConvertV4MappedToIPv4)) {
            replyAddress = to;
            addressSet.insert(to.toIPv4Address());
            scheduler->addressesChanged(this);
        }
    }
    // The count starts again only for a new step; resending the same step keeps counting, which is
    // what stepTimeout compares with the retries.
    if (index != current)
        tries = 0;
    current = index;
    finalWait = false;
    const Planned &planned = plan.at(index);
    if (!planned.send(mac, to)) {
        finish();  // the controller refused to build it: it and the rest stay "not sent"
        return;
    }
    // The command was built but the write failed: the step is marked SendFailed, and finish
    // reports SendFailed unless a refusal or leaving the list comes first.
    if (controller->lastWriteFailed()) {
        qCWarning(lcCommands).noquote() << "Run stopped:" << Datagram::commandInfo(planned.command).keyword << "to" << mac
                                        << "could not be sent";
        stepList[index].state = StepState::SendFailed;
        finish();
        return;
    }
    ++tries;
    stepList[index].state = StepState::Pending;
    // The reboot's clock feeds resendReset's allowance, and resetsSent counts the first send as
    // well as any resends.
    if (planned.command == Datagram::Command::Reset) {
        rebootWasSent = true;
        resetClock.start();
        ++resetsSent;
        // About to take its new address: no command without a MAC goes there for another device.
        const QHostAddress claimed = index < phaseTwoFrom ? moveTarget : newAddress;
        if (!claimed.isNull())
            controller->table().claim(mac, claimed);
    }
    stepClock.start();
    // After the step's pause, stepTimeout either moves on (if it was answered) or decides whether
    // to resend.
    stepTimer.start(planned.pauseMs);
}

QHostAddress ConfigurationRun::currentAddress() const
{
    // The device table follows every reply, so its address wins; the run's own address is used
    // only when the table has none for this MAC.
    if (const DeviceTable::Entry *entry = controller->table().find(mac)) {
        if (!entry->replyAddress.isNull())
            return entry->replyAddress;
    }
    return replyAddress;
}

QString ConfigurationRun::othersText(const QHostAddress &address) const
{
    // Names only the first other device found, with its announced name from the table, or else its
    // name in the list.
    const QStringList macs = othersAt(address);
    if (macs.isEmpty())
        return QString();
    const QString other = macs.first();
    QString name;
    if (const DeviceTable::Entry *entry = controller->table().find(other))
        name = entry->announced.hostName;
    else
        name = controller->deviceAt(controller->rowOfMac(other)).hostName;
    return QStringLiteral("%1 (%2)").arg(name, other);
}

// Splices the move in at `index`. For example, with plan [Name, Mode, Ip, Gateway, Reset], index 1
// and move [A, B, Reset], the plan becomes [Name, A, B, Reset, Gateway, Reset] and phaseTwoFrom is
// 1 + 3 = 4. Mode and Ip are dropped because the move carries them, and the remaining steps keep
// their states.
void ConfigurationRun::insertMove(int index)
{
    qCDebug(lcCommands).noquote() << mac << "shares" << currentAddress().toString() << "or is not on this network now:"
                                  << "moved by MAC to" << movableTo.toString() << "first";
    QList<Planned> rest;
    QList<Step> restSteps;
    for (int i = index; i < plan.size(); ++i) {
        const Datagram::Command command = plan.at(i).command;
        if (command == Datagram::Command::SetDhcpMode || command == Datagram::Command::SetIpAdr)
            continue;  // the move carries them
        rest << plan.at(i);
        restSteps << stepList.at(i);
    }
    plan = plan.mid(0, index) + moveSteps + rest;
    QList<Step> moving;
    for (const Planned &planned : qAsConst(moveSteps))
        moving << Step{planned.command, StepState::NotSent};
    stepList = stepList.mid(0, index) + moving + restSteps;
    phaseTwoFrom = index + moveSteps.size();
    moveTarget = movableTo;
    nextStep = index;
    current = -1;
    addressSet.insert(moveTarget.toIPv4Address());
    scheduler->addressesChanged(this);
    emit stateChanged();
}

void ConfigurationRun::waitForRoute(int index)
{
    // The wait's clock starts only at the first blocked try, so a retry does not extend the
    // timeout.
    if (!routeWait.isValid()) {
        routeWait.start();
        qCDebug(lcCommands).noquote() << "Run on" << mac << "waits: another device is at" << currentAddress().toString();
    }
    nextStep = index;
    current = -1;
    // After returnTimeoutMs blocked, or when stopped, the run ends as AddressShared and names
    // whoever holds the address now.
    if (routeWait.elapsed() >= timing.returnTimeoutMs || stopping) {
        sharer = othersText(currentAddress());
        routeBlocked = true;
        finish();
        return;
    }
    // Tries again after one command pause; stepTimeout sees no current step and calls sendNext,
    // which resends from nextStep.
    stepTimer.start(qMax(1, timing.commandPauseMs));
}

void ConfigurationRun::stepTimeout()
{
    // With no step out, this timeout is the initial delay or a route retry, and either just sends
    // on.
    if (current < 0) {
        sendNext();  // the settling time before a lone reboot is over
        return;
    }
    // An answered step waits out its full pause before the next one.
    if (stepList.at(current).state != StepState::Pending) {
        proceed();  // answered, and its pause is over
        return;
    }
    // The final wait has passed without an answer: the step counts as NoAnswer and the run goes
    // on.
    if (finalWait) {
        stepList[current].state = StepState::NoAnswer;
        proceed();
        return;
    }
    const Planned &planned = plan.at(current);
    // Even a command without a pause gets a pause's time to answer before it counts as lost.
    const qint64 window = qMax(planned.pauseMs, timing.commandPauseMs);
    if (stepClock.elapsed() < window) {
        stepTimer.start(int(window - stepClock.elapsed()));
        return;
    }
    // The settings carry absolute values: sending one again is harmless. A reboot or a
    // factory reset is never repeated; the watch tells whether the device restarted.
    const bool resendable = planned.command != Datagram::Command::Reset && planned.command != Datagram::Command::E2pDefault;
    // tries is 1 after the first send, so with retries = 2 a setting is sent at most three times
    // (tries 1 and 2 resend, 3 does not). Once the sends are used up, the step gets
    // lastAnswerWaitMs for a late answer.
    if (resendable && !stopping && tries <= timing.retries) {
        qCDebug(lcCommands).noquote() << "No answer to" << Datagram::commandInfo(planned.command).keyword << "from" << mac
                                      << "- sent again, try" << tries + 1;
        sendStep(current);
        return;
    }
    finalWait = true;
    stepTimer.start(timing.lastAnswerWaitMs);
}

void ConfigurationRun::proceed()
{
    stepTimer.stop();
    // The last step ends the run here, without a pass through sendNext.
    if (current >= 0 && current == plan.size() - 1) {
        finish();
        return;
    }
    sendNext();
}

QSet<quint32> ConfigurationRun::addresses() const
{
    return addressSet;
}

// A null address gives 0, which is what holds and takes report for "no address".
quint32 ConfigurationRun::holds() const
{
    return replyAddress.toIPv4Address();
}

quint32 ConfigurationRun::takes() const
{
    return newAddress.toIPv4Address();
}

bool ConfigurationRun::awaits(const QHostAddress &source, quint8 code) const
{
    // After the run itself has ended, the only answer awaited is to a reboot resent during the
    // watch, and it must come from the reply address.
    if (!running && resetResent && returnState == Return::Watching)
        return code == Datagram::commandInfo(Datagram::Command::Reset).code
            && source.isEqual(replyAddress, QHostAddress::ConvertV4MappedToIPv4);
    // Otherwise an answer counts only for the pending step's command code, from the device's reply
    // address.
    if (!running || current < 0 || stepList.at(current).state != StepState::Pending)
        return false;
    const Datagram::Command command = stepList.at(current).command;
    if (Datagram::commandInfo(command).code != code)
        return false;
    return source.isEqual(replyAddress, QHostAddress::ConvertV4MappedToIPv4);
}

void ConfigurationRun::credit(quint8 code, quint8 status)
{
    Q_UNUSED(code)
    if (!running) {
        // The answer to a reboot sent again during the watch.
        resetResent = false;
        if (status != Datagram::NegativeAcknowledge) {
            resetAcknowledged = true;
            // A reboot that went unanswered during the run counts as confirmed once its resend is
            // answered.
            for (Step &step : stepList) {
                if (step.command == Datagram::Command::Reset && step.state == StepState::NoAnswer)
                    step.state = StepState::Confirmed;
            }
            emit stateChanged();
        }
        return;
    }
    Step &step = stepList[current];
    step.state = status == Datagram::NegativeAcknowledge ? StepState::Refused : StepState::Confirmed;
    // A confirmed reboot does not wait out its pause: proceed finishes the run, and the watch
    // begins at once.
    if (step.command == Datagram::Command::Reset && step.state == StepState::Confirmed) {
        // It restarts now: the watch begins at once, so that even a short silence is seen.
        resetAcknowledged = true;
        proceed();
        return;
    }
    // A refusal stops the run at once; an answer lets the next step go once the pause is over.
    if (step.state == StepState::Refused || stepClock.elapsed() >= plan.at(current).pauseMs)
        proceed();
}

void ConfigurationRun::interrupt(int graceMs)
{
    if (isBusy())
        interruptedByUser = true;
    // During a move watch, the run finishes with stopping set, so no return watch follows; a
    // return watch ends as Interrupted.
    if (isWatching()) {
        watcher->unwatch(this);
        const bool wasMoving = movingWatch;
        movingWatch = false;
        if (wasMoving) {
            stopping = true;
            finish();
        } else {
            endWatch(Return::Interrupted);
        }
        return;
    }
    if (!running)
        return;
    stopping = true;
    // A queued run, or one between steps, has nothing out and finishes at once.
    if (queued || current < 0) {
        finish();
        return;
    }
    // A pending step keeps up to graceMs for its answer (0 when negative), then counts as
    // NoAnswer; an answered step ends the run at once.
    if (stepList.at(current).state == StepState::Pending) {
        finalWait = true;
        stepTimer.start(qMax(0, graceMs));
    } else {
        finish();
    }
}

void ConfigurationRun::leftTheList()
{
    if (running) {
        qCWarning(lcCommands).noquote() << "Run stopped:" << mac << "left the list";
        leftList = true;
        stopping = true;
        // When nothing is pending, the run finishes now; a pending step runs its course with
        // stopping set.
        if (queued || current < 0 || stepList.at(current).state != StepState::Pending)
            finish();
        // else: the step out now gets its pause and the bounded wait for its answer
        return;
    }
    if (isWatching()) {
        watcher->unwatch(this);
        endWatch(Return::Interrupted);
    }
}

bool ConfigurationRun::rebootRefused() const
{
    // Reports whether any reboot step in the list was refused.
    for (const Step &step : stepList) {
        if (step.command == Datagram::Command::Reset && step.state == StepState::Refused)
            return true;
    }
    return false;
}

void ConfigurationRun::finish()
{
    stepTimer.stop();
    if (movingWatch) {
        watcher->unwatch(this);
        movingWatch = false;
    }
    current = -1;
    running = false;
    queued = false;
    bool refused = false;
    bool unanswered = false;
    bool failed = false;
    // Anything still pending becomes NoAnswer. Any step not sent also makes the run unanswered, so
    // a run cut short is never Confirmed.
    for (Step &step : stepList) {
        if (step.state == StepState::Pending)
            step.state = StepState::NoAnswer;
        refused |= step.state == StepState::Refused;
        unanswered |= step.state == StepState::NoAnswer || step.state == StepState::NotSent;
        failed |= step.state == StepState::SendFailed;
    }
    // The order decides when several apply: a refusal wins over leaving the list, which wins over
    // a failed send, then a blocked route, then missing answers.
    result = refused ? Outcome::Refused
        : leftList   ? Outcome::Stopped
        : failed     ? Outcome::SendFailed
        : routeBlocked ? Outcome::AddressShared
        : unanswered ? Outcome::NotConfirmed
                     : Outcome::Confirmed;
    // NotMoved: the move's reboot went out, phase two was never begun, and the device is not at
    // its target. For example, phaseTwoFrom 4, step 3 (the reboot) confirmed and nextStep 4
    // without a move gives NotMoved.
    if (!refused && !leftList && !failed && phaseTwoFrom > 0 && nextStep <= phaseTwoFrom && stepList.at(phaseTwoFrom - 1).state != StepState::NotSent
        && replyAddress != moveTarget)
        result = Outcome::NotMoved;
    QStringList states;
    for (const Step &step : qAsConst(stepList))
        states << QStringLiteral("%1=%2").arg(QLatin1String(Datagram::commandInfo(step.command).keyword)).arg(int(step.state));
    qCDebug(lcCommands).noquote() << "Run finished" << mac << int(result) << states.join(QLatin1Char(' '));
    // No watch after a refused reboot, one not sent, or a run stopped on the way.
    const StepState last = stepList.isEmpty() ? StepState::NotSent : stepList.last().state;
    const bool rebootLast = !stepList.isEmpty() && stepList.last().command == Datagram::Command::Reset
        && (last == StepState::Confirmed || last == StepState::NoAnswer);
    const bool watch = rebootLast && !stopping && result != Outcome::NotMoved;
    if (watch)
        returnState = Return::Watching;
    emit finished();
    emit stateChanged();
    // While it watches, the scheduler only learns that sending has ended; the turn itself is kept
    // until endWatch releases it.
    if (watch) {
        startWatch(Watching::Return);
        scheduler->sendingEnded(this);
    } else {
        releaseTurn();
    }
}

void ConfigurationRun::releaseTurn()
{
    // A device not seen since its reboot may still come up at its new address: its claim stays.
    if (returnState != Return::NotSeen)
        controller->table().unclaim(mac);
    scheduler->release(this);
    emit completed();
}

void ConfigurationRun::startWatch(Watching purpose)
{
    // Every watch starts from nothing seen; watchClock measures the returnTimeoutMs that watchTick
    // enforces.
    stillAsBefore = false;
    differenceKeys.clear();
    differentSince.invalidate();
    seenGone = false;
    answeredOld = false;
    movingWatch = purpose == Watching::Move;
    watchClock.start();
    watcher->watch(this, mac, timing.returnIntervalMs);
    if (movingWatch)
        emit stateChanged();
    countdownTimer.start();
    updateCountdown();
}

void ConfigurationRun::watchTick(bool answered)
{
    // A single interval without an answer is enough to count the device as gone.
    if (!answered)
        seenGone = true;
    if (watchClock.elapsed() < timing.returnTimeoutMs)
        return;
    // A device that did not answer at its move target within the timeout ends the run; finish then
    // reports NotMoved when the move's reboot went out.
    if (movingWatch) {
        qCWarning(lcCommands).noquote() << mac << "did not come back at" << moveTarget.toString();
        watcher->unwatch(this);
        movingWatch = false;
        finish();
        return;
    }
    // A silence after an answer that showed none of the acknowledged settings, its reboot
    // unanswered, is more likely a lost datagram than a restart.
    if (seenGone && !stillAsBefore)
        endWatch(differenceKeys.isEmpty() ? Return::NotSeen : Return::Different);
    else
        endWatch(answeredOld ? Return::NotRestarted : Return::NotSeen);
}

void ConfigurationRun::moved(const Datagram::DeviceInfo &device, const QHostAddress &source)
{
    // Stops the move watch before sending on, so no further reply comes back here as a move.
    watcher->unwatch(this);
    movingWatch = false;
    qCDebug(lcCommands).noquote() << mac << "is back at its new address" << source.toString();
    controller->relistDevice(device, source);
    replyAddress = source;
    deviceAddress = source;
    // From here on, the device is known only at its new address; the scheduler is told so that
    // runs waiting on that address are ordered again.
    addressSet = {source.toIPv4Address()};
    sharer.clear();
    scheduler->addressesChanged(this);
    emit stateChanged();
    sendNext();
}

void ConfigurationRun::watchReply(const Datagram::DeviceInfo &device, const QHostAddress &source)
{
    if (movingWatch) {
        // Back only when it answers from its new address and reports it.
        if (source.isEqual(moveTarget, QHostAddress::ConvertV4MappedToIPv4) && device.ip == moveTarget.toString()
            && !device.isDhcp)
            moved(device, source);
        return;
    }
    // Replies count only while a return watch is on and the run is no longer sending.
    if (returnState != Return::Watching || running)
        return;
    QStringList differ;
    if (expected.checkName && device.hostName != expected.hostName)
        differ << SettingsCheck::fieldKey(SettingsCheck::Field::HostName);
    if (expected.checkSettings) {
        if (device.isDhcp != expected.isDhcp)
            differ << QStringLiteral("mode");
        if (!expected.isDhcp) {
            const QList<QPair<QString, QPair<QString, QString>>> addresses{
                {QStringLiteral("ip"), {device.ip, expected.ip}},
                {QStringLiteral("mask"), {device.netmask, expected.netmask}},
                {QStringLiteral("gateway"), {device.gateway, expected.gateway}},
                {QStringLiteral("dns1"), {device.primaryDns, expected.primaryDns}},
                {QStringLiteral("dns2"), {device.secondaryDns, expected.secondaryDns}}};
            // Each address the device reports is compared with the normalised value expected; any
            // difference records its key.
            for (const auto &address : addresses) {
                if (address.second.first != address.second.second)
                    differ << address.first;
            }
        }
    }
    const bool savedSomething = expected.checkName || expected.checkSettings;
    // Back means back: it was seen gone, or it shows what was saved.
    if (differ.isEmpty() && (seenGone || savedSomething)) {
        endWatch(Return::AsSaved);
        return;
    }
    // It acknowledged settings but not its reboot, and still shows none of them: it runs as it
    // started before the save, whatever silence was seen (a lost datagram looks like a
    // restart): not back yet. After an acknowledged reboot a silence is believed.
    const bool showsNothing = showsNothingSaved(device);
    // Only when the reboot went unacknowledged and some setting was confirmed: silence seen so far
    // is then disregarded, and the difference clock starts again.
    stillAsBefore = !resetAcknowledged && showsNothing && tookSomething();
    if (stillAsBefore) {
        seenGone = false;
        differentSince.invalidate();
    }
    // Some of the saved settings and some old ones: it took part of the save, so it restarted.
    const bool tookSome = (expected.checkName && device.hostName == expected.hostName && before.hostName != expected.hostName)
        || (expected.checkSettings && !expected.isDhcp && device.ip == expected.ip && before.ip != expected.ip);
    if (!seenGone && tookSome)
        seenGone = true;
    if (!seenGone) {
        answeredOld = true;  // still the old start answering: the restart has not happened yet
        differenceKeys = differ;
        // Not acknowledged, never gone, still as before the save: the reboot did not arrive.
        if (!resetAcknowledged && showsNothing && resetClock.isValid()
            && resetClock.elapsed() >= timing.restartAllowanceMs && resetsSent <= timing.retries)
            resendReset();
        return;
    }
    // A difference must last two intervals: a reply may still be on its way from before.
    differenceKeys = differ;
    if (!differentSince.isValid())
        differentSince.start();
    else if (differentSince.elapsed() >= 2 * timing.returnIntervalMs)
        endWatch(Return::Different);
}

bool ConfigurationRun::showsNothingSaved(const Datagram::DeviceInfo &device) const
{
    // For every value the save changes, the device must still report its old one; a new value, or
    // anything else, means the save shows.
    if (expected.checkName && expected.hostName != before.hostName && device.hostName != before.hostName)
        return false;
    if (!expected.checkSettings)
        return device.hostName == before.hostName && device.isDhcp == before.isDhcp && device.ip == before.ip;
    if (expected.isDhcp != before.isDhcp && device.isDhcp != before.isDhcp)
        return false;
    if (!expected.isDhcp) {
        const QList<QPair<QString, QPair<QString, QString>>> addresses{
            {device.ip, {expected.ip, before.ip}},
            {device.netmask, {expected.netmask, before.netmask}},
            {device.gateway, {expected.gateway, before.gateway}},
            {device.primaryDns, {expected.primaryDns, before.primaryDns}},
            {device.secondaryDns, {expected.secondaryDns, before.secondaryDns}}};
        for (const auto &address : addresses) {
            if (address.second.first != address.second.second && address.first != address.second.second)
                return false;
        }
    }
    return true;
}

bool ConfigurationRun::tookSomething() const
{
    // Only the settings themselves count as taken; a reboot or factory reset step does not.
    for (const Step &step : stepList) {
        if (step.command != Datagram::Command::Reset && step.command != Datagram::Command::E2pDefault
            && step.state == StepState::Confirmed)
            return true;
    }
    return false;
}

void ConfigurationRun::resendReset()
{
    DeviceCommands commands(*controller);
    // No resend to a device that is no longer listed; the watch goes on and ends on its own.
    if (!DeviceCommands::holds(*controller, mac))
        return;
    qCDebug(lcCommands).noquote() << "No sign of a restart of" << mac << "- its reboot is sent again, try" << resetsSent + 1;
    // A send that cannot be built or written counts for nothing, so a later reply may try again.
    if (!commands.sendReset(mac) || controller->lastWriteFailed())
        return;
    ++resetsSent;
    resetResent = true;
    resetClock.start();
    answeredOld = false;
    differenceKeys.clear();
    differentSince.invalidate();
    // Asked at once again, within the same watch: its end stays where it was.
    watcher->watch(this, mac, timing.returnIntervalMs);
}

void ConfigurationRun::endWatch(Return how)
{
    watcher->unwatch(this);
    returnState = how;
    // A device seen back as saved upgrades a NotConfirmed run to Confirmed; byReturn records that
    // the confirmation came from the watch.
    if (how == Return::AsSaved) {
        differenceKeys.clear();
        // Seen back with the saved settings: lost acknowledgements do not make it unconfirmed.
        if (result == Outcome::NotConfirmed) {
            byReturn = true;
            result = Outcome::Confirmed;
        }
    }
    if (how == Return::NotRestarted || how == Return::NotSeen || how == Return::Interrupted)
        differenceKeys.clear();
    qCDebug(lcCommands).noquote() << "Return check" << mac << int(how) << differenceKeys.join(QLatin1Char(','));
    emit returnChecked();
    emit stateChanged();
    // Only a watch that ended on its own asks for a refresh; an interrupted one does not.
    if (how != Return::Interrupted)
        emit refreshRequested();
    releaseTurn();
    updateCountdown();
}

QString ConfigurationRun::resultTone() const
{
    // Three tones and an empty one: pending while sending or watching, refused, noAnswer,
    // confirmed; outcomes with nothing sent give the empty tone.
    if (running || isWatching())
        return QStringLiteral("pending");
    switch (result) {
    case Outcome::Refused:
    case Outcome::AddressShared:
        return QStringLiteral("refused");
    case Outcome::NotConfirmed:
    case Outcome::NotMoved:
    case Outcome::SendFailed:
        return QStringLiteral("noAnswer");
    case Outcome::Unreachable:
        return QStringLiteral("refused");
    case Outcome::Confirmed:
        // A Confirmed run is coloured by how its watch ended: a difference shows as refused, not
        // seen or not restarted as noAnswer.
        if (returnState == Return::Different)
            return QStringLiteral("refused");
        if (returnState == Return::NotSeen || returnState == Return::NotRestarted)
            return QStringLiteral("noAnswer");
        return QStringLiteral("confirmed");
    case Outcome::None:
    case Outcome::NothingToSave:
    case Outcome::InvalidInput:
    case Outcome::Stopped:
        break;
    }
    return QString();
}

int ConfigurationRun::watchSecondsLeft() const
{
    if (!isWatching() || !watchClock.isValid())
        return 0;
    const qint64 leftMs = qMax<qint64>(0, timing.returnTimeoutMs - watchClock.elapsed());
    // Rounded up, so the count only reaches 0 when the time is out. For example, 1001 ms left
    // shows as 2 s and 1 ms as 1 s.
    return int((leftMs + 999) / 1000);
}

void ConfigurationRun::updateCountdown()
{
    // Stops the timer when no watch is on, but still reports the change to 0 once.
    if (!isWatching())
        countdownTimer.stop();
    const int left = watchSecondsLeft();
    if (left != shownSecondsLeft) {
        shownSecondsLeft = left;
        emit watchSecondsLeftChanged();
    }
}

QStringList ConfigurationRun::invalidFieldKeys() const
{
    QStringList keys;
    for (SettingsCheck::Field field : invalid)
        keys << SettingsCheck::fieldKey(field);
    return keys;
}

QStringList ConfigurationRun::labelsOf(const QList<StepState> &states) const
{
    QStringList labels;
    for (const Step &step : stepList) {
        if (states.contains(step.state))
            labels << settingLabel(step.command);
    }
    // After insertMove a plan can hold two reboots; each label is listed once.
    labels.removeDuplicates();
    return labels;
}

QString ConfigurationRun::stepsToSend() const
{
    return labelsOf({StepState::NotSent}).join(QStringLiteral(", "));
}

QString ConfigurationRun::message() const
{
    const auto settingsIn = [this](StepState state) { return labelsOf({state}).join(QStringLiteral(", ")); };
    const bool save = runKind == Kind::Save;
    if (running) {
        // While moving, the run is still running but waits for the device at its new address
        // rather than sending.
        if (movingWatch)
            return ui(QT_TRANSLATE_NOOP("ModelListItem", "Waiting for %1 to come back at %2 ...")).arg(displayName, moveTarget.toString());
        return save ? ui(QT_TRANSLATE_NOOP("ModelListItem", "Sending the settings to %1 ...")).arg(displayName)
                    : ui(QT_TRANSLATE_NOOP("ModelListItem", "Waiting for %1 to answer ...")).arg(displayName);
    }
    switch (result) {
    case Outcome::None:
        return QString();
    case Outcome::NothingToSave:
        return runKind == Kind::FactoryDefault ? ui(QT_TRANSLATE_NOOP("ModelListItem", "There is nothing to set."))
                                               : ui(QT_TRANSLATE_NOOP("ModelListItem", "There is nothing to save."));
    case Outcome::InvalidInput: {
        QStringList labels;
        QStringList reasons;
        for (SettingsCheck::Field field : invalid) {
            labels << fieldLabel(field);
            // Each refused field's reason from the check goes on a line of its own, under the list
            // of labels.
            reasons << fieldLabel(field) + QStringLiteral(": ") + checked.field(field).text;
        }
        return ui(QT_TRANSLATE_NOOP("ModelListItem", "Nothing was sent. Check: %1.")).arg(labels.join(QStringLiteral(", ")))
            + QLatin1Char('\n') + reasons.join(QLatin1Char('\n'));
    }
    case Outcome::AddressShared:
        // When some steps were confirmed or unanswered before the route was blocked, the text says
        // that only the rest was not sent.
        if (routeBlocked && !labelsOf({StepState::Confirmed, StepState::NoAnswer}).isEmpty())
            return ui(QT_TRANSLATE_NOOP("ModelListItem",
                                        "%1 shares its address with %2 now, so the rest was not sent.\nNot sent: %3."))
                .arg(displayName, sharer, settingsIn(StepState::NotSent));
        return ui(QT_TRANSLATE_NOOP("ModelListItem",
                                    "%1 shares its address with %2.\nGive it a fixed address of its own: nothing was sent."))
            .arg(displayName, sharer);
    case Outcome::SendFailed:
        return ui(QT_TRANSLATE_NOOP("ModelListItem", "This computer could not send %2 to %1.\nNot sent: %3."))
            .arg(displayName, labelsOf({StepState::SendFailed}).join(QStringLiteral(", ")), settingsIn(StepState::NotSent));
    case Outcome::Unreachable:
        return ui(QT_TRANSLATE_NOOP("ModelListItem",
                                    "%1 is at %2, which is not on this computer's network.\n"
                                    "Give it a fixed address on this network: nothing was sent."))
            .arg(displayName, QHostAddress(replyAddress.toIPv4Address()).toString());
    case Outcome::Stopped:
        return ui(QT_TRANSLATE_NOOP("ModelListItem", "%1 left the list, so the save stopped.\nNot sent: %2."))
            .arg(displayName, settingsIn(StepState::NotSent));
    case Outcome::NotMoved:
        return ui(QT_TRANSLATE_NOOP("ModelListItem",
                                    "%1 did not come back at %2 after its first restart.\nNot sent: %3."))
            .arg(displayName, moveTarget.toString(), settingsIn(StepState::NotSent));
    case Outcome::Confirmed:
        // A save that included a reboot is done; one without a reboot asks the user to reboot (the
        // last line of this case).
        if (save && rebootSent())
            return displayName + ui(QT_TRANSLATE_NOOP("ModelListItem", " is configured.\nPlease scan to refresh."));
        // Once it is back, no longer "is rebooting".
        if (runKind == Kind::Reboot && (returnState == Return::AsSaved || returnState == Return::Different))
            return ui(QT_TRANSLATE_NOOP("ModelListItem", "%1 has restarted.")).arg(displayName);
        if (runKind == Kind::Reboot)
            return ui(QT_TRANSLATE_NOOP("ModelListItem", "%1 is rebooting.")).arg(displayName);
        // The new settings take effect at the next start, which the Reboot button gives.
        if (runKind == Kind::FactoryDefault)
            return ui(QT_TRANSLATE_NOOP("ModelListItem", "%1 has its factory settings again.\nPress Reboot to restart it."))
                .arg(displayName);
        return ui(QT_TRANSLATE_NOOP("ModelListItem", "Please reboot this device: \n")) + displayName;
    case Outcome::Refused: {
        if (runKind == Kind::FactoryDefault)
            return ui(QT_TRANSLATE_NOOP("ModelListItem", "%1 refused to restore its factory settings.")).arg(displayName);
        // What it took before it said no is saved in it, and takes effect at its next restart.
        QStringList accepted;
        for (const Step &step : stepList) {
            if ((step.state == StepState::Confirmed || step.state == StepState::NoAnswer)
                && step.command != Datagram::Command::Reset)
                accepted << settingLabel(step.command);
        }
        accepted.removeDuplicates();
        // When nothing was taken, or the refusal came after the move (phase two had begun), the
        // shorter text applies; otherwise the steps taken before the refusal are named.
        if (accepted.isEmpty() || (phaseTwoFrom > 0 && nextStep > phaseTwoFrom))
            return ui(QT_TRANSLATE_NOOP("ModelListItem", "%1 refused: %2.\nNothing more was sent and it was not rebooted."))
                .arg(displayName, settingsIn(StepState::Refused));
        return ui(QT_TRANSLATE_NOOP("ModelListItem",
                                    "%1 refused: %2.\nIt had taken: %3; these take effect at its next restart.\n"
                                    "Nothing more was sent and it was not rebooted."))
            .arg(displayName, settingsIn(StepState::Refused), accepted.join(QStringLiteral(", ")));
    }
    case Outcome::NotConfirmed:
        if (runKind == Kind::FactoryDefault)
            return ui(QT_TRANSLATE_NOOP("ModelListItem",
                                        "%1 did not confirm the factory settings.\nSearch again to check the device."))
                .arg(displayName);
        // Lists both unanswered steps and steps never sent, since either leaves the device's state
        // unknown.
        return ui(QT_TRANSLATE_NOOP("ModelListItem",
                                    "%1 did not confirm: %2.\nSearch again to check it, and save again if needed."))
            .arg(displayName, labelsOf({StepState::NoAnswer, StepState::NotSent}).join(QStringLiteral(", ")));
    }
    return QString();
}

QString ConfigurationRun::returnMessage() const
{
    switch (returnState) {
    case Return::NotChecked:
        return QString();
    case Return::Watching:
        return ui(QT_TRANSLATE_NOOP("ModelListItem", "Waiting for %1 to come back after the reboot ...")).arg(displayName);
    case Return::AsSaved:
        return runKind == Kind::Save
            ? ui(QT_TRANSLATE_NOOP("ModelListItem", "%1 is back with the saved settings.")).arg(displayName)
            : ui(QT_TRANSLATE_NOOP("ModelListItem", "%1 is back.")).arg(displayName);
    case Return::Different: {
        QStringList labels;
        for (const QString &key : differenceKeys)
            labels << differenceLabel(key);
        return ui(QT_TRANSLATE_NOOP("ModelListItem", "%1 is back, but these differ: %2."))
            .arg(displayName, labels.join(QStringLiteral(", ")));
    }
    case Return::NotSeen:
        return ui(QT_TRANSLATE_NOOP("ModelListItem", "%1 did not answer within %2 s after the reboot."))
            .arg(displayName)
            .arg(timing.returnTimeoutMs / 1000);
    case Return::NotRestarted:
        return ui(QT_TRANSLATE_NOOP("ModelListItem",
                                    "%1 still answers with its old settings: it has not restarted."))
            .arg(displayName);
    case Return::Interrupted:
        // Only during the endWatch called from prepare; otherwise an interrupted watch is put down
        // to the list being cleared.
        if (watchEndedByStart)
            return watchEndedText(displayName, mac);
        return ui(QT_TRANSLATE_NOOP("ModelListItem", "The check of %1 after the reboot stopped: the list was cleared."))
            .arg(displayName);
    }
    return QString();
}

QString ConfigurationRun::endedWatchMessage() const
{
    return endedWatchMac.isEmpty() ? QString() : watchEndedText(endedWatchName, endedWatchMac);
}

QString ConfigurationRun::save(int row, const QString &name, bool nameChanged, bool fixedAddress, const QString &ip,
                           const QString &mask, const QString &gateway, const QString &dns1, const QString &dns2,
                           bool questionsAccepted)
{
    // A row out of range gives an empty MAC, which is handed on as it is.
    const QString deviceMac = row >= 0 && row < controller->listedDeviceCount() ? controller->deviceAt(row).mac : QString();
    return saveDevice(deviceMac, name, nameChanged, fixedAddress, ip, mask, gateway, dns1, dns2, questionsAccepted);
}

QString ConfigurationRun::saveDevice(const QString &mac, const QString &name, bool nameChanged, bool fixedAddress,
                                     const QString &ip, const QString &mask, const QString &gateway, const QString &dns1,
                                     const QString &dns2, bool questionsAccepted)
{
    SaveRequest request;
    request.mac = mac;
    request.sendName = nameChanged;
    request.hostName = name;
    request.fixedAddress = fixedAddress;
    request.ip = ip;
    request.netmask = mask;
    request.gateway = gateway;
    request.primaryDns = dns1;
    request.secondaryDns = dns2;
    // Returns the questions to ask only when the save waits for an answer; every other start
    // returns an empty text, and its outcome is read through message().
    if (startSave(request, questionsAccepted) == NeedsAnswer)
        return checked.texts(SettingsChecker::Verdict::Ask).join(QStringLiteral("\n\n"));
    return QString();
}

int ConfigurationRun::reboot(int row)
{
    const QString deviceMac = row >= 0 && row < controller->listedDeviceCount() ? controller->deviceAt(row).mac : QString();
    // The Start value is returned as a plain int.
    return startReboot(deviceMac);
}

int ConfigurationRun::restoreDefaults(int row)
{
    const QString deviceMac = row >= 0 && row < controller->listedDeviceCount() ? controller->deviceAt(row).mac : QString();
    return startFactoryDefault(deviceMac);
}

QString ConfigurationRun::defaultQuestion(int row) const
{
    return defaultQuestionOf(controller->deviceAt(row).mac);
}

QString ConfigurationRun::defaultQuestionOf(const QString &mac) const
{
    const DeviceRecord device = DeviceCommands::recordOf(*controller, mac);
    const QString question = ui(QT_TRANSLATE_NOOP("ModelListItem",
                                                  "Restore the factory settings of %1 (%2)?\nIts network settings will be lost."))
                                 .arg(device.hostName, device.mac);
    // The name and its MAC address stay whole on one line: no break at the blank between
    // them nor after a hyphen in the name (a word joiner follows it).
    QString unbroken = device.hostName;
    unbroken.replace(QLatin1Char('-'), QStringLiteral("-\u2060"));
    // The name with its blank and parenthesis is replaced wherever it appears. For example, "a-b
    // (mac)" becomes "a-" plus a word joiner, then "b", a non-breaking space and "(mac)".
    return QString(question).replace(device.hostName + QStringLiteral(" ("), unbroken + QStringLiteral("\u00A0("));
}

QString ConfigurationRun::addressInUseQuestion(int row, const QString &ip) const
{
    const QString wanted = SettingsCheck::normalisedIpv4(ip);
    const QString ownMac = controller->deviceAt(row).mac;
    // Names the first other device that already lists the normalised address; an empty text means
    // no device does.
    for (const DeviceRecord &device : DeviceCommands::everyDevice(*controller)) {
        if (device.mac != ownMac && device.ip == wanted)
            return ui(QT_TRANSLATE_NOOP("ModelListItem", "%1 is already used by %2 (%3).\nSave this address anyway?"))
                .arg(wanted, device.hostName, device.mac);
    }
    return QString();
}

QString ConfigurationRun::closeQuestion() const
{
    // A finished run asks nothing before closing.
    if (!running)
        return QString();
    const QString rest = stepsToSend();
    return ui(QT_TRANSLATE_NOOP("ModelListItem",
                                "%1 is being configured. Not sent yet: %2.\nClosing now leaves it half configured. Close anyway?"))
        .arg(displayName, rest.isEmpty() ? ui(QT_TRANSLATE_NOOP("ModelListItem", "the last answer")) : rest);
}
