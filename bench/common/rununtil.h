#pragma once
// Waits as a program's event loop runs, without sleeping between turns. QTest::qWaitFor
// sleeps 10 ms a turn and the controller reads one datagram a turn, so under it a busy
// socket overflows and the figures count what the wait let through, not what was sent.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

inline bool runUntil(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    poll.start();
    loop.exec();
    return done();
}
