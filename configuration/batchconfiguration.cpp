#include "batchconfiguration.h"

#include "batchmodels.h"
#include "orvo.h"

BatchConfiguration::BatchConfiguration(ORVO *controller, QObject *parent)
    : QObject(parent), controller(controller), previewModel(new BatchPreviewModel(this)),
      resultsModel(new BatchResultsModel(this))
{
}

BatchConfiguration::~BatchConfiguration() = default;

#define BATCH_SETTER(Name, member, Type)                                                                   \
    void BatchConfiguration::Name(Type value)                                                                \
    {                                                                                                        \
        if (plan.member == value)                                                                            \
            return;                                                                                          \
        plan.member = value;                                                                                 \
        replan();                                                                                            \
    }
BATCH_SETTER(setDevices, devices, const QStringList &)
BATCH_SETTER(setNamePattern, namePattern, const QString &)
BATCH_SETTER(setNameStart, nameStart, int)
BATCH_SETTER(setAddressMode, addressMode, const QString &)
BATCH_SETTER(setFirstAddress, firstAddress, const QString &)
BATCH_SETTER(setMask, mask, const QString &)
BATCH_SETTER(setGateway, gateway, const QString &)
BATCH_SETTER(setDns1, dns1, const QString &)
BATCH_SETTER(setDns2, dns2, const QString &)
#undef BATCH_SETTER

QAbstractItemModel *BatchConfiguration::preview() const
{
    return previewModel;
}

QAbstractItemModel *BatchConfiguration::results() const
{
    return resultsModel;
}

bool BatchConfiguration::canStart() const
{
    return false;
}

bool BatchConfiguration::isRunning() const
{
    return false;
}

QString BatchConfiguration::summary() const
{
    return QString();
}

bool BatchConfiguration::hasFailed() const
{
    return false;
}

QString BatchConfiguration::importPlan(const QUrl &)
{
    return QString();
}

bool BatchConfiguration::start(bool)
{
    return false;
}

bool BatchConfiguration::rebootDevices(const QStringList &)
{
    return false;
}

bool BatchConfiguration::rerunFailed()
{
    return false;
}

QVariantMap BatchConfiguration::exportResults(const QUrl &)
{
    return {{QStringLiteral("ok"), false}, {QStringLiteral("message"), QString()}};
}

void BatchConfiguration::setTiming(const ConfigurationRun::Timing &timing)
{
    this->timing = timing;
}

void BatchConfiguration::replan()
{
    emit planChanged();
}
