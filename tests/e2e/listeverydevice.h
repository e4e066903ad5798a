#pragma once
// Lists the simulated devices on a controller: devices that lose datagrams may need a few
// requests before every one of them has answered.
#include "orvo.h"

#include <QTest>

// Empties the table and asks until `count` devices are listed, at most `requests` times;
// true when exactly `count` are.
inline bool listEveryDevice(ORVO &orvo, int count, int requests = 20)
{
    orvo.scanSlot(QStringLiteral("clear"));
    for (int attempt = 0; attempt < requests && orvo.listedDeviceCount() < count; ++attempt) {
        orvo.scanSlot(QStringLiteral("scan"));
        (void)QTest::qWaitFor([&] { return orvo.listedDeviceCount() >= count; }, 300);
    }
    return orvo.listedDeviceCount() == count;
}
