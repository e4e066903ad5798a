/*
 * Keeps descriptors 0 to 2 open and ignores SIGPIPE and SIGXFSZ, so that write failures come back
 * as errors. It writes standard output while recording the first failure in file-level state,
 * which later writes check and callers read through outputFailure and outputPipeClosed. It also
 * escapes control characters for display and keeps one rewritable progress line on standard error.
 * writeErr and ProgressLine both go through rawErr, which flushes after every write.
 */
#include "output.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Cli {

namespace {

// The first write error's text; once it is set, writeOut drops every later write, so the reported
// failure is always the first one.
QString failure;
bool pipeClosed = false;

void rawErr(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace

bool guardStandardStreams()
{
    bool outputClosed = false;
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1)
            continue;
        outputClosed |= fd == 1;
        // Read-only on 1 and 0: writing to a closed standard output must keep failing.
        const int opened = ::open("/dev/null", fd == 2 ? O_WRONLY : O_RDONLY);
        // open returns the lowest free descriptor, so with lower descriptors open it usually lands
        // on fd itself; only when it lands elsewhere is it moved with dup2 and the extra closed.
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            ::close(opened);
        }
    }
    std::signal(SIGPIPE, SIG_IGN);
    // A file size limit (ulimit -f) makes a write fail with EFBIG, which the journal reports,
    // instead of ending the program in the middle of a run.
    std::signal(SIGXFSZ, SIG_IGN);
    return outputClosed;
}

void writeOut(const QByteArray &bytes)
{
    if (!failure.isEmpty())
        return;
    // Cleared so that a short write that set no errno falls back to EIO's message below rather
    // than a stale error.
    errno = 0;
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
    if (std::fflush(stdout) != 0 || !written || std::ferror(stdout)) {
        // EPIPE arrives as an error here only because guardStandardStreams ignored SIGPIPE;
        // otherwise the signal would end the process first.
        pipeClosed = errno == EPIPE;
        failure = QString::fromLocal8Bit(std::strerror(errno ? errno : EIO));
    }
}

QString outputFailure()
{
    return failure;
}

bool outputPipeClosed()
{
    return pipeClosed;
}

QString escapeControls(const QString &text, bool keepLineFeeds)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar character : text) {
        // Works on UTF-16 code units, so surrogate halves (0xd800 and up) pass through untouched;
        // the backslash is escaped first so that a literal "\e" in the text comes out as "\\e" and
        // stays reversible.
        const ushort code = character.unicode();
        if (code == '\\')
            escaped += QLatin1String("\\\\");
        else if (code == '\n')
            escaped += keepLineFeeds ? QStringLiteral("\n") : QStringLiteral("\\n");
        else if (code == '\r')
            escaped += QLatin1String("\\r");
        else if (code == '\t')
            escaped += QLatin1String("\\t");
        else if (code == 0x1b)
            escaped += QLatin1String("\\e");
        else if (code < 0x20 || code == 0x7f)
            escaped += QStringLiteral("\\x%1").arg(code, 2, 16, QLatin1Char('0'));
        else if (code >= 0x80 && code <= 0x9f)
            escaped += QStringLiteral("\\u%1").arg(code, 4, 16, QLatin1Char('0'));
        else
            escaped += character;
    }
    return escaped;
}

void writeErr(const QString &line)
{
    // Line feeds are kept so that a message of several lines still prints as lines.
    rawErr((escapeControls(line, true) + QLatin1Char('\n')).toLocal8Bit());
}

bool isTerminal(int fd)
{
    return isatty(fd) == 1;
}

ProgressLine::ProgressLine(bool enabled)
    : enabled(enabled)
{
}

ProgressLine::~ProgressLine()
{
    clear();
}

void ProgressLine::show(const QString &text)
{
    // An update is dropped, not deferred: the same text, or a new text within 100 ms of the last
    // write while shown, writes nothing.
    if (!enabled || text == last || (shown && sinceWrite.isValid() && sinceWrite.elapsed() < 100))
        return;
    // "\r" returns to column 0 and ESC [K erases to the line's end; line feeds in the text are
    // escaped, so the progress stays on one line.
    rawErr((QStringLiteral("\r\033[K") + escapeControls(text)).toLocal8Bit());
    last = text;
    shown = true;
    sinceWrite.start();
}

void ProgressLine::clear()
{
    if (!shown)
        return;
    rawErr(QByteArrayLiteral("\r\033[K"));
    shown = false;
    // Forgetting the last text lets the same text be shown again right after a clear.
    last.clear();
}

} // namespace Cli
