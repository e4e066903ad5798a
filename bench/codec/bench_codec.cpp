// The codec's cost for one discovery reply: classifying and decoding the 47 bytes, set
// against merely copying them. Google Benchmark runs every case; the table rows
// (benchtable.h) take the median of the repetitions.
#include "benchtable.h"
#include "datagram.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <map>

using namespace Datagram;

namespace {

// Encodes one DHCP device with every text filled in, so that each case works on the same full
// discovery reply.
QByteArray sampleReply()
{
    DeviceInfo device;
    device.isDhcp = true;
    device.hostName = QStringLiteral("studio-cam-12");
    device.mac = QStringLiteral("02:4E:56:06:1A:2B");
    device.ip = QStringLiteral("192.168.178.123");
    device.netmask = QStringLiteral("255.255.255.0");
    device.gateway = QStringLiteral("192.168.178.1");
    device.primaryDns = QStringLiteral("192.168.178.1");
    device.secondaryDns = QStringLiteral("8.8.8.8");
    return encodeDiscoveryReply(device);
}

void copyBytes(benchmark::State &state)
{
    const QByteArray reply = sampleReply();
    // The memcpy reads DiscoveryReplySize bytes from the reply, so this buffer and the reply must
    // both hold at least that many.
    std::array<char, DiscoveryReplySize> copy{};
    for (auto _ : state) {
        std::memcpy(copy.data(), reply.constData(), copy.size());
        // DoNotOptimize and ClobberMemory together keep the compiler from dropping the copy as a
        // write nobody reads.
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

void copyIntoByteArray(benchmark::State &state)
{
    const QByteArray reply = sampleReply();
    for (auto _ : state) {
        // Each turn allocates a new array and frees it at the end of the loop body, so this
        // baseline includes one heap allocation, much as decoding does.
        QByteArray copy(reply.constData(), reply.size());
        benchmark::DoNotOptimize(copy.constData());
    }
}

void classifyReply(benchmark::State &state)
{
    const QByteArray reply = sampleReply();
    for (auto _ : state) {
        ReplyKind kind = classify(reply);
        benchmark::DoNotOptimize(kind);
    }
}

void decodeReply(benchmark::State &state)
{
    const QByteArray reply = sampleReply();
    for (auto _ : state) {
        std::optional<DiscoveryReply> decoded = decodeDiscoveryReply(reply);
        benchmark::DoNotOptimize(decoded);
    }
}

void classifyAndDecodeReply(benchmark::State &state)
{
    const QByteArray reply = sampleReply();
    for (auto _ : state) {
        // Decoding runs only when classify reports a discovery reply; otherwise this case would
        // time classify alone.
        if (classify(reply) == ReplyKind::Discovery) {
            std::optional<DiscoveryReply> decoded = decodeDiscoveryReply(reply);
            benchmark::DoNotOptimize(decoded);
        }
    }
}

// The two parts of decoding, measured apart. First the characters alone: the reply's texts
// (host name, MAC, five addresses) written into one buffer on the stack, without a QString.
void formatTextsOnly(benchmark::State &state)
{
    const QByteArray reply = sampleReply();
    for (auto _ : state) {
        char text[16 + 18 + 5 * 16];
        const char *bytes = reply.constData();
        // The offsets used here add up to the reply's size: the name at 5 takes 16 bytes, the MAC
        // at 21 takes 6, and five addresses from 27 take 20, ending at 47. qstrnlen stops at the
        // first zero byte inside the name field.
        int n = int(qstrnlen(bytes + 5, 16));
        std::memcpy(text, bytes + 5, size_t(n));
        static const char digits[] = "0123456789ABCDEF";
        // Each byte becomes two hex digits and a separator, ':' between bytes and ' ' after the
        // last; 0x4E gives "4E:".
        for (int i = 0; i < 6; ++i) {
            const quint8 value = quint8(bytes[21 + i]);
            text[n++] = digits[value >> 4];
            text[n++] = digits[value & 0xF];
            text[n++] = i < 5 ? ':' : ' ';
        }
        // Writes the decimal digits with no leading zeros: 178 gives '1' (178/100), '7'
        // (178/10%10) and '8'; 8 gives only '8'.
        for (int a = 0; a < 5; ++a) {
            for (int i = 0; i < 4; ++i) {
                const int value = quint8(bytes[27 + 4 * a + i]);
                if (value >= 100)
                    text[n++] = char('0' + value / 100);
                if (value >= 10)
                    text[n++] = char('0' + value / 10 % 10);
                text[n++] = char('0' + value % 10);
                text[n++] = i < 3 ? '.' : ' ';
            }
        }
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
}

// Then the storage alone: the seven QString objects of a decoded reply (raw host name, MAC,
// five addresses; the trimmed name shares the raw one), allocated at their sizes and freed,
// with nothing written into them.
void allocateTextsOnly(benchmark::State &state)
{
    for (auto _ : state) {
        QString texts[7] = {QString(13, Qt::Uninitialized), QString(17, Qt::Uninitialized),
                            QString(15, Qt::Uninitialized), QString(13, Qt::Uninitialized),
                            QString(13, Qt::Uninitialized), QString(13, Qt::Uninitialized),
                            QString(7, Qt::Uninitialized)};
        benchmark::DoNotOptimize(texts);
    }
}

// Keeps the median real time per iteration of every case, in nanoseconds.
class MedianCollector : public benchmark::BenchmarkReporter
{
public:
    // Returning true lets the run go on. This reporter replaces the console reporter, so only the
    // table below is printed.
    bool ReportContext(const Context &) override { return true; }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            // Only the median aggregate of the five repetitions is kept; single runs and the other
            // aggregates are skipped. The key is the registered function name that main looks up.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> medians;
};

} // namespace

// Nanoseconds here make GetAdjustedRealTime return nanoseconds, the unit the table rows print.
BENCHMARK(copyBytes)->Unit(benchmark::kNanosecond);
BENCHMARK(copyIntoByteArray)->Unit(benchmark::kNanosecond);
BENCHMARK(classifyReply)->Unit(benchmark::kNanosecond);
BENCHMARK(decodeReply)->Unit(benchmark::kNanosecond);
BENCHMARK(classifyAndDecodeReply)->Unit(benchmark::kNanosecond);
BENCHMARK(formatTextsOnly)->Unit(benchmark::kNanosecond);
BENCHMARK(allocateTextsOnly)->Unit(benchmark::kNanosecond);

int main(int argc, char **argv)
{
    // Five repetitions of each case; the median smooths a busy machine.
    std::vector<char *> arguments(argv, argv + argc);
    // A writable array, because Initialize takes char pointers. It is inserted right after the
    // program name, ahead of the user's own arguments.
    char repetitions[] = "--benchmark_repetitions=5";
    arguments.insert(arguments.begin() + 1, repetitions);
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    // Any argument the library did not consume ends the program with status 2.
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 2;

    MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    // The map's operator[] yields 0 for a case that never ran. For the two baselines, that 0 is
    // caught below before any division.
    const auto figure = [&](const char *name) { return collector.medians[name]; };
    const double copy = figure("copyBytes");
    const double copyArray = figure("copyIntoByteArray");
    if (copy <= 0 || copyArray <= 0) {
        std::fprintf(stderr, "bench_codec: the baselines did not run\n");
        return 1;
    }
    const std::string memcpyName = "copy 47 bytes (memcpy)";
    const std::string memcpyFigure = BenchTable::format(copy, "ns");
    if (std::getenv("ORVO_BENCH_NO_HEADER") == nullptr)
        BenchTable::header();
    BenchTable::row("codec", "copy 47 bytes into a new QByteArray", BenchTable::format(copyArray, "ns"),
                    memcpyName, memcpyFigure, copyArray / copy);
    BenchTable::row("codec", "classify a discovery reply", BenchTable::format(figure("classifyReply"), "ns"),
                    memcpyName, memcpyFigure, figure("classifyReply") / copy);
    BenchTable::row("codec", "decodeDiscoveryReply", BenchTable::format(figure("decodeReply"), "ns"), memcpyName,
                    memcpyFigure, figure("decodeReply") / copy);
    BenchTable::row("codec", "classify + decodeDiscoveryReply",
                    BenchTable::format(figure("classifyAndDecodeReply"), "ns"), memcpyName, memcpyFigure,
                    figure("classifyAndDecodeReply") / copy);
    // The same figure as the row above, set against the QByteArray copy instead of memcpy, so the
    // ratio divides by copyArray.
    BenchTable::row("codec", "classify + decodeDiscoveryReply",
                    BenchTable::format(figure("classifyAndDecodeReply"), "ns"),
                    "copy 47 bytes into a new QByteArray", BenchTable::format(copyArray, "ns"),
                    figure("classifyAndDecodeReply") / copyArray);
    BenchTable::row("codec", "decoding, characters only: the reply's texts written into one stack buffer (no QString)",
                    BenchTable::format(figure("formatTextsOnly"), "ns"), memcpyName, memcpyFigure,
                    figure("formatTextsOnly") / copy);
    BenchTable::row("codec", "decoding, storage only: the seven QStrings of a reply allocated and freed (no text)",
                    BenchTable::format(figure("allocateTextsOnly"), "ns"), memcpyName, memcpyFigure,
                    figure("allocateTextsOnly") / copy);
    return 0;
}
