// Any bytes as a file for `orvoctl apply` (and the window's plan import): the reader never
// crashes, and what it returns holds together. Read whole or through the bounded input
// reader, a file gives the same jobs and errors; no file yields more devices than one
// search lists, every job names a MAC in its one form, and a file that yields no job says
// why. A file with a byte that cannot be text yields no job at all.
#include "batchfile.h"
#include "fuzzcheck.h"

#include <QBuffer>
#include <QSet>

#include <cstdint>

using namespace Batch;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    const BatchFile whole = readBatchFile(content, QStringLiteral("fuzz.csv"));

    require(whole.jobs.size() <= MaxBatchDevices, "no more devices than one search lists");
    require(!whole.jobs.isEmpty() || !whole.errors.isEmpty(), "a file without a job says why");
    QSet<QString> macs;
    for (const Job &job : whole.jobs) {
        require(job.mac.size() == 17 && normalizedMac(job.mac) == job.mac, "a job's MAC in its one form");
        require(!macs.contains(job.mac), "a MAC on one line only");
        macs.insert(job.mac);
        require(job.line >= 2, "a device line comes after the header");
        require(!job.changes.isEmpty() || !job.reported.isEmpty() || job.changes.mode != SettingChanges::Mode::Keep,
                "a job changes something");
    }
    const bool text = !content.contains('\0') && !content.contains('\x1b') && !content.contains('\x7f');
    if (!text)
        require(whole.jobs.isEmpty(), "a file with a byte that is no text yields no job");

    QByteArray copy(content);  // the input reader's own buffer
    QBuffer input(&copy);
    input.open(QIODevice::ReadOnly);
    const BatchFile streamed = readBatchInput(input, QStringLiteral("fuzz.csv"));
    require(streamed.errors == whole.errors, "the same errors read whole or streamed");
    require(streamed.jobs.size() == whole.jobs.size(), "the same jobs read whole or streamed");
    for (int i = 0; i < whole.jobs.size(); ++i)
        require(streamed.jobs.at(i).mac == whole.jobs.at(i).mac && streamed.jobs.at(i).line == whole.jobs.at(i).line,
                "the same job read whole or streamed");
    return 0;
}
