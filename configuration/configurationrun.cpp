#include "configurationrun.h"

#include "logging.h"
#include "orvo.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The window's texts live in the device page's translation context.
QString ui(const char *text)
{
    return QCoreApplication::translate("ModelListItem", text);
}

constexpr const char *MakerMacPrefix = "02:4E:56:06:";

QString fieldLabel(SettingsCheck::Field field)
{
    return SettingsChecker::fieldLabel(field);
}

QString differenceLabel(const QString &key)
{
    if (key == QLatin1String("mode"))
        return ui(QT_TRANSLATE_NOOP("ModelListItem", "Addressing mode"));
    static const QList<SettingsCheck::Field> fields{
        SettingsCheck::Field::HostName,   SettingsCheck::Field::IpAddress,  SettingsCheck::Field::Netmask,
        SettingsCheck::Field::Gateway,    SettingsCheck::Field::PrimaryDns, SettingsCheck::Field::SecondaryDns};
    for (SettingsCheck::Field field : fields) {
        if (SettingsCheck::fieldKey(field) == key)
            return fieldLabel(field);
    }
    return key;
}

} // namespace

ConfigurationRun::Timing ConfigurationRun::Timing::scaled(double factor) const
{
    Timing timing = *this;
    for (int *wait : {&timing.commandPauseMs, &timing.addressPauseMs, &timing.settleMs, &timing.lastAnswerWaitMs,
                      &timing.returnTimeoutMs, &timing.returnIntervalMs})
        *wait = qMax(1, qRound(*wait * factor));
    timing.lastAnswerWaitMs = qMax(timing.lastAnswerWaitMs, qMin(lastAnswerWaitMs, 500));
    return timing;
}

ConfigurationRun::ConfigurationRun(ORVO *controller, QObject *parent)
    : QObject(parent)
    , controller(controller)
{
    stepTimer.setSingleShot(true);
    // The devices were always given at least these pauses; a coarse timer may fire 5 % early.
    stepTimer.setTimerType(Qt::PreciseTimer);
    connect(&stepTimer, &QTimer::timeout, this, &ConfigurationRun::sendNext);
    connect(&probeTimer, &QTimer::timeout, this, &ConfigurationRun::probe);
    countdownTimer.setInterval(200);
    connect(&countdownTimer, &QTimer::timeout, this, &ConfigurationRun::updateCountdown);
    ControllerEvents *events = controller->events();
    connect(events, &ControllerEvents::acknowledgementReceived, this, &ConfigurationRun::acknowledgement);
    connect(events, &ControllerEvents::discoveryReplySeen, this,
            [this](const Datagram::DeviceInfo &device, const QHostAddress &, quint16) { discoveryReply(device); });
}

