#pragma once
// One logging category per subsystem; debug lines show by default.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDiscovery)
Q_DECLARE_LOGGING_CATEGORY(lcCommands)
Q_DECLARE_LOGGING_CATEGORY(lcInterface)
Q_DECLARE_LOGGING_CATEGORY(lcPanel)
