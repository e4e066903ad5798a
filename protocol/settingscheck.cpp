#include "settingscheck.h"

#include "datagram.h"

#include <QStringList>

namespace SettingsCheck {

bool isCompleteIpv4(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        if (part.toInt() > 255)
            return false;
    }
    return true;
}

bool isContiguousMask(const QString &text)
{
    if (!isCompleteIpv4(text))
        return false;
    quint32 mask = 0;
    for (const QString &part : text.split(QLatin1Char('.')))
        mask = (mask << 8) | quint32(part.toInt());
    // Contiguous ones from the top: the inverted mask plus one is a power of two.
    const quint32 inverted = ~mask;
    return (inverted & (inverted + 1)) == 0;
}

bool isValidHostName(const QString &name, const QString &vid, const QString &pid)
{
    static const QString punctuation = QStringLiteral("_!\"#$%&'()*+,-./:;<=>?@");
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        const bool letterOrDigit = (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        if (!letterOrDigit && !punctuation.contains(c))
            return false;
    }
    // The device keeps 15 bytes: a longer name, prefix included, would arrive cut.
    return Datagram::panelHostName(name, vid, pid).size() <= Datagram::HostNameMaxBytes;
}

QList<Field> invalidFields(const SaveRequest &request, const QString &vid, const QString &pid)
{
    QList<Field> invalid;
    if (request.sendName && !isValidHostName(request.hostName, vid, pid))
        invalid << Field::HostName;
    if (!request.fixedAddress)
        return invalid;
    if (!isCompleteIpv4(request.ip))
        invalid << Field::IpAddress;
    if (!isContiguousMask(request.netmask))
        invalid << Field::Netmask;
    if (!isCompleteIpv4(request.gateway))
        invalid << Field::Gateway;
    if (!isCompleteIpv4(request.primaryDns))
        invalid << Field::PrimaryDns;
    if (!isCompleteIpv4(request.secondaryDns))
        invalid << Field::SecondaryDns;
    return invalid;
}

QString fieldKey(Field field)
{
    switch (field) {
    case Field::HostName:
        return QStringLiteral("name");
    case Field::IpAddress:
        return QStringLiteral("ip");
    case Field::Netmask:
        return QStringLiteral("mask");
    case Field::Gateway:
        return QStringLiteral("gateway");
    case Field::PrimaryDns:
        return QStringLiteral("dns1");
    case Field::SecondaryDns:
        return QStringLiteral("dns2");
    }
    return QString();
}

QString normalisedIpv4(const QString &text)
{
    const std::optional<QByteArray> bytes = Datagram::ipv4Bytes(text);
    return bytes ? Datagram::ipv4Text(*bytes) : text;
}

} // namespace SettingsCheck