QString ConfigurationRun::settingLabel(Datagram::Command command)
{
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

void ConfigurationRun::setResult(Kind kind, Outcome outcome)
{
    runKind = kind;
    result = outcome;
    emit stateChanged();
}

bool ConfigurationRun::prepare(Kind kind, const QString &deviceMac, Start *refusal)
{
    if (running) {
        *refusal = Busy;  // one run at a time: a second one is never interleaved
        return false;
    }
    probeTimer.stop();
    countdownTimer.stop();
    returnState = Return::NotChecked;
    updateCountdown();
    differenceKeys.clear();
    invalid.clear();
    conflictRow = -1;
    stepList.clear();
    rebootWasSent = false;
    mac = deviceMac;
    row = deviceMac.isEmpty() ? -1 : controller->rowOfMac(deviceMac);
    if (row < 0) {
        displayName.clear();
        setResult(kind, Outcome::NothingToSave);
        *refusal = UnknownDevice;
        return false;
    }
    const DeviceRecord record = controller->deviceAt(row);
    displayName = record.hostName;
    replyAddress = controller->replyAddressAt(row);
    deviceAddress = QHostAddress(record.ip);
    runKind = kind;
    return true;
}

ConfigurationRun::Start ConfigurationRun::startSave(const SaveRequest &request, bool questionsAccepted)
{
    Start refusal = Started;
    checked = SettingsChecker::Result();
    if (!prepare(Kind::Save, request.mac, &refusal))
        return refusal;
    const DeviceRecord record = controller->deviceAt(row);
    checked = SettingsChecker::check(request, SettingsChecker::contextFor(*controller, row));
    // The name as the device will hold it, a panel's prefix included.
    if (checked.nameChanged())
        displayName = checked.heldName;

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
    if (!questionsAccepted && !checked.fieldsWith(SettingsChecker::Verdict::Ask).isEmpty()) {
        conflictRow = checked.addressInUseBy;
        return NeedsAnswer;  // the window asks first; nothing changes yet
    }
    ORVO *orvo = controller;
    QList<Planned> steps;
    // The window's save has always written these lines around its commands.
    const QString name = request.hostName;
    if (checked.nameChanged() && request.fixedAddress) {
        steps << Planned{Datagram::Command::SetDhcpName, 0, [=](int r) {
            const bool sent = orvo->sendDhcpName(r, name);
            qCDebug(lcCommands).noquote() << "DHCP Name Changed(Static):" << name;
            return sent;
        }};
    } else if (checked.nameChanged()) {
        steps << Planned{Datagram::Command::SetDhcpName, 0, [=](int r) {
            qCDebug(lcCommands).noquote() << "DHCP Name Changed(DHCP) 1:" << name;
            const bool sent = orvo->sendDhcpName(r, name);
            qCDebug(lcCommands).noquote() << "DHCP Name Changed(DHCP) 2:" << name;
            return sent;
        }};
    }
    const QString dns1 = SettingsCheck::dnsToSend(request.primaryDns);
    const QString dns2 = SettingsCheck::dnsToSend(request.secondaryDns);
    if (request.fixedAddress && checked.addressChanged()) {
        // A new mode or address: the whole sequence, as the device has always been given it.
        steps << Planned{Datagram::Command::SetDhcpMode, timing.commandPauseMs, [=](int r) { return orvo->sendDhcpMode(r, 0); }}
              << Planned{Datagram::Command::SetIpAdr, timing.commandPauseMs + timing.addressPauseMs,
                         [=](int r) { return orvo->sendIpAdr(r, request.ip, request.gateway); }}
              << Planned{Datagram::Command::SetGateway, timing.commandPauseMs,
                         [=](int r) { return orvo->sendGateway(r, request.gateway); }}
              << Planned{Datagram::Command::SetNetmask, timing.commandPauseMs,
                         [=](int r) { return orvo->sendNetmask(r, request.netmask); }}
              << Planned{Datagram::Command::SetPriDns, timing.commandPauseMs,
                         [=](int r) { return orvo->sendPrimaryDns(r, dns1); }}
              << Planned{Datagram::Command::SetSecDns, timing.commandPauseMs + timing.settleMs,
                         [=](int r) { return orvo->sendSecondaryDns(r, dns2); }};
    } else if (!request.fixedAddress) {
        // The mode goes out with a new name, and whenever the device is not in DHCP yet.
        steps << Planned{Datagram::Command::SetDhcpMode, timing.commandPauseMs + timing.settleMs,
                         [=](int r) {
                             const bool sent = orvo->sendDhcpMode(r, 1);
                             qCDebug(lcCommands) << "DHCP Mode:" << true;
                             return sent;
                         }};
    } else {
        // Only the name of a device keeping its fixed address: the settling time follows it.
        steps.last().pauseMs = timing.settleMs;
    }
    if (record.mac.contains(QLatin1String(MakerMacPrefix))) {
        const QString model = record.modelName;
        steps << Planned{Datagram::Command::Reset, timing.commandPauseMs, [=](int r) {
            qCDebug(lcCommands).noquote() << "Do Reboot command" << model;
            return orvo->sendReset(r);
        }};
    }

    expected = Expected();
    expected.checkName = checked.nameChanged();
    expected.hostName = checked.heldName;
    expected.checkSettings = true;
    expected.isDhcp = !request.fixedAddress;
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

ConfigurationRun::Start ConfigurationRun::startFactoryDefault(const QString &deviceMac)
{
    Start refusal = Started;
    if (!prepare(Kind::FactoryDefault, deviceMac, &refusal))
        return refusal;
    ORVO *orvo = controller;
    begin({Planned{Datagram::Command::E2pDefault, timing.commandPauseMs + timing.settleMs,
                   [=](int r) { return orvo->sendFactoryDefault(r); }}});
    return Started;
}

ConfigurationRun::Start ConfigurationRun::startReboot(const QString &deviceMac)
{
    Start refusal = Started;
    if (!prepare(Kind::Reboot, deviceMac, &refusal))
        return refusal;
    ORVO *orvo = controller;
    expected = Expected();  // back at all is what a plain reboot asks
    begin({Planned{Datagram::Command::Reset, timing.commandPauseMs, [=](int r) { return orvo->sendReset(r); }}});
    return Started;
}

void ConfigurationRun::begin(const QList<Planned> &steps, int initialDelayMs)
{
    plan = steps;
    stepList.clear();
    for (const Planned &planned : plan)
        stepList << Step{planned.command, StepState::NotSent};
    nextStep = 0;
    running = true;
    result = Outcome::None;
    emit stateChanged();
    if (initialDelayMs > 0)
        stepTimer.start(initialDelayMs);
    else
        sendNext();
}

void ConfigurationRun::sendNext()
{
    // A refusal stops the run: nothing more goes to a device that said no.
    for (const Step &step : qAsConst(stepList)) {
        if (step.state == StepState::Refused) {
            finish();
            return;
        }
    }
    if (nextStep >= plan.size()) {
        finish();
        return;
    }
    // The list may have been searched again meanwhile: the device is found by its MAC, so a
    // command never goes to whichever device now holds the old row.
    row = controller->rowOfMac(mac);
    if (row < 0) {
        qCWarning(lcCommands).noquote() << "Run stopped:" << mac << "is no longer listed";
        finish();
        return;
    }
    replyAddress = controller->replyAddressAt(row);
    const int index = nextStep++;
    const Planned &planned = plan.at(index);
    if (!planned.send(row)) {
        finish();  // the controller refused to build it: it and the rest stay "not sent"
        return;
    }
    stepList[index].state = StepState::Pending;
    if (planned.command == Datagram::Command::Reset)
        rebootWasSent = true;
    const bool last = nextStep >= plan.size();
    stepTimer.start(last ? qMax(planned.pauseMs, timing.lastAnswerWaitMs) : planned.pauseMs);
}

void ConfigurationRun::finish()
{
    stepTimer.stop();
    running = false;
    bool refused = false;
    bool unanswered = false;
    for (Step &step : stepList) {
        if (step.state == StepState::Pending)
            step.state = StepState::NoAnswer;
        refused |= step.state == StepState::Refused;
        unanswered |= step.state == StepState::NoAnswer || step.state == StepState::NotSent;
    }
    result = refused ? Outcome::Refused : unanswered ? Outcome::NotConfirmed : Outcome::Confirmed;
    QStringList states;
    for (const Step &step : qAsConst(stepList))
        states << QStringLiteral("%1=%2").arg(QLatin1String(Datagram::commandInfo(step.command).keyword)).arg(int(step.state));
    qCDebug(lcCommands).noquote() << "Run finished" << mac << int(result) << states.join(QLatin1Char(' '));
    if (rebootWasSent)
        returnState = Return::Watching;
    emit finished();
    emit stateChanged();
    if (rebootWasSent)
        startWatch();
}

bool ConfigurationRun::isFromDevice(const QHostAddress &source) const
{
    const auto mode = QHostAddress::ConvertV4MappedToIPv4;
    return source.isEqual(replyAddress, mode) || (!deviceAddress.isNull() && source.isEqual(deviceAddress, mode));
}

void ConfigurationRun::acknowledgement(const QHostAddress &source, quint8 code, quint8 status)
{
    if (!running || !isFromDevice(source))
        return;
    for (Step &step : stepList) {
        if (step.state == StepState::Pending && Datagram::commandInfo(step.command).code == code) {
            step.state = status == Datagram::NegativeAcknowledge ? StepState::Refused : StepState::Confirmed;
            // Every step sent and answered: the result need not wait out the last pause.
            const bool allAnswered = std::none_of(stepList.cbegin(), stepList.cend(),
                                                  [](const Step &s) { return s.state == StepState::Pending; });
            if (nextStep >= plan.size() && allAnswered)
                finish();
            return;
        }
    }
}

void ConfigurationRun::startWatch()
{
    differenceKeys.clear();
    differentSince.invalidate();
    watchClock.start();
    probeTimer.start(timing.returnIntervalMs);
    countdownTimer.start();
    updateCountdown();
}

void ConfigurationRun::probe()
{
    if (watchClock.elapsed() >= timing.returnTimeoutMs) {
        endWatch(differenceKeys.isEmpty() ? Return::NotSeen : Return::Different);
        return;
    }
    controller->sendDiscoveryRequest();
}

void ConfigurationRun::discoveryReply(const Datagram::DeviceInfo &device)
{
    if (returnState != Return::Watching || running || device.mac != mac)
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
            for (const auto &address : addresses) {
                if (address.second.first != address.second.second)
                    differ << address.first;
            }
        }
    }
    if (differ.isEmpty()) {
        endWatch(Return::AsSaved);
        return;
    }
    // A device may still answer with its old settings just before it restarts: only a
    // difference that lasts two probe intervals counts.
    differenceKeys = differ;
    if (!differentSince.isValid())
        differentSince.start();
    else if (differentSince.elapsed() >= 2 * timing.returnIntervalMs)
        endWatch(Return::Different);
}

