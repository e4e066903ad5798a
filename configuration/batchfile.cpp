#include "batchfile.h"

#include "devicecsv.h"
#include "settingscheck.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

#include <utility>

namespace Batch {

namespace {

// The texts read as the program's language has them; orvoctl loads no catalogue, so it
// prints them as written here.
// Not "tr": lupdate would take a call of that name for its own and miss the text inside.
QString translated(const char *text)
{
    return QCoreApplication::translate("BatchFile", text);
}

struct Record {
    int line = 0;  // where the record starts
    QStringList cells;
};

// Splits the text into records; a quoted cell may span lines. False with a reason on an
// unclosed quote or text after a closing quote.
bool splitRecords(const QString &text, QList<Record> *records, QString *error)
{
    Record record;
    QString cell;
    bool quoted = false;
    bool afterQuote = false;
    int line = 1;
    record.line = 1;
    auto endCell = [&] {
        record.cells << cell;
        cell.clear();
        afterQuote = false;
    };
    auto endRecord = [&] {
        endCell();
        *records << record;
        record = Record();
        record.line = line;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    quoted = false;
                    afterQuote = true;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                cell += c;
            }
            continue;
        }
        if (c == QLatin1Char(',')) {
            endCell();
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            ++line;
            endRecord();
        } else if (c == QLatin1Char('"') && cell.isEmpty() && !afterQuote) {
            quoted = true;
        } else if (afterQuote) {
            *error = translated(QT_TRANSLATE_NOOP("BatchFile", "line %1: text after a closing quote")).arg(line);
            return false;
        } else {
            cell += c;
        }
    }
    if (quoted) {
        *error = translated(QT_TRANSLATE_NOOP("BatchFile", "line %1: a quote is not closed")).arg(record.line);
        return false;
    }
    if (!cell.isEmpty() || !record.cells.isEmpty() || afterQuote)
        endRecord();
    return true;
}

bool isBlank(const Record &record)
{
    return record.cells.size() == 1 && record.cells.first().trimmed().isEmpty();
}

const QStringList Columns{"mac", "name", "mode", "ip", "mask", "gateway", "dns1", "dns2"};
// Written by `list --csv` and the window's export after the columns above; nothing to set.
// The window's commissioning list adds the time its settings were confirmed.
const QStringList ReadOver{"model", "vid", "pid", "time"};

std::optional<QString> SettingChanges::*addressField(const QString &column)
{
    if (column == QLatin1String("ip"))
        return &SettingChanges::ip;
    if (column == QLatin1String("mask"))
        return &SettingChanges::netmask;
    if (column == QLatin1String("gateway"))
        return &SettingChanges::gateway;
    if (column == QLatin1String("dns1"))
        return &SettingChanges::primaryDns;
    if (column == QLatin1String("dns2"))
        return &SettingChanges::secondaryDns;
    return nullptr;
}

} // namespace

QString normalizedMac(const QString &text)
{
    QString hex = text.trimmed();
    static const QRegularExpression separated(QStringLiteral("^([0-9A-Fa-f]{2})([:-][0-9A-Fa-f]{2}){5}$"));
    static const QRegularExpression plain(QStringLiteral("^[0-9A-Fa-f]{12}$"));
    if (separated.match(hex).hasMatch())
        hex.remove(QLatin1Char(':')).remove(QLatin1Char('-'));
    else if (!plain.match(hex).hasMatch())
        return QString();
    hex = hex.toUpper();
    QStringList groups;
    for (int i = 0; i < 12; i += 2)
        groups << hex.mid(i, 2);
    return groups.join(QLatin1Char(':'));
}

