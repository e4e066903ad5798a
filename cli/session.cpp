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
// Model questions asked side by side: their answers (two datagrams each) stay well inside
// the socket's buffer, and a site of a thousand devices is asked in ten such steps.
constexpr int ModelQueriesAtOnce = 100;
} // namespace

Session::Session(ORVO *controller)
    : orvo(controller)
{
    QObject::connect(orvo->events(), &ControllerEvents::modelKnown, orvo, [this](const QString &mac) {
        ++stored;
        storedMacs.insert(mac);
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
        if (!DeviceCommands::holds(*orvo, device.mac))
            devices << device;
    }
    return devices;
}

bool Session::isUnlisted(const QString &mac) const
{
    return answeredIndex.contains(mac) && !DeviceCommands::holds(*orvo, mac);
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
            if (!DeviceCommands::holds(*orvo, mac))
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

bool Session::askAndWait(const QString &mac, Query query)
{
    DeviceCommands commands(*orvo);
    for (int attempt = 0; attempt < ModelQueryTries && !stopRequested(); ++attempt) {
        const int before = stored;
        if (!(commands.*query)(mac))
            return false;
        if (waitUntil([&] { return stored > before; }, ModelAnswerWaitMs, Wait::UntilStop))
            return true;
    }
    return false;
}

void Session::queryModel(const QString &mac)
{
    askAndWait(mac, &DeviceCommands::sendModelQuery);
    askAndWait(mac, &DeviceCommands::sendModelNameQuery);
}

void Session::queryModels(const QStringList &macs)
{
    // Every device held answers from some address; more than one there cannot be told apart.
    QHash<quint32, int> atAddress;
    for (const DeviceRecord &device : DeviceCommands::everyDevice(*orvo))
        ++atAddress[DeviceCommands::replyAddressOf(*orvo, device.mac).toIPv4Address()];
    QStringList together;
    QStringList alone;
    for (const QString &mac : macs)
        (atAddress.value(DeviceCommands::replyAddressOf(*orvo, mac).toIPv4Address()) > 1 ? alone : together) << mac;
    DeviceCommands commands(*orvo);
    for (int first = 0; first < together.size(); first += ModelQueriesAtOnce) {
        const QStringList step = together.mid(first, ModelQueriesAtOnce);
        for (Query query : {&DeviceCommands::sendModelQuery, &DeviceCommands::sendModelNameQuery}) {
            QSet<QString> missing(step.cbegin(), step.cend());
            for (int attempt = 0; attempt < ModelQueryTries && !missing.isEmpty() && !stopRequested(); ++attempt) {
                storedMacs.clear();
                for (const QString &mac : qAsConst(missing))
                    (commands.*query)(mac);
                waitUntil([&] { return storedMacs.contains(missing); }, ModelAnswerWaitMs, Wait::UntilStop);
                missing.subtract(storedMacs);
            }
        }
    }
    for (const QString &mac : qAsConst(alone)) {
        if (!stopRequested())
            queryModel(mac);
    }
}

} // namespace Cli
