#include "runjournal.h"

#include "batchresult.h"
#include "configurationrun.h"
#include "logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>

namespace {

const char *const JournalName = "runJournal";
// The shape of a line; a line of another shape (a newer program's) is skipped, not misread.
constexpr int Shape = 1;

QString kindOf(ConfigurationRun::Kind kind)
{
    switch (kind) {
    case ConfigurationRun::Kind::Save:
        return QStringLiteral("save");
    case ConfigurationRun::Kind::Reboot:
        return QStringLiteral("reboot");
    case ConfigurationRun::Kind::FactoryDefault:
        return QStringLiteral("default");
    }
    return QString();
}

QString interfaceNameOf(const ORVO &controller, const QString &address)
{
    for (const ORVO::InterfaceCandidate &candidate : controller.interfaceCandidates()) {
        if (candidate.address == address)
            return candidate.interfaceName;
    }
    return QString();
}

} // namespace

RunJournal::Settings RunJournal::Settings::of(const DeviceRecord &device)
{
    Settings settings;
    settings.name = device.hostName;
    settings.mode = device.isDhcp ? QStringLiteral("dhcp") : QStringLiteral("static");
    settings.ip = device.ip;
    settings.mask = device.netmask;
    settings.gateway = device.gateway;
    settings.dns1 = device.primaryDns;
    settings.dns2 = device.secondaryDns;
    return settings;
}

QJsonObject RunJournal::Settings::toJson() const
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("mode"), mode},       {QStringLiteral("ip"), ip},
            {QStringLiteral("mask"), mask}, {QStringLiteral("gateway"), gateway}, {QStringLiteral("dns1"), dns1},
            {QStringLiteral("dns2"), dns2}};
}

RunJournal::Settings RunJournal::Settings::fromJson(const QJsonObject &object)
{
    Settings settings;
    settings.name = object.value(QLatin1String("name")).toString();
    settings.mode = object.value(QLatin1String("mode")).toString();
    if (settings.mode != QLatin1String("dhcp") && settings.mode != QLatin1String("static"))
        settings.mode.clear();
    settings.ip = object.value(QLatin1String("ip")).toString();
    settings.mask = object.value(QLatin1String("mask")).toString();
    settings.gateway = object.value(QLatin1String("gateway")).toString();
    settings.dns1 = object.value(QLatin1String("dns1")).toString();
    settings.dns2 = object.value(QLatin1String("dns2")).toString();
    return settings;
}

QJsonObject RunJournal::Entry::toJson() const
{
    QJsonArray stepArray;
    for (const Step &step : steps)
        stepArray.append(QJsonObject{{QStringLiteral("setting"), step.setting}, {QStringLiteral("state"), step.state}});
    return {{QStringLiteral("journal"), Shape},
            {QStringLiteral("id"), id},
            {QStringLiteral("time"), time.toUTC().toString(Qt::ISODate)},
            {QStringLiteral("interface"),
             QJsonObject{{QStringLiteral("name"), interfaceName}, {QStringLiteral("address"), interfaceAddress}}},
            {QStringLiteral("origin"), origin},
            {QStringLiteral("mac"), mac},
            {QStringLiteral("kind"), kind},
            {QStringLiteral("before"), before.toJson()},
            {QStringLiteral("requested"), requested.isEmpty() ? QJsonValue() : QJsonValue(requested.toJson())},
            {QStringLiteral("steps"), stepArray},
            {QStringLiteral("result"), result},
            {QStringLiteral("return"),
             QJsonObject{{QStringLiteral("state"), returnState},
                         {QStringLiteral("differences"), QJsonArray::fromStringList(differences)}}}};
}

RunJournal::Entry RunJournal::Entry::fromJson(const QJsonObject &object)
{
    Entry entry;
    if (object.value(QLatin1String("journal")).toInt() != Shape)
        return entry;
    const QString id = object.value(QLatin1String("id")).toString();
    entry.time = QDateTime::fromString(object.value(QLatin1String("time")).toString(), Qt::ISODate);
    entry.mac = object.value(QLatin1String("mac")).toString();
    entry.kind = object.value(QLatin1String("kind")).toString();
    if (id.isEmpty() || !entry.time.isValid() || entry.mac.isEmpty() || entry.kind.isEmpty()
        || !object.value(QLatin1String("before")).isObject())
        return entry;
    entry.time = entry.time.toUTC();
    const QJsonObject interface = object.value(QLatin1String("interface")).toObject();
    entry.interfaceName = interface.value(QLatin1String("name")).toString();
    entry.interfaceAddress = interface.value(QLatin1String("address")).toString();
    entry.origin = object.value(QLatin1String("origin")).toString();
    entry.before = Settings::fromJson(object.value(QLatin1String("before")).toObject());
    entry.requested = Settings::fromJson(object.value(QLatin1String("requested")).toObject());
    for (const QJsonValue &value : object.value(QLatin1String("steps")).toArray()) {
        const QJsonObject step = value.toObject();
        entry.steps << Step{step.value(QLatin1String("setting")).toString(), step.value(QLatin1String("state")).toString()};
    }
    entry.result = object.value(QLatin1String("result")).toString();
    const QJsonObject back = object.value(QLatin1String("return")).toObject();
    entry.returnState = back.value(QLatin1String("state")).toString();
    for (const QJsonValue &value : back.value(QLatin1String("differences")).toArray())
        entry.differences << value.toString();
    entry.id = id;
    return entry;
}

