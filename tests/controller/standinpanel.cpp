/*
 * Serves a scripted TCP and UDP peer from a worker thread. PanelWorker is moved to a QThread and
 * owns the listening servers, the accepted sessions and the UDP socket; for each framed request it
 * calls back into StandInPanel to record it and fetch the canned answers. StandInPanel's mutex
 * guards the answers, requests and close counts that the test's thread and the worker's thread
 * share, and its wait condition wakes waitForReceived and waitForClosed each time a record lands.
 * start has to run before push, because both hand work to the worker with a blocking queued call.
 */
#include "standinpanel.h"

#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

namespace {

// Reads the first two bytes as a big-endian count, so 00 17 gives 23; a buffer shorter than two
// bytes gives 0.
quint16 headerLength(const QByteArray &bytes)
{
    if (bytes.size() < 2)
        return 0;
    return quint16((quint8(bytes.at(0)) << 8) | quint8(bytes.at(1)));
}

// The command code is the fourth byte. A request of three bytes or fewer gets code 0, so it shares
// whatever answers are registered under 0.
quint8 commandCode(const QByteArray &request)
{
    return request.size() > 3 ? quint8(request.at(3)) : 0;
}

} // namespace

// Lives in the panel's thread; owns every socket of the stand-in.
class PanelWorker : public QObject
{
public:
    explicit PanelWorker(StandInPanel *panel)
        : panel(panel)
    {
    }

    // Stops at the first port that cannot be taken and returns text naming the protocol, address,
    // port and Qt's error; an empty string means every TCP port and the UDP port are bound.
    QString listen(const QHostAddress &address, const QList<quint16> &tcpPorts, quint16 udpPort)
    {
        for (const quint16 port : tcpPorts) {
            auto *server = new QTcpServer(this);
            if (!server->listen(address, port))
                return QStringLiteral("TCP %1:%2: %3").arg(address.toString()).arg(port).arg(server->errorString());
            QObject::connect(server, &QTcpServer::newConnection, this, [this, server, port] {
                // One newConnection signal may stand for several queued connections, so the loop
                // takes each of them.
                while (QTcpSocket *session = server->nextPendingConnection())
                    serve(session, port);
            });
        }
        auto *udp = new QUdpSocket(this);
        if (!udp->bind(address, udpPort))
            return QStringLiteral("UDP %1:%2: %3").arg(address.toString()).arg(udpPort).arg(udp->errorString());
        QObject::connect(udp, &QUdpSocket::readyRead, this, [this, udp, udpPort] {
            while (udp->hasPendingDatagrams()) {
                const QNetworkDatagram datagram = udp->receiveDatagram();
                // UDP is not framed by the header length: each datagram counts as one request, and
                // every answer goes back as its own datagram to the sender's address and port.
                panel->record(udpPort, datagram.data());
                for (const QByteArray &answer : panel->answersFor(commandCode(datagram.data())))
                    udp->writeDatagram(answer, datagram.senderAddress(), quint16(datagram.senderPort()));
            }
        });
        return {};
    }

    // Runs in the worker's thread through StandInPanel::push. It fails when the newest session for
    // the port is gone or not connected, and otherwise returns what flush reports.
    bool push(quint16 port, const QByteArray &bytes)
    {
        QTcpSocket *session = newestSession.value(port);
        if (!session || session->state() != QAbstractSocket::ConnectedState)
            return false;
        session->write(bytes);
        return session->flush();
    }

private:
    void serve(QTcpSocket *session, quint16 port)
    {
        // Each accept overwrites the entry, so only the latest connection on a port can receive
        // pushed bytes.
        newestSession[port] = session;
        // The worker is the context: its connections end before its destructor deletes the
        // sessions, which would otherwise report into members already destroyed.
        QObject::connect(session, &QTcpSocket::readyRead, this, [this, session, port] {
            // operator[] creates an empty buffer on a session's first read; the buffer holds a
            // partial request until the rest arrives.
            QByteArray &pending = buffers[session];
            pending += session->readAll();
            // One request per `length`; a header too short to frame anything takes the rest.
            while (pending.size() >= 4) {
                const int announced = headerLength(pending);
                // A header announcing fewer than 4 bytes cannot frame a request, so everything
                // buffered is taken as one. For example, 00 02 yields the whole buffer, while 00
                // 17 with only 10 bytes buffered waits, because 23 > 10.
                const int length = announced >= 4 ? announced : pending.size();
                if (length > pending.size())
                    break;
                const QByteArray request = pending.left(length);
                pending.remove(0, length);
                panel->record(port, request);
                for (const QByteArray &answer : panel->answersFor(commandCode(request)))
                    session->write(answer);
                session->flush();
            }
        });
        // Drops the session's partial buffer, counts the close for the port and defers deletion
        // until control returns to the worker's event loop.
        QObject::connect(session, &QTcpSocket::disconnected, this, [this, session, port] {
            buffers.remove(session);
            panel->recordClosed(port);
            session->deleteLater();
        });
    }

