#pragma once
// A stand-in KPL-500 for the panel client's tests: TCP servers on the panel's control
// ports and a UDP endpoint on its device port, all on the panel's address. It is served
// from a thread of its own, because the controller's panel calls block the test's thread
// while they wait for an answer.

#include <QByteArrayList>
#include <QHash>
#include <QHostAddress>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

class PanelWorker;

class StandInPanel
{
public:
    struct Received {
        quint16 port;  // the local TCP or UDP port the request arrived on
        QByteArray bytes;
    };

    StandInPanel(const QHostAddress &address, const QList<quint16> &tcpPorts, quint16 udpPort);
    ~StandInPanel();

    // Listens on every port; an empty text on success, else why not.
    QString start();

    // What the panel sends back to a request with this command code: each entry as one
    // write (TCP) or one datagram (UDP), in order. No entry: the request goes unanswered.
    void answer(quint8 code, const QByteArrayList &answers);
    void answer(quint8 code, const QByteArray &answer) { this->answer(code, QByteArrayList{answer}); }
    void forgetAnswers();
    void forgetReceived();

    // Every request as it arrived, framed by the `length` in its header.
    QList<Received> received() const;
    // Waits until at least `count` requests have arrived.
    bool waitForReceived(int count, int timeoutMs = 5000) const;
    // Waits until `count` connections to `port` have been closed by the tool.
    bool waitForClosed(quint16 port, int count, int timeoutMs = 5000) const;
    // Writes unasked bytes on the newest connection to `port`; false when there is none.
    bool push(quint16 port, const QByteArray &bytes);

    // Called from the panel's thread.
    QByteArrayList answersFor(quint8 code) const;
    void record(quint16 port, const QByteArray &bytes);
    void recordClosed(quint16 port);

private:
    QHostAddress address;
    QList<quint16> tcpPorts;
    quint16 udpPort;
    QThread thread;
    PanelWorker *worker = nullptr;

    mutable QMutex mutex;
    mutable QWaitCondition changed;
    QHash<quint8, QByteArrayList> answers;
    QList<Received> requests;
    QHash<quint16, int> closedConnections;
};
