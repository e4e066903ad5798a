#pragma once
// Small fixture for tests that talk to the controller through real sockets inside the
// sandbox namespace (scripts/sandbox): the tool's side is orvo0 (10.77.0.1), the devices'
// side orvo1 (10.77.0.2). Tests may add further interfaces and addresses with `ip`.

#include <QHostAddress>
#include <QList>
#include <QNetworkDatagram>
#include <QStringList>
#include <QUdpSocket>

#include <optional>

namespace Sandbox {

QHostAddress toolAddress();    // 10.77.0.1 on orvo0
QHostAddress deviceAddress();  // 10.77.0.2 on orvo1
// True inside scripts/sandbox; tests that open sockets refuse to run anywhere else.
bool inside();
// Runs `ip ARGS...` inside the namespace; returns its output, or nothing on failure.
std::optional<QString> ip(const QStringList &arguments);

} // namespace Sandbox

// Fails the test function unless it runs inside the sandbox namespace.
#define REQUIRE_SANDBOX()                                                                          \
    do {                                                                                           \
        if (!Sandbox::inside())                                                                    \
            QFAIL("Not inside a private network namespace: run this test through scripts/sandbox"); \
    } while (false)

// A UDP endpoint standing in for a device, or capturing what the tool sends.
class UdpPeer
{
public:
    // Binds with address sharing, so several peers can share port 5002. Inside the
    // namespace a peer on any address sees each broadcast of the tool once: the local copy
    // (the copy through the veth pair carries a local source address and is dropped).
    bool bind(const QHostAddress &address, quint16 port);
    QString errorString() const { return socket.errorString(); }
    quint16 port() const { return socket.localPort(); }

    qint64 send(const QByteArray &datagram, const QHostAddress &to, quint16 port);
    // Waits for the next datagram, up to timeoutMs.
    std::optional<QNetworkDatagram> receive(int timeoutMs = 2000);
    // Every datagram that arrives until none has come for quietMs.
    QList<QNetworkDatagram> receiveAll(int quietMs = 300);
    void discardPending();

    QUdpSocket socket;
};

// Collects the debug output while it lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    QStringList lines() const;
    bool contains(const QString &text) const;
    int count(const QString &text) const;
    void clear();
};
