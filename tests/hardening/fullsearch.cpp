// orvo-fullsearch: one complete search as the user interface runs it, without the user
// interface, for memory checkers (scripts/valgrind-search). The controller binds the
// tool's sandbox address, clears its list and scans; it answers the one fakeListClick
// with the model and model-name queries for row 0, as the device page does, and ends
// when the expected number of devices is listed and row 0's model name has arrived.
// Exit code 0 on success, 1 on a time-out or a wrong count, 2 outside the sandbox.
#include "orvo.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariable("ORVO_SANDBOX") != QLatin1String("1")) {
        std::fprintf(stderr, "orvo-fullsearch: run me inside scripts/sandbox\n");
        return 2;
    }
    const QStringList arguments = QCoreApplication::arguments();
    const int expectedDevices = arguments.size() > 1 ? arguments.at(1).toInt() : ORVO::MaxDevices;
    const int timeoutMs = arguments.size() > 2 ? arguments.at(2).toInt() : 120000;

    ORVO orvo;
    if (!orvo.bindToAddress(QHostAddress(QStringLiteral("10.77.0.1"))))
        return 1;

    int listed = 0;
    bool modelNameArrived = false;
    const auto finishWhenDone = [&] {
        if (listed >= expectedDevices && modelNameArrived)
            QCoreApplication::exit(0);
    };
    QObject::connect(&orvo, &ORVO::setModelList, [&] {
        ++listed;
        finishWhenDone();
    });
    QObject::connect(&orvo, &ORVO::fakeListClick, [&orvo](int index) {
        orvo.getModel(index);
        orvo.getModelName(index);
    });
    QObject::connect(&orvo, &ORVO::setModelName, [&](const QString &) {
        modelNameArrived = true;
        finishWhenDone();
    });
    QTimer::singleShot(timeoutMs, [] { QCoreApplication::exit(1); });

    orvo.scanSlot(QStringLiteral("clear"));
    orvo.scanSlot(QStringLiteral("scan"));
    const int code = app.exec();
    std::fprintf(stderr, "orvo-fullsearch: %d devices listed (%d expected), row 0 model name \"%s\"\n",
                 orvo.listedDeviceCount(), expectedDevices, qPrintable(orvo.deviceAt(0).modelName));
    return code == 0 && orvo.listedDeviceCount() == expectedDevices ? 0 : 1;
}
