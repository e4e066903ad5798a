/*
 * Reads an apply file in stages: badByte refuses any byte that cannot be UTF-8 text without
 * control characters, splitRecords cuts the decoded text into comma-separated records that
 * remember their starting line, and meaningful drops blank and '#' lines. readBatchFile then
 * checks the header against the known and read-over columns and turns each later record into a
 * Job. Errors gather in BatchFile::errors with file name and line. A header error stops the
 * reading, while a bad device line is reported and skipped so the lines after it are still
 * checked. lineBeyondLimit uses the same splitting, so its count of device lines agrees with
 * readBatchFile.
 */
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

// One parsed record: its cells with quotes removed and doubled quotes undone.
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
    // Clearing afterQuote lets the next cell open with a quote again.
    auto endCell = [&] {
        record.cells << cell;
        cell.clear();
        afterQuote = false;
    };
    // The caller has already advanced line past the line end, so the next record is stamped with
    // the line that follows.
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
                // A doubled quote inside a quoted cell is one literal quote: "a""b" gives a"b.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    quoted = false;
                    afterQuote = true;
                }
            } else {
                // A line end inside a quoted cell stays in the cell but still advances the line
                // count, so the next record gets its true line. CR LF is counted once, at the LF,
                // and a lone CR counts by itself.
                if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && (i + 1 >= text.size() || text.at(i + 1) != QLatin1Char('\n'))))
                    ++line;
                cell += c;
            }
            continue;
        }
        if (c == QLatin1Char(',')) {
            endCell();
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CR LF is taken as one line end. An empty line becomes a record of one empty cell,
            // which isBlank later drops.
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
    // The reported line is where the record holding the open quote starts, not the end of the
    // text.
    if (quoted) {
        *error = translated(QT_TRANSLATE_NOOP("BatchFile", "line %1: a quote is not closed")).arg(record.line);
        return false;
    }
    // Keeps a last record that has no line end after it. A text ending in a line end adds nothing
    // here. afterQuote covers a last line that is only "", whose cell is empty.
    if (!cell.isEmpty() || !record.cells.isEmpty() || afterQuote)
        endRecord();
    return true;
}

// The line of a byte offset, counting line ends as splitRecords does: CR LF, LF and a CR alone.
int lineAt(const QByteArray &content, int offset)
{
    int line = 1;
    for (int i = 0; i < offset; ++i) {
        // Counts raw bytes, including line ends inside quoted cells, as splitRecords does. A CR
        // followed by LF is skipped so the pair counts once.
        if (content.at(i) == '\n' || (content.at(i) == '\r' && (i + 1 >= content.size() || content.at(i + 1) != '\n')))
            ++line;
    }
    return line;
}

// The length of the well-formed UTF-8 sequence at offset, 0 when there is none: no overlong
// form, no surrogate, nothing above U+10FFFF.
int utf8Length(const QByteArray &content, int offset)
{
    // Bytes past the end read as 0, which is no continuation byte, so a cut-off sequence gives 0.
    const auto byte = [&](int i) { return i < content.size() ? uchar(content.at(i)) : 0; };
    const uchar first = byte(offset);
    int length = 0;
    uint lowest = 0;
    uint code = 0;
    if (first < 0x80)
        return 1;
    // C0 and C1 could only start overlong forms and are refused. F4 is the highest lead byte that
    // can stay within U+10FFFF.
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2, lowest = 0x80, code = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3, lowest = 0x800, code = first & 0x0F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4, lowest = 0x10000, code = first & 0x07;
    } else {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        const uchar next = byte(offset + i);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Example: E2 82 AC gives 0x20AC, which is at least 0x800, so the length is 3. E0 80 80 gives
    // 0, which is below 0x800 (an overlong form), so the result is 0. ED A0 80 gives 0xD800, a
    // surrogate, so the result is 0.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// Why the content cannot be a file of this format, with the line; empty when every byte can
// be part of it: UTF-8 text, with no control character but tab, line feed and carriage
// return. A NUL or a stray byte is refused rather than read over, so that no line after it
// goes unread.
QString badByte(const QByteArray &content)
{
    // A UTF-8 byte order mark is skipped here; readBatchFile drops it again after decoding.
    int offset = content.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (offset < content.size()) {
        const uchar byte = uchar(content.at(offset));
        QString problem;
        if (byte == 0) {
            problem = translated(QT_TRANSLATE_NOOP("BatchFile", "a NUL byte; a file for apply is text"));
        } else if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7f) {
            problem = translated(QT_TRANSLATE_NOOP("BatchFile", "the control character 0x%1; a file for apply is text"))
                          .arg(byte, 2, 16, QLatin1Char('0'));
        } else {
            const int length = utf8Length(content, offset);
            if (length > 0) {
                offset += length;
                continue;
            }
            problem = translated(QT_TRANSLATE_NOOP("BatchFile", "the byte 0x%1 is not UTF-8 text")).arg(byte, 2, 16, QLatin1Char('0'));
        }
        // The line and the problem are packed as "line|problem". readBatchFile splits them at the
        // first '|', so a '|' inside the problem text survives.
        return QStringLiteral("%1|%2").arg(lineAt(content, offset)).arg(problem);
    }
    return QString();
}

