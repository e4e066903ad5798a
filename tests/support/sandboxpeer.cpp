/*
 * Sandbox helpers give fixed addresses, report being inside only when ORVO_SANDBOX is "1", and run
 * `ip` only there; UdpPeer wraps a QUdpSocket with blocking receives; LogCapture installs a
 * process-wide message handler that appends each message to a list under a mutex and then passes
 * it on to the handler it replaced.
 */
#include "sandboxpeer.h"

#include <QMutex>
#include <QProcess>

namespace Sandbox {

QHostAddress toolAddress()
{
    return QHostAddress(QStringLiteral("10.77.0.1"));
}

QHostAddress deviceAddress()
{
    return QHostAddress(QStringLiteral("10.77.0.2"));
}

bool inside()
{
    return qEnvironmentVariable("ORVO_SANDBOX") == QLatin1String("1");
}

std::optional<QString> ip(const QStringList &arguments)
{
    // Outside the sandbox `ip` never runs, so nothing on the host is changed.
    if (!inside())
        return std::nullopt;
    QProcess process;
    process.start(QStringLiteral("ip"), arguments);
    // A run over 5 s, a crash or a nonzero exit code all give nullopt.
    if (!process.waitForFinished(5000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

} // namespace Sandbox

bool UdpPeer::bind(const QHostAddress &address, quint16 port)
{
    return socket.bind(address, port, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
}

qint64 UdpPeer::send(const QByteArray &datagram, const QHostAddress &to, quint16 port)
{
    return socket.writeDatagram(datagram, to, port);
}

std::optional<QNetworkDatagram> UdpPeer::receive(int timeoutMs)
{
    if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(timeoutMs))
        return std::nullopt;
    // Checked again after the wait, so an empty queue gives nothing rather than an empty datagram.
    if (!socket.hasPendingDatagrams())
        return std::nullopt;
    return socket.receiveDatagram();
}

QList<QNetworkDatagram> UdpPeer::receiveAll(int quietMs)
{
    QList<QNetworkDatagram> datagrams;
    // Stops at the first gap of quietMs: with 300 ms and datagrams 100 ms apart it keeps
    // collecting.
    while (const std::optional<QNetworkDatagram> datagram = receive(quietMs))
        datagrams << *datagram;
    return datagrams;
}

void UdpPeer::discardPending()
{
    while (socket.hasPendingDatagrams())
        socket.receiveDatagram();
}

namespace {
QMutex logMutex;
QStringList capturedLines;
QtMessageHandler previousHandler = nullptr;

void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker locker(&logMutex);
        capturedLines << message;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}
} // namespace

LogCapture::LogCapture()
{
    // Cleared before installing, so lines() holds only what arrives while this capture lives.
    clear();
    previousHandler = qInstallMessageHandler(captureMessage);
}

LogCapture::~LogCapture()
{
    // Puts back the handler found at construction.
    qInstallMessageHandler(previousHandler);
}

QStringList LogCapture::lines() const
{
    QMutexLocker locker(&logMutex);
    return capturedLines;
}

bool LogCapture::contains(const QString &text) const
{
    return count(text) > 0;
}

int LogCapture::count(const QString &text) const
{
    int found = 0;
    // Counts lines that contain the text, not occurrences: a line holding it twice counts once.
    for (const QString &line : lines())
        found += line.contains(text) ? 1 : 0;
    return found;
}

void LogCapture::clear()
{
    QMutexLocker locker(&logMutex);
    capturedLines.clear();
}
