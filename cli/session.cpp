#include "session.h"

#include "configure.h"
#include "interrupt.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>

namespace Cli {

namespace {
constexpr int PollMs = 2;
constexpr int ModelAnswerWaitMs = 500;
constexpr int ModelQueryTries = 2;
// Discovery requests spread over the timeout, as the window's search sends them: a device
// that loses 30 % of what it receives and of what it sends answers one request with a
// chance of 0.49, so ten requests miss it about once in 800 runs; three missed it once in 8.
constexpr int DiscoveryRequests = 10;
} // namespace

Session::Session(ORVO *controller)
    : orvo(controller)
{
    QObject::connect(orvo->events(), &ControllerEvents::modelStored, orvo, [this](int row) {
        ++stored;
        storedRows.insert(row);
    });
    QObject::connect(orvo->events(), &ControllerEvents::discoveryReplySeen, orvo,
                     [this](const Datagram::DeviceInfo &device, const QHostAddress &, quint16) {
                         if (answeredIndex.contains(device.mac))
                             return;
                         answeredIndex.insert(device.mac, answered.size());
                         answered << device;
                     });
}

QList<Datagram::DeviceInfo> Session::unlisted() const
{
    QList<Datagram::DeviceInfo> devices;
    for (const Datagram::DeviceInfo &device : answered) {
        if (orvo->rowOfMac(device.mac) < 0)
            devices << device;
    }
    return devices;
}

bool Session::isUnlisted(const QString &mac) const
{
    return answeredIndex.contains(mac) && orvo->rowOfMac(mac) < 0;
}

bool Session::waitUntil(const std::function<bool()> &done, int timeoutMs, Wait wait)
{
    const auto stopped = [wait] { return wait == Wait::UntilStop && stopRequested(); };
    if (done() || stopped())
        return done();
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || stopped() || clock.elapsed() >= timeoutMs)
            loop.quit();
    });
    poll.start(PollMs);
    // The byte stays in the pipe, so every later wait sees it too: one wake-up per wait.
    std::unique_ptr<QSocketNotifier> signalled;
    if (stopDescriptor() >= 0) {
        signalled = std::make_unique<QSocketNotifier>(stopDescriptor(), QSocketNotifier::Read);
        QObject::connect(signalled.get(), &QSocketNotifier::activated, &loop, [&] {
            signalled->setEnabled(false);
            if (done() || stopped())
                loop.quit();
        });
    }
    loop.exec();
    return done();
}

void Session::discover(int timeoutMs, const QStringList &wanted)
{
    auto allListed = [this, &wanted] {
        if (wanted.isEmpty())
            return false;
        for (const QString &mac : wanted) {
            if (orvo->rowOfMac(mac) < 0)
                return false;
        }
        return true;
    };
    QElapsedTimer clock;
    clock.start();
    for (int round = 1; round <= DiscoveryRequests && !stopRequested(); ++round) {
        orvo->sendDiscoveryRequest();
        const int until = timeoutMs * round / DiscoveryRequests;
        if (waitUntil(allListed, until - int(clock.elapsed()), Wait::UntilStop))
            return;
    }
}

bool Session::askAndWait(int row, bool (ORVO::*query)(int))
{
    for (int attempt = 0; attempt < ModelQueryTries && !stopRequested(); ++attempt) {
        const int before = stored;
        if (!(orvo->*query)(row))
            return false;
        if (waitUntil([&] { return stored > before; }, ModelAnswerWaitMs, Wait::UntilStop))
            return true;
    }
    return false;
}

void Session::queryModel(int row)
{
    askAndWait(row, &ORVO::sendModelQuery);
    askAndWait(row, &ORVO::sendModelNameQuery);
}

void Session::queryModels(const QList<int> &rows)
{
    QList<int> together;
    QList<int> alone;
    for (int row : rows) {
        const QHostAddress address = orvo->replyAddressAt(row);
        bool shared = false;
        for (int other = 0; other < orvo->listedDeviceCount() && !shared; ++other)
            shared = other != row && orvo->replyAddressAt(other).isEqual(address, QHostAddress::ConvertV4MappedToIPv4);
        (shared ? alone : together) << row;
    }
    for (bool (ORVO::*query)(int) : {&ORVO::sendModelQuery, &ORVO::sendModelNameQuery}) {
        QSet<int> missing(together.cbegin(), together.cend());
        for (int attempt = 0; attempt < ModelQueryTries && !missing.isEmpty() && !stopRequested(); ++attempt) {
            storedRows.clear();
            for (int row : qAsConst(missing))
                (orvo->*query)(row);
            waitUntil([&] { return storedRows.contains(missing); }, ModelAnswerWaitMs, Wait::UntilStop);
            missing.subtract(storedRows);
        }
    }
    for (int row : qAsConst(alone)) {
        if (!stopRequested())
            queryModel(row);
    }
}

} // namespace Cli
