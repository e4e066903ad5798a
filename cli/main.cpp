// orvoctl: the ORVO devices from the command line, without a display. It shares the
// controller and the configuration run with the window and links no GUI library.
#include "commandline.h"
#include "configure.h"
#include "devicecsv.h"
#include "interfacechoice.h"
#include "report.h"
#include "session.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>

#include <cstdio>
#include <iostream>
#include <string>

using namespace Cli;

namespace {

void out(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void err(const QString &text)
{
    const QByteArray bytes = (text + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

int usageError(const QString &message)
{
    err(QStringLiteral("orvoctl: %1\nSee orvoctl --help.").arg(message));
    return UsageError;
}

// What a discovery reply says of a device the table had no room for.
DeviceRecord recordOf(const Datagram::DeviceInfo &info)
{
    DeviceRecord record;
    record.isDhcp = info.isDhcp;
    record.hostName = info.hostName;
    record.mac = info.mac;
    record.ip = info.ip;
    record.netmask = info.netmask;
    record.gateway = info.gateway;
    record.primaryDns = info.primaryDns;
    record.secondaryDns = info.secondaryDns;
    return record;
}

QString notListed(const QString &mac)
{
    return QStringLiteral("orvoctl: %1 not listed: the table holds %2 devices").arg(mac).arg(ORVO::MaxDevices);
}

QList<DeviceRecord> listedDevices(const ORVO &orvo)
{
    QList<DeviceRecord> devices;
    for (int row = 0; row < orvo.listedDeviceCount(); ++row)
        devices << orvo.deviceAt(row);
    return devices;
}

int list(ORVO &orvo, Session &session, const Invocation &invocation)
{
    session.discover(invocation.timeoutMs);
    for (int row = 0; row < orvo.listedDeviceCount(); ++row)
        session.queryModel(row);
    const QList<DeviceRecord> devices = listedDevices(orvo);
    QList<DeviceRecord> unlisted;
    for (const Datagram::DeviceInfo &info : session.unlisted())
        unlisted << recordOf(info);
    switch (invocation.format) {
    case Format::Json:
        out(deviceJson(devices, unlisted));
        break;
    case Format::Csv:
        out(DeviceCsv::table(devices));
        break;
    case Format::Table:
        if (!devices.isEmpty())
            out(deviceTable(devices));
        break;
    }
    if (!unlisted.isEmpty()) {
        err(QStringLiteral("orvoctl: %1 more device%2 answered, not listed: the table holds %3 devices")
                .arg(unlisted.size())
                .arg(unlisted.size() == 1 ? QString() : QStringLiteral("s"))
                .arg(ORVO::MaxDevices));
    }
    if (devices.isEmpty()) {
        err(QStringLiteral("orvoctl: no device answered within %1 s").arg(invocation.timeoutMs / 1000.0));
        return NoneFound;
    }
    return Success;
}

// Discovers the devices and asks their models; false when none of them answered.
bool findDevices(ORVO &orvo, Session &session, const QStringList &macs, int timeoutMs)
{
    session.discover(timeoutMs, macs);
    bool any = false;
    for (const QString &mac : macs) {
        const int row = orvo.rowOfMac(mac);
        if (row >= 0) {
            session.queryModel(row);
            any = true;
        }
    }
    return any;
}

int show(ORVO &orvo, Session &session, const Invocation &invocation)
{
    if (!findDevices(orvo, session, {invocation.mac}, invocation.timeoutMs)) {
        if (session.isUnlisted(invocation.mac)) {
            err(notListed(invocation.mac));
            return Failure;  // it did answer: there was no room for it
        }
        err(QStringLiteral("orvoctl: %1 did not answer within %2 s").arg(invocation.mac).arg(invocation.timeoutMs / 1000.0));
        return NoneFound;
    }
    const DeviceRecord device = orvo.deviceAt(orvo.rowOfMac(invocation.mac));
    switch (invocation.format) {
    case Format::Json:
        out(QJsonDocument(deviceObject(device)).toJson(QJsonDocument::Indented));
        break;
    case Format::Csv:
        out(DeviceCsv::table({device}));
        break;
    case Format::Table:
        out(deviceDetails(device));
        break;
    }
    return Success;
}

bool confirmedAtPrompt(const DeviceRecord &device)
{
    err(QStringLiteral("Restore the factory settings of %1 (%2, %3)? Its network settings will be lost. [y/N] ")
            .arg(device.mac, device.hostName, device.ip));
    std::string answer;
    if (!std::getline(std::cin, answer))
        return false;
    const QString text = QString::fromStdString(answer).trimmed().toLower();
    return text == QLatin1String("y") || text == QLatin1String("yes");
}

int configure(ORVO &orvo, Session &session, const Invocation &invocation, const QList<Job> &jobs)
{
    const bool fromFile = invocation.command == QLatin1String("apply");
    QStringList macs;
    for (const Job &job : jobs)
        macs << job.mac;
    findDevices(orvo, session, macs, invocation.timeoutMs);

    Action action = Action::Save;
    if (invocation.command == QLatin1String("reboot"))
        action = Action::Reboot;
    else if (invocation.command == QLatin1String("default"))
        action = Action::FactoryDefault;

    if (action == Action::Save) {
        const QStringList problems = checkSaves(orvo, jobs, [&](const Job &job, const QString &field) {
            return fromFile ? QStringLiteral("%1 line %2, field %3: ").arg(invocation.file).arg(job.line).arg(field)
                            : QStringLiteral("--%1: ").arg(field);
        });
        if (!problems.isEmpty()) {
            for (const QString &problem : problems)
                err(QStringLiteral("orvoctl: ") + problem);
            err(QStringLiteral("orvoctl: nothing was changed"));
            return UsageError;
        }
    }
    if (action == Action::FactoryDefault && !invocation.yes) {
        const int row = orvo.rowOfMac(invocation.mac);
        if (row >= 0 && !confirmedAtPrompt(orvo.deviceAt(row))) {
            err(QStringLiteral("orvoctl: not confirmed; nothing was sent"));
            return Failure;
        }
    }

    QList<DeviceResult> results = runJobs(&orvo, action, jobs, ConfigurationRun::Timing().scaled(invocation.timingScale));
    for (DeviceResult &result : results) {
        if (result.result == QLatin1String("not-found") && session.isUnlisted(result.mac))
            result.result = QStringLiteral("not-listed");
    }
    out(invocation.format == Format::Json ? resultJson(results) : resultTable(results, fromFile));
    if (fromFile)
        err(resultSummary(results));
    return exitCodeFor(results);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvoctl"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVO_VERSION));

    const ParseResult parsed = parseCommandLine(QCoreApplication::arguments());
    if (parsed.help) {
        out(helpText().toUtf8());
        return Success;
    }
    if (parsed.version) {
        out(QByteArrayLiteral("orvoctl " ORVO_VERSION "\n"));
        return Success;
    }
    if (!parsed.invocation)
        return usageError(parsed.error);
    const Invocation &invocation = *parsed.invocation;
    if (!invocation.verbose)
        QLoggingCategory::setFilterRules(QStringLiteral("orvo.*.debug=false"));

    // The whole file is read and checked before anything is sent.
    QList<Job> jobs;
    if (invocation.command == QLatin1String("apply")) {
        QFile file(invocation.file);
        if (!file.open(QIODevice::ReadOnly))
            return usageError(QStringLiteral("cannot read %1: %2").arg(invocation.file, file.errorString()));
        const BatchFile batch = readBatchFile(file.readAll(), invocation.file);
        if (!batch.errors.isEmpty()) {
            for (const QString &error : batch.errors)
                err(QStringLiteral("orvoctl: ") + error);
            err(QStringLiteral("orvoctl: nothing was sent"));
            return UsageError;
        }
        jobs = batch.jobs;
    } else if (!invocation.mac.isEmpty()) {
        jobs << Job{invocation.mac, 0, invocation.changes};
    }

    ORVO orvo;
    const InterfaceChoice choice = chooseInterface(orvo.interfaceCandidates(), invocation.interface);
    if (choice.address.isEmpty()) {
        err(QStringLiteral("orvoctl: ") + choice.error);
        return choice.usage ? UsageError : Failure;
    }
    if (!orvo.bindToAddress(QHostAddress(choice.address))) {
        err(QStringLiteral("orvoctl: cannot use %1 for UDP").arg(choice.address));
        return Failure;
    }

    Session session(&orvo);
    if (invocation.command == QLatin1String("list"))
        return list(orvo, session, invocation);
    if (invocation.command == QLatin1String("show"))
        return show(orvo, session, invocation);
    return configure(orvo, session, invocation, jobs);
}