QString RunJournal::defaultPath()
{
    // The window's data folder, named explicitly: orvoctl has an application name of its own.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("orvo-netconfig/journal.jsonl"));
}

RunJournal::RunJournal(ORVO *controller, const QString &origin, const QString &path)
    : QObject(controller)
    , controller(controller)
    , from(origin)
    , file(path)
{
    setObjectName(QLatin1String(JournalName));
}

RunJournal *RunJournal::install(ORVO *controller, const QString &origin, const QString &path)
{
    delete of(controller);
    return new RunJournal(controller, origin, path);
}

RunJournal *RunJournal::of(ORVO *controller)
{
    return controller->findChild<RunJournal *>(QLatin1String(JournalName), Qt::FindDirectChildrenOnly);
}

QString RunJournal::newId()
{
    // No 0/o, 1/l/i: an id is read off a screen and typed.
    static const char alphabet[] = "23456789abcdefghjkmnpqrstuvwxyz";
    QString id;
    for (int i = 0; i < 8; ++i)
        id += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet - 1))]);
    return id;
}

RunJournal::Entry RunJournal::record(const ConfigurationRun &run)
{
    Entry entry;
    entry.id = newId();
    entry.time = QDateTime::currentDateTimeUtc();
    entry.interfaceAddress = controller->boundAddress().toString();
    // Asked of the system once per address, not once per device of a rack.
    if (entry.interfaceAddress != namedAddress) {
        namedAddress = entry.interfaceAddress;
        interfaceName = interfaceNameOf(*controller, namedAddress);
    }
    entry.interfaceName = interfaceName;
    entry.origin = from;
    entry.mac = run.deviceMac();
    entry.kind = kindOf(run.kind());
    entry.before = Settings::of(run.settingsBefore());
    if (run.kind() == ConfigurationRun::Kind::Save) {
        const SaveRequest &asked = run.requestedSettings();
        entry.requested.name = asked.hostName;
        entry.requested.mode = asked.fixedAddress ? QStringLiteral("static") : QStringLiteral("dhcp");
        if (asked.fixedAddress) {
            entry.requested.ip = asked.ip;
            entry.requested.mask = asked.netmask;
            entry.requested.gateway = asked.gateway;
            entry.requested.dns1 = asked.primaryDns;
            entry.requested.dns2 = asked.secondaryDns;
        }
    }
    for (const ConfigurationRun::Step &step : run.steps())
        entry.steps << Step{Batch::settingKey(step.command), Batch::stepStateKey(step.state)};
    // In orvoctl's words for the same run.
    Batch::DeviceResult concluded;
    Batch::conclude(run, &concluded);
    entry.result = concluded.result;
    entry.returnState = Batch::returnKey(run.returnCheck());
    entry.differences = run.differences();
    append(entry);
    return entry;
}

bool RunJournal::append(const Entry &entry)
{
    QFile out(file);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QByteArray line = QJsonDocument(entry.toJson()).toJson(QJsonDocument::Compact) + '\n';
    // A line torn by a crash stays torn, on a line of its own: this one starts afresh.
    QFile last(file);
    if (last.open(QIODevice::ReadOnly) && last.size() > 0 && last.seek(last.size() - 1) && last.read(1) != "\n")
        line.prepend('\n');
    last.close();
    // One write on a file opened for appending: lines of the window and orvoctl never interleave.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered) || out.write(line) != line.size()) {
        error = out.errorString();
        qCWarning(lcCommands).noquote() << "Journal not written:" << file << error;
        return false;
    }
    error.clear();
    emit appended(entry);
    return true;
}

QList<RunJournal::Entry> RunJournal::read(const QString &path, int *skipped)
{
    QList<Entry> entries;
    int bad = 0;
    QFile in(path);
    if (in.open(QIODevice::ReadOnly)) {
        while (!in.atEnd()) {
            const QByteArray line = in.readLine().trimmed();
            if (line.isEmpty())
                continue;
            const Entry entry = Entry::fromJson(QJsonDocument::fromJson(line).object());
            if (entry.id.isEmpty())
                ++bad;
            else
                entries << entry;
        }
    }
    if (skipped)
        *skipped = bad;
    return entries;
}

QList<RunJournal::Confirmed> RunJournal::lastConfirmed(const QList<Entry> &entries)
{
    QHash<QString, int> done;  // MAC -> its place in `found`, or -1 after a factory reset
    QList<Confirmed> found;
    for (int i = entries.size() - 1; i >= 0; --i) {
        const Entry &entry = entries.at(i);
        if (done.contains(entry.mac) || entry.result != QLatin1String("confirmed"))
            continue;
        if (entry.kind == QLatin1String("default")) {
            done.insert(entry.mac, -1);
            continue;
        }
        const Settings settings = entry.kind == QLatin1String("save") ? entry.requested : entry.before;
        if (settings.isEmpty())
            continue;
        done.insert(entry.mac, found.size());
        found << Confirmed{entry.mac, settings, entry.time};
    }
    std::reverse(found.begin(), found.end());
    return found;
}
