#pragma once
// orvoctl's standard streams: writes that notice a failure (a closed or full standard
// output is an error a script must see), and the one-line progress on a terminal.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

namespace Cli {

// Keeps descriptors 0 to 2 taken, so that no socket becomes "standard output" when the
// caller closed it (a closed standard output stays one that cannot be written), and
// turns SIGPIPE (and SIGXFSZ) into a write error, so that a run already sending is not cut
// short.
// True when standard output was closed.
bool guardStandardStreams();

// Writes to standard output; a failure is remembered for the exit code.
void writeOut(const QByteArray &bytes);
// Why standard output could not be written; empty when every write went through.
QString outputFailure();
// The failure was a pipe whose reader has gone (`orvoctl history | head -1`).
bool outputPipeClosed();

// A text from outside (a device, a file, the journal) as a terminal may show it: every
// control character written visibly and reversibly: a backslash as \\, ESC as \e, CR as
// \r, LF as \n (kept as a line break when keepLineFeeds), TAB as \t, the other C0 and C1
// controls and DEL as \xHH (\u0080 to \u009f for C1), so that no host name can retitle the
// terminal, recolour the output or overwrite a question.
QString escapeControls(const QString &text, bool keepLineFeeds = false);

void writeErr(const QString &line);  // a line on standard error, its controls escaped
bool isTerminal(int fd);

// One line on a terminal's standard error, rewritten in place, at most ten times a second;
// does nothing when disabled. Cleared before anything else goes to standard error.
class ProgressLine
{
public:
    explicit ProgressLine(bool enabled);
    ~ProgressLine();
    bool isEnabled() const { return enabled; }
    void show(const QString &text);
    void clear();

private:
    bool enabled;
    bool shown = false;
    QString last;
    QElapsedTimer sinceWrite;
};

} // namespace Cli
