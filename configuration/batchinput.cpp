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
    QByteArray content;
    for (;;) {
        // One byte more than the budget tells a file that is too large.
        const QByteArray chunk = input.read(qMin<qint64>(64 * 1024, MaxBatchBytes + 1 - content.size()));
        if (chunk.isEmpty())
            break;
        content += chunk;
        if (content.size() > MaxBatchBytes) {
            // A file of many short device lines is told as such, not only as too large.
            const int line = lineBeyondLimit(content);
            if (line > 0) {
                refused.errors << translated(QT_TRANSLATE_NOOP("BatchFile", "%1 line %2: more than %3 device lines; one search lists at "
                                                                     "most %3 devices, so split the file"))
                                      .arg(fileName)
                                      .arg(line)
                                      .arg(MaxBatchDevices);
            } else {
                refused.errors << translated(QT_TRANSLATE_NOOP("BatchFile", "%1 is larger than %2 bytes; a file for apply holds at most %3 devices"))
                                      .arg(fileName)
                                      .arg(MaxBatchBytes)
                                      .arg(MaxBatchDevices);
            }
            return refused;
        }
    }
    return readBatchFile(content, fileName);
}

} // namespace Batch