// Only a record of one all-space cell is blank. A line of ",," has three cells and counts as a
// device line.
bool isBlank(const Record &record)
{
    return record.cells.size() == 1 && record.cells.first().trimmed().isEmpty();
}

// The header and the device lines: neither blank nor a comment.
QList<Record> meaningful(const QList<Record> &records)
{
    QList<Record> lines;
    for (const Record &record : records) {
        // The '#' is looked for in the first cell after quotes are removed and the cell is
        // trimmed, so both "  # x" and "#x" in quotes are comments.
        if (!isBlank(record) && !record.cells.first().trimmed().startsWith(QLatin1Char('#')))
            lines << record;
    }
    return lines;
}

// The columns that set something; the error messages list them in this order.
const QStringList Columns{"mac", "name", "mode", "ip", "mask", "gateway", "dns1", "dns2"};
// Written by `list --csv` and the window's export after the columns above; nothing to set.
// The window's commissioning list adds the time its settings were confirmed.
const QStringList ReadOver{"model", "vid", "pid", "time"};

// Gives the SettingChanges member that an address column fills, or null for other columns.
// readBatchFile calls it only after mac, name, mode and the read-over columns are ruled out, so it
// never gets null there.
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
    // Each separator may be ':' or '-' on its own, so mixed forms such as 02:4e-56:06-00:01 are
    // accepted too.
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
    // Example: "02-4e-56-06-00-01" loses its dashes, is upper-cased to 024E56060001 and is
    // regrouped as 02:4E:56:06:00:01.
    return groups.join(QLatin1Char(':'));
}

int lineBeyondLimit(const QByteArray &content)
{
    // The records completed before an unclosed quote (a file cut at the budget) are kept.
    QList<Record> records;
    QString error;
    // No badByte check is made here; bytes that fail to decode do not stop the count of records.
    splitRecords(QString::fromUtf8(content.constData(), content.size()), &records, &error);
    const QList<Record> lines = meaningful(records);
    // Index 0 is the header and indexes 1 to MaxBatchDevices are allowed device lines, so index
    // MaxBatchDevices + 1 is the first one too many.
    return lines.size() > MaxBatchDevices + 1 ? lines.at(MaxBatchDevices + 1).line : 0;
}