    StandInPanel *panel;
    // QPointer reads as null once a session has been deleted, which push relies on to refuse a
    // closed connection.
    QHash<quint16, QPointer<QTcpSocket>> newestSession;
    QHash<QTcpSocket *, QByteArray> buffers;
};

StandInPanel::StandInPanel(const QHostAddress &address, const QList<quint16> &tcpPorts, quint16 udpPort)
    : address(address)
    , tcpPorts(tcpPorts)
    , udpPort(udpPort)
{
}

StandInPanel::~StandInPanel()
{
    // worker is still null when start was never called, and then there is nothing to delete.
    if (worker)
        QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    // quit followed by wait stops the worker's event loop before the panel's members go away, so
    // no socket callback can reach them afterwards.
    thread.quit();
    thread.wait();
}

QString StandInPanel::start()
{
    worker = new PanelWorker(this);
    worker->moveToThread(&thread);
    thread.start();
    QString error;
    // The calling thread blocks until listen has run in the worker's thread, which is why the
    // lambda can write to the local error through a reference.
    QMetaObject::invokeMethod(
        worker, [&] { error = worker->listen(address, tcpPorts, udpPort); }, Qt::BlockingQueuedConnection);
    return error;
}

void StandInPanel::answer(quint8 code, const QByteArrayList &list)
{
    QMutexLocker locker(&mutex);
    answers[code] = list;
}

void StandInPanel::forgetAnswers()
{
    QMutexLocker locker(&mutex);
    answers.clear();
}

void StandInPanel::forgetReceived()
{
    QMutexLocker locker(&mutex);
    requests.clear();
    closedConnections.clear();
}

QList<StandInPanel::Received> StandInPanel::received() const
{
    QMutexLocker locker(&mutex);
    return requests;
}

bool StandInPanel::waitForReceived(int count, int timeoutMs) const
{
    QMutexLocker locker(&mutex);
    const QDeadlineTimer deadline(timeoutMs);
    while (requests.size() < count) {
        // The loop absorbs wakeups that leave the count short. When wait returns false because the
        // deadline passed, the count is checked once more, so a request recorded right at the
        // timeout still counts.
        if (!changed.wait(&mutex, deadline))
            return requests.size() >= count;
    }
    return true;
}

bool StandInPanel::waitForClosed(quint16 port, int count, int timeoutMs) const
{
    QMutexLocker locker(&mutex);
    const QDeadlineTimer deadline(timeoutMs);
    // value() gives 0 for a port with no closed connections yet.
    while (closedConnections.value(port) < count) {
        if (!changed.wait(&mutex, deadline))
            return closedConnections.value(port) >= count;
    }
    return true;
}

bool StandInPanel::push(quint16 port, const QByteArray &bytes)
{
    bool pushed = false;
    QMetaObject::invokeMethod(
        worker, [&] { pushed = worker->push(port, bytes); }, Qt::BlockingQueuedConnection);
    return pushed;
}

QByteArrayList StandInPanel::answersFor(quint8 code) const
{
    QMutexLocker locker(&mutex);
    return answers.value(code);
}

void StandInPanel::record(quint16 port, const QByteArray &bytes)
{
    QMutexLocker locker(&mutex);
    requests.append({port, bytes});
    // Every waiter is woken, each rechecks its own condition, and any that are still unmet go back
    // to waiting.
    changed.wakeAll();
}

void StandInPanel::recordClosed(quint16 port)
{
    QMutexLocker locker(&mutex);
    ++closedConnections[port];
    changed.wakeAll();
}
