/*
 * Finds the interface orvoctl uses by default and, in a DefaultInterface, tells how the user set
 * it or why the configuration file could not be used. The environment variable wins; the file is
 * read only when it is unset, and a missing file simply means no default.
 */
#include "defaults.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace Cli {

QString configFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("orvoctl.conf"));
}

DefaultInterface defaultInterface()
{
    DefaultInterface result;
    // A variable that holds only blanks counts as unset, so the file is read instead.
    const QString fromEnvironment = qEnvironmentVariable("ORVOCTL_INTERFACE").trimmed();
    if (!fromEnvironment.isEmpty()) {
        result.value = fromEnvironment;
        result.named = QStringLiteral("ORVOCTL_INTERFACE=") + fromEnvironment;
        return result;
    }
    const QString path = configFilePath();
    QFile file(path);
    // No file is not an error: value, named and error all stay empty.
    if (!file.exists())
        return result;
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return result;
    }
    // "key = value" lines; # starts a comment. A small file: reading stops at 64 KiB.
    const QStringList lines = QString::fromUtf8(file.read(64 * 1024)).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Without '=' indexOf gives -1, so left(-1) is the whole line; the equals < 0 test is what
        // refuses a bare "eth0". An unknown line ends reading at once, and a value set by an
        // earlier line stays beside the error.
        const int equals = line.indexOf(QLatin1Char('='));
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (equals < 0 || key != QLatin1String("interface")) {
            result.error = QStringLiteral("%1 line %2: \"%3\" is not a setting; the file holds lines such as "
                                          "\"interface = eth0\"")
                               .arg(path)
                               .arg(i + 1)
                               .arg(line);
            return result;
        }
        // Each interface line replaces the one before, so the last one wins. "interface =" gives
        // an empty value (no default), although named is still filled in.
        result.value = value;
        result.named = QStringLiteral("interface = %1 in %2").arg(value, path);
    }
    return result;
}

} // namespace Cli
