#pragma once
// orvo-devsim as a child process of a test: started with its options, watched through its
// log on standard output, ended with the test.

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

class SimulatorProcess
{
public:
    SimulatorProcess();
    ~SimulatorProcess();

    // Starts the simulator and waits for its "ready" line; false (see errorText) otherwise.
    bool start(const QStringList &arguments, int timeoutMs = 20000);
    void stop();
    QString errorText() const { return error; }

    // Every log line so far.
    QStringList lines();
    // Waits until a log line matches; the matching line, or an empty text after timeoutMs.
    QString waitForLine(const QRegularExpression &pattern, int timeoutMs = 10000);
    int count(const QRegularExpression &pattern);
    // Forgets the log so far, so that later waits see only new lines.
    void clearLog();

    QProcess process;

private:
    void collect();
    QStringList log;
    QString partial;
    QString error;
};

// A pattern matching this text literally, for waitForLine and count.
inline QRegularExpression line(const QString &text)
{
    return QRegularExpression(QRegularExpression::escape(text));
}

// The path of the built simulator.
QString simulatorProgram();
