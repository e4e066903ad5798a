#include "batchfile.h"

#include <QCoreApplication>

namespace Batch {

namespace {

// The texts read as the program's language has them; orvoctl loads no catalogue, so it
// prints them as written here.
// Not "tr": lupdate would take a call of that name for its own and miss the text inside.
QString translated(const char *text)
{
    return QCoreApplication::translate("BatchFile", text);
}

} // namespace

BatchFile readBatchInput(QIODevice &input, const QString &fileName)
{
    BatchFile refused;
    QByteArray kept;
    qint64 total = 0;
    int records = 0;  // lines that start a record: the header and the device lines
    int line = 0;
    bool quoted = false;  // inside a quoted cell that spans lines
    for (;;) {
        // A line longer than what is left of the budget is cut here and refused below.
        const QByteArray text = input.readLine(MaxBatchBytes - total + 2);
        if (text.isEmpty())
            break;
        ++line;
        total += text.size();
        if (total > MaxBatchBytes) {
            refused.errors << translated(QT_TRANSLATE_NOOP("BatchFile", "%1 is larger than %2 bytes; a file for apply holds at most %3 devices"))
                                  .arg(fileName)
                                  .arg(MaxBatchBytes)
                                  .arg(MaxBatchDevices);
            return refused;
        }
        const QByteArray trimmed = text.trimmed();
        const bool skipped = !quoted && (trimmed.isEmpty() || trimmed.startsWith('#'));
        if (!skipped && !quoted && ++records > MaxBatchDevices + 1) {
            refused.errors << translated(QT_TRANSLATE_NOOP("BatchFile", "%1 line %2: more than %3 device lines; one search lists at "
                                                                 "most %3 devices, so split the file"))
                                  .arg(fileName)
                                  .arg(line)
                                  .arg(MaxBatchDevices);
            return refused;
        }
        if (text.count('"') % 2 == 1)
            quoted = !quoted;
        // Skipped lines keep their place, so that the line numbers stay the file's.
        kept += skipped ? QByteArray("\n") : text;
    }
    return readBatchFile(kept, fileName);
}

} // namespace Batch
