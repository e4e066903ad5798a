#pragma once
// What a device's new settings must be before anything is sent: complete IPv4 addresses,
// a mask of contiguous ones, and a host name the device can hold as it was typed.

#include <QList>
#include <QString>

struct SaveRequest {
    QString mac;                // the listed device
    bool sendName = false;      // the host name goes out only when it changed
    QString hostName;
    bool fixedAddress = false;  // false: DHCP
    QString ip;
    QString netmask;
    QString gateway;
    QString primaryDns;
    QString secondaryDns;
};

namespace SettingsCheck {

enum class Field { HostName, IpAddress, Netmask, Gateway, PrimaryDns, SecondaryDns };

// Four decimal parts, each 0 to 255 (at most three digits).
bool isCompleteIpv4(const QString &text);
// A complete address whose ones are contiguous from the top (255.255.255.0, 0.0.0.0, ...).
bool isContiguousMask(const QString &text);
// One to 15 characters once a KPL-500's name prefix is added; letters, digits and the
// punctuation the name field admits; no blank, since a host name with a blank is no host name.
bool isValidHostName(const QString &name, const QString &vid, const QString &pid);
// The fields that stop a save, in the order of the details panel; empty when it may go out.
QList<Field> invalidFields(const SaveRequest &request, const QString &vid, const QString &pid);
// "name", "ip", "mask", "gateway", "dns1", "dns2": the keys the window and the command line use.
QString fieldKey(Field field);
// The address text as a device reports it back (no leading zeros).
QString normalisedIpv4(const QString &text);

} // namespace SettingsCheck
