// Preloaded into a Qt Quick program (LD_PRELOAD) by bench_startup: notes the moment the
// application object is constructed and the moment the first Qt Quick window has drawn its
// first frame, writes them to the file descriptor named by ORVO_PROBE_FD as
// "app <ns>" and "frame <ns>" (CLOCK_MONOTONIC), and then ends the program
// through its event loop, so that it tears down as usual. The program itself is not
// changed: the probe hooks in when the application object is constructed.
#include <QCoreApplication>
#include <QEvent>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <ctime>

#include <unistd.h>

namespace {

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

class FirstFrameProbe : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!reported && !hooked && event->type() != QEvent::DeferredDelete) {
            if (auto *window = qobject_cast<QQuickWindow *>(watched)) {
                hooked = true;
                // Direct: the renderer may run on its own thread.
                connect(window, &QQuickWindow::frameSwapped, this, &FirstFrameProbe::frameDrawn,
                        Qt::DirectConnection);
            }
        }
        return false;
    }

    void frameDrawn()
    {
        if (reported)
            return;
        reported = true;
        const qint64 at = monotonicNs();
        const int fd = qEnvironmentVariableIntValue("ORVO_PROBE_FD");
        if (fd > 0)
            dprintf(fd, "frame %lld\n", static_cast<long long>(at));
        const int lingerMs = qEnvironmentVariableIsSet("ORVO_PROBE_LINGER_MS")
            ? qEnvironmentVariableIntValue("ORVO_PROBE_LINGER_MS")
            : 300;
        QMetaObject::invokeMethod(qApp, [lingerMs] { QTimer::singleShot(lingerMs, qApp, &QCoreApplication::quit); },
                                  Qt::QueuedConnection);
    }

private:
    bool hooked = false;
    bool reported = false;
};

void installProbe()
{
    if (!qEnvironmentVariableIsSet("ORVO_PROBE_FD"))
        return;
    const int fd = qEnvironmentVariableIntValue("ORVO_PROBE_FD");
    if (fd > 0)
        dprintf(fd, "app %lld\n", static_cast<long long>(monotonicNs()));
    auto *probe = new FirstFrameProbe;
    qApp->installEventFilter(probe);
    probe->setParent(qApp);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