BatchFile readBatchFile(const QByteArray &content, const QString &fileName)
{
    BatchFile batch;
    auto fail = [&](int line, const QString &field, const QString &problem) {
        batch.errors << (field.isEmpty() ? translated(QT_TRANSLATE_NOOP("BatchFile", "%1 line %2: %3")).arg(fileName).arg(line).arg(problem)
                                         : translated(QT_TRANSLATE_NOOP("BatchFile", "%1 line %2, field %3: %4")).arg(fileName).arg(line).arg(field, problem));
    };

    QList<Record> records;
    QString error;
    QString text = QString::fromUtf8(content);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (!splitRecords(text, &records, &error)) {
        batch.errors << QStringLiteral("%1 %2").arg(fileName, error);
        return batch;
    }
    QList<Record> lines;
    for (const Record &record : qAsConst(records)) {
        if (!isBlank(record) && !record.cells.first().trimmed().startsWith(QLatin1Char('#')))
            lines << record;
    }
    if (lines.isEmpty()) {
        batch.errors << translated(QT_TRANSLATE_NOOP("BatchFile", "%1: no header line (mac,name,mode,ip,mask,gateway,dns1,dns2)")).arg(fileName);
        return batch;
    }

    const Record header = lines.takeFirst();
    QStringList columns;
    for (const QString &cell : header.cells) {
        const QString column = cell.trimmed().toLower();
        if (!Columns.contains(column) && !ReadOver.contains(column))
            fail(header.line, cell.trimmed(), translated(QT_TRANSLATE_NOOP("BatchFile", "unknown column (%1)")).arg(Columns.join(QLatin1Char(','))));
        else if (columns.contains(column))
            fail(header.line, column, translated(QT_TRANSLATE_NOOP("BatchFile", "the column appears twice")));
        columns << column;
    }
    if (!columns.contains(QLatin1String("mac")))
        fail(header.line, QString(), translated(QT_TRANSLATE_NOOP("BatchFile", "the header has no mac column")));
    if (!batch.errors.isEmpty())
        return batch;

    QHash<QString, int> lineOfMac;
    for (const Record &record : qAsConst(lines)) {
        if (record.cells.size() > columns.size()) {
            fail(record.line, QString(), translated(QT_TRANSLATE_NOOP("BatchFile", "%1 cells, the header names %2")).arg(record.cells.size()).arg(columns.size()));
            continue;
        }
        Job job;
        job.line = record.line;
        bool good = true;
        for (int i = 0; i < record.cells.size(); ++i) {
            const QString &column = columns.at(i);
            if (ReadOver.contains(column))
                continue;
            const QString value = DeviceCsv::restored(record.cells.at(i).trimmed());
            if (column == QLatin1String("mac")) {
                job.mac = normalizedMac(value);
                if (job.mac.isEmpty()) {
                    fail(record.line, column, value.isEmpty() ? translated(QT_TRANSLATE_NOOP("BatchFile", "empty; every line names its device"))
                                                              : translated(QT_TRANSLATE_NOOP("BatchFile", "\"%1\" is not a MAC address")).arg(value));
                    good = false;
                }
                continue;
            }
            if (value.isEmpty())
                continue;  // keeps the device's value
            if (column == QLatin1String("name")) {
                job.changes.name = value;
            } else if (column == QLatin1String("mode")) {
                const QString mode = value.toLower();
                if (mode == QLatin1String("dhcp")) {
                    job.changes.mode = SettingChanges::Mode::Dhcp;
                } else if (mode == QLatin1String("static")) {
                    job.changes.mode = SettingChanges::Mode::Static;
                } else {
                    fail(record.line, column, translated(QT_TRANSLATE_NOOP("BatchFile", "\"%1\" is neither dhcp nor static")).arg(value));
                    good = false;
                }
            } else {
                const bool valid = column == QLatin1String("mask") ? SettingsCheck::isContiguousMask(value)
                                                                   : SettingsCheck::isCompleteIpv4(value);
                if (!valid) {
                    fail(record.line, column,
                         column == QLatin1String("mask") ? translated(QT_TRANSLATE_NOOP("BatchFile", "\"%1\" is not a netmask")).arg(value)
                                                         : translated(QT_TRANSLATE_NOOP("BatchFile", "\"%1\" is not an IPv4 address")).arg(value));
                    good = false;
                }
                job.changes.*addressField(column) = value;
            }
        }
        if (job.mac.isEmpty() && good) {
            fail(record.line, QStringLiteral("mac"), translated(QT_TRANSLATE_NOOP("BatchFile", "empty; every line names its device")));
            good = false;
        }
        if (job.changes.mode == SettingChanges::Mode::Dhcp && job.changes.anyAddress()) {
            // Checked against the device once it has answered (checkSaves).
            job.reported.ip = std::exchange(job.changes.ip, std::nullopt);
            job.reported.netmask = std::exchange(job.changes.netmask, std::nullopt);
            job.reported.gateway = std::exchange(job.changes.gateway, std::nullopt);
            job.reported.primaryDns = std::exchange(job.changes.primaryDns, std::nullopt);
            job.reported.secondaryDns = std::exchange(job.changes.secondaryDns, std::nullopt);
        } else if (job.changes.anyAddress()) {
            job.changes.mode = SettingChanges::Mode::Static;
        }
        if (!job.mac.isEmpty() && lineOfMac.contains(job.mac)) {
            fail(record.line, QStringLiteral("mac"),
                 translated(QT_TRANSLATE_NOOP("BatchFile", "%1 is already on line %2")).arg(job.mac).arg(lineOfMac.value(job.mac)));
            good = false;
        }
        if (good && job.changes.isEmpty()) {
            fail(record.line, QString(), translated(QT_TRANSLATE_NOOP("BatchFile", "no setting to change for %1")).arg(job.mac));
            good = false;
        }
        if (!job.mac.isEmpty() && !lineOfMac.contains(job.mac))
            lineOfMac.insert(job.mac, record.line);
        if (good)
            batch.jobs << job;
    }
    if (batch.errors.isEmpty() && batch.jobs.isEmpty())
        batch.errors << translated(QT_TRANSLATE_NOOP("BatchFile", "%1: no device lines")).arg(fileName);
    return batch;
}

} // namespace Batch