QString ConfigurationRun::resultTone() const
{
    if (running || returnState == Return::Watching)
        return QStringLiteral("pending");
    switch (result) {
    case Outcome::Refused:
        return QStringLiteral("refused");
    case Outcome::NotConfirmed:
        return QStringLiteral("noAnswer");
    case Outcome::Confirmed:
        if (returnState == Return::Different)
            return QStringLiteral("refused");
        if (returnState == Return::NotSeen)
            return QStringLiteral("noAnswer");
        return QStringLiteral("confirmed");
    case Outcome::None:
    case Outcome::NothingToSave:
    case Outcome::InvalidInput:
        break;
    }
    return QString();
}

int ConfigurationRun::watchSecondsLeft() const
{
    if (returnState != Return::Watching || !watchClock.isValid())
        return 0;
    const qint64 leftMs = qMax<qint64>(0, timing.returnTimeoutMs - watchClock.elapsed());
    return int((leftMs + 999) / 1000);
}

void ConfigurationRun::updateCountdown()
{
    const int left = watchSecondsLeft();
    if (left != shownSecondsLeft) {
        shownSecondsLeft = left;
        emit watchSecondsLeftChanged();
    }
}

void ConfigurationRun::endWatch(Return how)
{
    probeTimer.stop();
    countdownTimer.stop();
    returnState = how;
    if (how == Return::AsSaved)
        differenceKeys.clear();
    qCDebug(lcCommands).noquote() << "Return check" << mac << int(how) << differenceKeys.join(QLatin1Char(','));
    emit returnChecked();
    emit stateChanged();
    updateCountdown();
    emit refreshRequested();
}

