// Any bytes as a journal file: the reader never crashes, skips what is not an entry of its
// shape, and what it reads back is an entry that writes and reads the same again.
#include "fuzzcheck.h"
#include "runjournal.h"

#include <QBuffer>
#include <QJsonDocument>

#include <cstdint>

// Qt 5.15's QJsonDocument::fromJson leaks a few bytes on some malformed objects (the input
// fuzz/corpus/journal/qt-json-leak shows it with fromJson alone); the leak is Qt's, so the
// leak check leaves Qt Core's own allocations aside here.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libQt5Core.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray content(reinterpret_cast<const char *>(data), int(size));
    QBuffer input(&content);
    input.open(QIODevice::ReadOnly);
    int read = 0;
    const int bad = RunJournal::readLines(input, [&read](const RunJournal::Entry &entry) {
        ++read;
        require(!entry.id.isEmpty(), "an entry read has an id");
        const QByteArray line = QJsonDocument(entry.toJson()).toJson(QJsonDocument::Compact);
        require(!line.contains('\n'), "an entry is one line");
        const RunJournal::Entry again = RunJournal::Entry::fromJson(QJsonDocument::fromJson(line).object());
        require(again.id == entry.id && again.mac == entry.mac && again.kind == entry.kind
                    && again.result == entry.result && again.time == entry.time && again.steps.size() == entry.steps.size()
                    && again.before.mode == entry.before.mode && again.requested.ip == entry.requested.ip,
                "an entry writes and reads the same");
    });
    require(bad >= 0 && read + bad <= content.count('\n') + 1, "no more entries and skips than lines");
    return 0;
}
