#pragma once
// The interface orvoctl works on when --interface is not given: the environment variable
// ORVOCTL_INTERFACE, else the "interface" line of the user's orvoctl.conf.

#include <QString>

namespace Cli {

struct DefaultInterface {
    QString value;  // empty: no default
    QString named;  // how the user set it, for messages: "ORVOCTL_INTERFACE=eth0"
    QString error;  // the configuration file could not be read or holds an unknown line
};

// $XDG_CONFIG_HOME/orvoctl.conf, or ~/.config/orvoctl.conf.
QString configFilePath();
DefaultInterface defaultInterface();

} // namespace Cli