QStringList ConfigurationRun::invalidFieldKeys() const
{
    QStringList keys;
    for (SettingsCheck::Field field : invalid)
        keys << SettingsCheck::fieldKey(field);
    return keys;
}

QString ConfigurationRun::message() const
{
    const auto settingsIn = [this](StepState state) {
        QStringList labels;
        for (const Step &step : stepList) {
            if (step.state == state)
                labels << settingLabel(step.command);
        }
        return labels.join(QStringLiteral(", "));
    };
    const bool save = runKind == Kind::Save;
    if (running) {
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
            reasons << fieldLabel(field) + QStringLiteral(": ") + checked.field(field).text;
        }
        return ui(QT_TRANSLATE_NOOP("ModelListItem", "Nothing was sent. Check: %1.")).arg(labels.join(QStringLiteral(", ")))
            + QLatin1Char('\n') + reasons.join(QLatin1Char('\n'));
    }
    case Outcome::Confirmed:
        if (save && rebootWasSent)
            return displayName + ui(QT_TRANSLATE_NOOP("ModelListItem", " is configured.\nPlease scan to refresh."));
        if (runKind == Kind::Reboot)
            return ui(QT_TRANSLATE_NOOP("ModelListItem", "%1 is rebooting.")).arg(displayName);
        // The new settings take effect at the next start, which the Reboot button gives.
        if (runKind == Kind::FactoryDefault)
            return ui(QT_TRANSLATE_NOOP("ModelListItem", "%1 has its factory settings again.\nPress Reboot to restart it."))
                .arg(displayName);
        return ui(QT_TRANSLATE_NOOP("ModelListItem", "Please reboot this device: \n")) + displayName;
    case Outcome::Refused:
        if (runKind == Kind::FactoryDefault)
            return ui(QT_TRANSLATE_NOOP("ModelListItem", "%1 refused to restore its factory settings.")).arg(displayName);
        return ui(QT_TRANSLATE_NOOP("ModelListItem", "%1 refused: %2.\nNothing more was sent and it was not rebooted."))
            .arg(displayName, settingsIn(StepState::Refused));
    case Outcome::NotConfirmed:
        if (runKind == Kind::FactoryDefault)
            return ui(QT_TRANSLATE_NOOP("ModelListItem",
                                        "%1 did not confirm the factory settings.\nSearch again to check the device."))
                .arg(displayName);
        return ui(QT_TRANSLATE_NOOP("ModelListItem",
                                    "%1 did not confirm: %2.\nSearch again to check it, and save again if needed."))
            .arg(displayName, settingsIn(StepState::NoAnswer));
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
    }
    return QString();
}