BatchFile readBatchFile(const QByteArray &content, const QString &fileName)
{
    BatchFile batch;
    auto fail = [&](int line, const QString &field, const QString &problem) {
        batch.errors << (field.isEmpty() ? translated(QT_TRANSLATE_NOOP("BatchFile", "%1 line %2: %3")).arg(fileName).arg(line).arg(problem)
                                         : translated(QT_TRANSLATE_NOOP("BatchFile", "%1 line %2, field %3: %4")).arg(fileName).arg(line).arg(field, problem));
    };

    const QString bad = badByte(content);
    if (!bad.isEmpty()) {
        // Unpacks the line and the problem that badByte joined with '|'.
        fail(bad.section(QLatin1Char('|'), 0, 0).toInt(), QString(), bad.section(QLatin1Char('|'), 1));
        return batch;
    }
    QList<Record> records;
    QString error;
    // Every byte is known to be text here; the size is given, so nothing stops early.
    QString text = QString::fromUtf8(content.constData(), content.size());
    // A byte order mark that decoding kept is dropped, so the first header cell still reads mac.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (!splitRecords(text, &records, &error)) {
        // The split error already begins with "line N:", so only the file name is put in front.
        batch.errors << QStringLiteral("%1 %2").arg(fileName, error);
        return batch;
    }
    const QList<Record> lines = meaningful(records);
    // A file with only blank and comment lines has no header at all.
    if (lines.isEmpty()) {
        batch.errors << translated(QT_TRANSLATE_NOOP("BatchFile", "%1: no header line (mac,name,mode,ip,mask,gateway,dns1,dns2)")).arg(fileName);
        return batch;
    }

    // The limit counts the records as read here, whatever their line ends and quotes.
    if (lines.size() > MaxBatchDevices + 1) {
        fail(lines.at(MaxBatchDevices + 1).line, QString(),
             translated(QT_TRANSLATE_NOOP("BatchFile", "more than %1 device lines; one search lists at most %1 devices, so split the file"))
                 .arg(MaxBatchDevices));
        return batch;
    }
    const Record header = lines.first();
    QStringList columns;
    // Every header problem is reported before returning. An example of the position count:
    // "mac,,name" reports column 2 as empty.
    for (const QString &cell : header.cells) {
        const QString column = cell.trimmed().toLower();
        if (column.isEmpty())
            fail(header.line, QString(), translated(QT_TRANSLATE_NOOP("BatchFile", "column %1 of the header is empty (a comma too many?); the columns are %2"))
                                             .arg(columns.size() + 1).arg(Columns.join(QLatin1Char(','))));
        else if (!Columns.contains(column) && !ReadOver.contains(column))
            fail(header.line, cell.trimmed(), translated(QT_TRANSLATE_NOOP("BatchFile", "unknown column (%1)")).arg(Columns.join(QLatin1Char(','))));
        else if (columns.contains(column))
            fail(header.line, column, translated(QT_TRANSLATE_NOOP("BatchFile", "the column appears twice")));
        // Bad columns are appended too, so later positions and the cell-to-column mapping stay
        // aligned.
        columns << column;
    }
    if (!columns.contains(QLatin1String("mac")))
        fail(header.line, QString(), translated(QT_TRANSLATE_NOOP("BatchFile", "the header has no mac column")));
    // Device lines are never checked against a broken header.
    if (!batch.errors.isEmpty())
        return batch;

    // The first line each MAC appeared on, quoted when it appears again.
    QHash<QString, int> lineOfMac;
    for (const Record &record : lines.mid(1)) {
        // More cells than the header names is an error. Fewer is allowed, and the missing trailing
        // columns keep the device's values.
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
                // The mac cell never reaches the empty-value skip below, so an empty MAC is
                // reported.
                continue;
            }
            if (value.isEmpty())
                continue;  // keeps the device's value
            if (column == QLatin1String("name")) {
                job.changes.name = value;
            } else if (column == QLatin1String("mode")) {
                // dhcp and static are matched without regard to case.
                const QString mode = value.toLower();
                if (mode == QLatin1String("dhcp")) {
                    job.changes.mode = SettingChanges::Mode::Dhcp;
                } else if (mode == QLatin1String("static")) {
                    job.changes.mode = SettingChanges::Mode::Static;
                } else {
                    fail(record.line, column, translated(QT_TRANSLATE_NOOP("BatchFile", "\"%1\" is neither dhcp nor static")).arg(value));
                    good = false;
                }
            } else if (SettingsCheck::hasLeadingZero(value)) {
                fail(record.line, column,
                     translated(QT_TRANSLATE_NOOP("BatchFile", "\"%1\" has a number with a leading zero, which other programs read as octal; write %2"))
                         .arg(value, SettingsCheck::ipv4Text(*SettingsCheck::ipv4Value(value))));
                good = false;
            } else {
                // A mask must be a contiguous netmask; the other columns need a complete IPv4
                // address.
                const bool valid = column == QLatin1String("mask") ? SettingsCheck::isContiguousMask(value)
                                                                   : SettingsCheck::isCompleteIpv4(value);
                if (!valid) {
                    fail(record.line, column,
                         column == QLatin1String("mask") ? translated(QT_TRANSLATE_NOOP("BatchFile", "\"%1\" is not a netmask")).arg(value)
                                                         : translated(QT_TRANSLATE_NOOP("BatchFile", "\"%1\" is not an IPv4 address")).arg(value));
                    good = false;
                }
                // The value is stored even when invalid; good is already false, so the job is
                // discarded.
                job.changes.*addressField(column) = value;
            }
        }
        // Reached when the line's cells stop before the mac column. It is reported only if no
        // other error was found on the line.
        if (job.mac.isEmpty() && good) {
            fail(record.line, QStringLiteral("mac"), translated(QT_TRANSLATE_NOOP("BatchFile", "empty; every line names its device")));
            good = false;
        }
        // On a dhcp line the address cells move to reported, so changes asks only for DHCP and
        // perhaps a name.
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
        // A duplicate is reported even if this line has other errors.
        if (!job.mac.isEmpty() && lineOfMac.contains(job.mac)) {
            fail(record.line, QStringLiteral("mac"),
                 translated(QT_TRANSLATE_NOOP("BatchFile", "%1 is already on line %2")).arg(job.mac).arg(lineOfMac.value(job.mac)));
            good = false;
        }
        // A line naming only its MAC asks for nothing and is refused. A dhcp line whose addresses
        // moved to reported still has its mode, so it is not empty.
        if (good && job.changes.isEmpty()) {
            fail(record.line, QString(), translated(QT_TRANSLATE_NOOP("BatchFile", "no setting to change for %1")).arg(job.mac));
            good = false;
        }
        // The first line stays recorded even when it was bad, so later duplicates still point to
        // it.
        if (!job.mac.isEmpty() && !lineOfMac.contains(job.mac))
            lineOfMac.insert(job.mac, record.line);
        if (good)
            batch.jobs << job;
    }
    // Reached when the header is followed by no device lines.
    if (batch.errors.isEmpty() && batch.jobs.isEmpty())
        batch.errors << translated(QT_TRANSLATE_NOOP("BatchFile", "%1: no device lines")).arg(fileName);
    return batch;
}

} // namespace Batch
