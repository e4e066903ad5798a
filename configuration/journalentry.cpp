// The journal's lines: an entry as JSON and back, and the reading of lines one at a time.
// Pure (Qt Core's JSON and a QIODevice): the journal reader's fuzzer compiles this file alone.
#include "runjournal.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The shape of a line; a line of another shape (a newer program's) is skipped, not misread.
constexpr int Shape = 1;
// No entry comes near this; a longer line is no entry and is skipped, not held in memory.
constexpr int MaxLineBytes = 64 * 1024;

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
    // The time as it is written back: UTC, whole seconds, and a year that ISO 8601 can hold.
    entry.time = entry.time.toUTC();
    entry.time.setTime(QTime(entry.time.time().hour(), entry.time.time().minute(), entry.time.time().second()));
    if (QDateTime::fromString(entry.time.toString(Qt::ISODate), Qt::ISODate) != entry.time)
        return Entry();
    const QJsonObject interface = object.value(QLatin1String("interface")).toObject();
    entry.interfaceName = interface.value(QLatin1String("name")).toString();
    entry.interfaceAddress = interface.value(QLatin1String("address")).toString();
    entry.origin = object.value(QLatin1String("origin")).toString();
    entry.before = Settings::fromJson(object.value(QLatin1String("before")).toObject());
    entry.requested = Settings::fromJson(object.value(QLatin1String("requested")).toObject());
    if (entry.requested.isEmpty())  // settings without a mode are no request, and are written as none
        entry.requested = Settings();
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

int RunJournal::readLines(QIODevice &in, const std::function<void(const Entry &)> &visit)
{
    int bad = 0;
    // One line at a time, each at most MaxLineBytes: memory does not grow with the file.
    while (!in.atEnd()) {
        QByteArray line = in.readLine(MaxLineBytes + 1);
        if (line.size() > MaxLineBytes && !line.endsWith('\n')) {
            while (!in.atEnd() && !in.readLine(MaxLineBytes + 1).endsWith('\n')) {
            }
            ++bad;
            continue;
        }
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const Entry entry = Entry::fromJson(QJsonDocument::fromJson(line).object());
        if (entry.id.isEmpty())
            ++bad;
        else
            visit(entry);
    }
    return bad;
}