QString ConfigurationRun::save(int row, const QString &name, bool nameChanged, bool fixedAddress, const QString &ip,
                           const QString &mask, const QString &gateway, const QString &dns1, const QString &dns2,
                           bool questionsAccepted)
{
    SaveRequest request;
    if (row >= 0 && row < controller->listedDeviceCount())
        request.mac = controller->deviceAt(row).mac;
    request.sendName = nameChanged;
    request.hostName = name;
    request.fixedAddress = fixedAddress;
    request.ip = ip;
    request.netmask = mask;
    request.gateway = gateway;
    request.primaryDns = dns1;
    request.secondaryDns = dns2;
    if (startSave(request, questionsAccepted) == NeedsAnswer)
        return checked.texts(SettingsChecker::Verdict::Ask).join(QStringLiteral("\n\n"));
    return QString();
}

int ConfigurationRun::reboot(int row)
{
    const QString deviceMac = row >= 0 && row < controller->listedDeviceCount() ? controller->deviceAt(row).mac : QString();
    return startReboot(deviceMac);
}

int ConfigurationRun::restoreDefaults(int row)
{
    const QString deviceMac = row >= 0 && row < controller->listedDeviceCount() ? controller->deviceAt(row).mac : QString();
    return startFactoryDefault(deviceMac);
}

QString ConfigurationRun::defaultQuestion(int row) const
{
    const DeviceRecord device = controller->deviceAt(row);
    return ui(QT_TRANSLATE_NOOP("ModelListItem",
                                "Restore the factory settings of %1 (%2)?\nIts network settings will be lost."))
        .arg(device.hostName, device.mac);
}

QString ConfigurationRun::addressInUseQuestion(int row, const QString &ip) const
{
    const QString wanted = SettingsCheck::normalisedIpv4(ip);
    const QString ownMac = controller->deviceAt(row).mac;
    for (int other = 0; other < controller->listedDeviceCount(); ++other) {
        const DeviceRecord device = controller->deviceAt(other);
        if (other != row && device.mac != ownMac && device.ip == wanted)
            return ui(QT_TRANSLATE_NOOP("ModelListItem", "%1 is already used by %2 (%3).\nSave this address anyway?"))
                .arg(wanted, device.hostName, device.mac);
    }
    return QString();
}
