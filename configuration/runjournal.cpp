#include "runjournal.h"

#include "batchresult.h"
#include "configurationrun.h"
#include "logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <QLockFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const JournalName = "runJournal";
// Past this size the journal is renamed journal.jsonl.1 (the older ones move up by one) and
// a new one begins; KeptFiles older files are kept and read.
constexpr qint64 RotateBytes = 8 * 1024 * 1024;
constexpr int KeptFiles = 9;

QString rotatedName(const QString &path, int older)
{
    return QStringLiteral("%1.%2").arg(path).arg(older);
}

QString systemError(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

// Creates the folder and any missing parent with mode 0700, as the XDG base directories ask
// of the folders a program makes in them; folders that exist keep theirs.
bool makeFolder(const QString &folder, QString *why)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    if (info.exists()) {
        *why = QStringLiteral("%1: %2").arg(folder, systemError(ENOTDIR));
        return false;
    }
    const QString parent = info.absolutePath();
    if (parent != folder && !makeFolder(parent, why))
        return false;
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) {
        *why = QStringLiteral("%1: %2").arg(folder, systemError(errno));
        return false;
    }
    return true;
}

// Moves a journal past RotateBytes aside, under a lock so that the window and orvoctl do not
// both move it. A failure to rotate leaves the journal growing; it does not stop the write.
void rotateIfLarge(const QString &path)
{
    if (QFileInfo(path).size() < RotateBytes)
        return;
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(1000) || QFileInfo(path).size() < RotateBytes)
        return;
    QFile::remove(rotatedName(path, KeptFiles));
    for (int older = KeptFiles - 1; older >= 1; --older)
        QFile::rename(rotatedName(path, older), rotatedName(path, older + 1));
    QFile::rename(path, rotatedName(path, 1));
}

// Appends one line in one write to the end of the file (created 0600; opened for reading
// too, to see its last byte). A line torn by a crash stays torn, on a line of its own: this
// one starts afresh. A write that fails part of
// the way (a full disk) is taken back, so that no fragment is left.
bool writeLine(const QString &path, QByteArray line, QString *why)
{
    if (!makeFolder(QFileInfo(path).absolutePath(), why))
        return false;
    rotateIfLarge(path);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        *why = systemError(errno);
        return false;
    }
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        *why = systemError(errno);
        ::close(fd);
        return false;
    }
    if (S_ISREG(before.st_mode) && before.st_size > 0) {
        char last = '\n';
        if (::pread(fd, &last, 1, before.st_size - 1) == 1 && last != '\n')
            line.prepend('\n');
    }
    // One write, unless the file system takes only part of it (full, or at a size limit):
    // then the rest is tried, to learn why, and what went out is taken back.
    qint64 written = 0;
    int writeError = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.constData() + written, size_t(line.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            writeError = n < 0 ? errno : ENOSPC;
            break;
        }
        written += n;
    }
    if (written != line.size()) {
        *why = systemError(writeError);
        struct stat now {};
        // Only a fragment of ours at the end is taken back, never another program's line.
        if (written > 0 && S_ISREG(before.st_mode) && ::fstat(fd, &now) == 0 && now.st_size == before.st_size + written
            && ::ftruncate(fd, before.st_size) != 0)
            *why += QStringLiteral(" (%1 bytes of the line are left: %2)").arg(written).arg(systemError(errno));
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        *why = systemError(errno);
        return false;
    }
    return true;
}

QString kindOf(ConfigurationRun::Kind kind)
{
    switch (kind) {
    case ConfigurationRun::Kind::Save:
        return QStringLiteral("save");
    case ConfigurationRun::Kind::Reboot:
        return QStringLiteral("reboot");
    case ConfigurationRun::Kind::FactoryDefault:
        return QStringLiteral("default");
    }
    return QString();
}

QString interfaceNameOf(const ORVO &controller, const QString &address)
{
    for (const ORVO::InterfaceCandidate &candidate : controller.interfaceCandidates()) {
        if (candidate.address == address)
            return candidate.interfaceName;
    }
    return QString();
}

} // namespace

QString RunJournal::defaultPath()
{
    // The window's data folder, named explicitly: orvoctl has an application name of its own.
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directories ask.
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    const QString base = !dataHome.isEmpty() && QDir::isRelativePath(dataHome)
        ? QDir::home().filePath(QStringLiteral(".local/share"))
        : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(QStringLiteral("orvo-netconfig/journal.jsonl"));
}

RunJournal::RunJournal(ORVO *controller, const QString &origin, const QString &path)
    : QObject(controller)
    , controller(controller)
    , from(origin)
    , file(path)
{
    setObjectName(QLatin1String(JournalName));
    ConfigurationRun::setRecorder(controller, this);
}

RunJournal::~RunJournal()
{
    if (ConfigurationRun::recorderOf(controller) == this)
        ConfigurationRun::setRecorder(controller, nullptr);
}

RunJournal *RunJournal::install(ORVO *controller, const QString &origin, const QString &path)
{
    delete of(controller);
    return new RunJournal(controller, origin, path);
}

RunJournal *RunJournal::of(ORVO *controller)
{
    return controller->findChild<RunJournal *>(QLatin1String(JournalName), Qt::FindDirectChildrenOnly);
}

QString RunJournal::newId()
{
    // No 0/o, 1/l/i: an id is read off a screen and typed.
    static const char alphabet[] = "23456789abcdefghjkmnpqrstuvwxyz";
    QString id;
    for (int i = 0; i < 8; ++i)
        id += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet - 1))]);
    return id;
}

RunJournal::Entry RunJournal::record(const ConfigurationRun &run)
{
    Entry entry;
    entry.id = newId();
    entry.time = QDateTime::currentDateTimeUtc();
    entry.interfaceAddress = controller->boundAddress().toString();
    // Asked of the system once per address, not once per device of a rack.
    if (entry.interfaceAddress != namedAddress) {
        namedAddress = entry.interfaceAddress;
        interfaceName = interfaceNameOf(*controller, namedAddress);
    }
    entry.interfaceName = interfaceName;
    entry.origin = from;
    entry.mac = run.deviceMac();
    entry.kind = kindOf(run.kind());
    entry.before = Settings::of(run.settingsBefore());
    if (run.kind() == ConfigurationRun::Kind::Save) {
        const SaveRequest &asked = run.requestedSettings();
        entry.requested.name = asked.hostName;
        entry.requested.mode = asked.fixedAddress ? QStringLiteral("static") : QStringLiteral("dhcp");
        if (asked.fixedAddress) {
            entry.requested.ip = asked.ip;
            entry.requested.mask = asked.netmask;
            entry.requested.gateway = asked.gateway;
            entry.requested.dns1 = asked.primaryDns;
            entry.requested.dns2 = asked.secondaryDns;
        }
    }
    for (const ConfigurationRun::Step &step : run.steps())
        entry.steps << Step{Batch::settingKey(step.command), Batch::stepStateKey(step.state)};
    // In orvoctl's words for the same run.
    Batch::DeviceResult concluded;
    Batch::conclude(run, &concluded);
    entry.result = concluded.result;
    entry.returnState = Batch::returnKey(run.returnCheck());
    entry.differences = run.differences();
    append(entry);
    return entry;
}

bool RunJournal::append(const Entry &entry)
{
    QString why;
    if (!writeLine(file, QJsonDocument(entry.toJson()).toJson(QJsonDocument::Compact) + '\n', &why)) {
        error = why;
        qCWarning(lcCommands).noquote() << "Journal not written:" << file << error;
        emit notWritten(entry, error);
        return false;
    }
    error.clear();
    emit appended(entry);
    return true;
}

QStringList RunJournal::files(const QString &path)
{
    QStringList found;
    for (int older = KeptFiles; older >= 1; --older) {
        const QString rotated = rotatedName(path, older);
        if (QFileInfo::exists(rotated))
            found << rotated;
    }
    return found << path;
}

void RunJournal::forEach(const QString &path, const std::function<void(const Entry &)> &visit, int *skipped)
{
    int bad = 0;
    for (const QString &name : files(path)) {
        QFile in(name);
        if (in.open(QIODevice::ReadOnly))
            bad += readLines(in, visit);
    }
    if (skipped)
        *skipped = bad;
}

QList<RunJournal::Entry> RunJournal::read(const QString &path, int *skipped)
{
    QList<Entry> entries;
    forEach(path, [&entries](const Entry &entry) { entries << entry; }, skipped);
    return entries;
}

QList<RunJournal::Confirmed> RunJournal::lastConfirmed(const QList<Entry> &entries)
{
    QHash<QString, int> done;  // MAC -> its place in `found`, or -1 after a factory reset
    QList<Confirmed> found;
    for (int i = entries.size() - 1; i >= 0; --i) {
        const Entry &entry = entries.at(i);
        if (done.contains(entry.mac) || entry.result != QLatin1String("confirmed"))
            continue;
        if (entry.kind == QLatin1String("default")) {
            done.insert(entry.mac, -1);
            continue;
        }
        const Settings settings = entry.kind == QLatin1String("save") ? entry.requested : entry.before;
        if (settings.isEmpty())
            continue;
        done.insert(entry.mac, found.size());
        found << Confirmed{entry.mac, settings, entry.time};
    }
    // In address order, as a rack is numbered; devices left to DHCP last; ties by MAC.
    auto key = [](const Confirmed &device) {
        bool ok = false;
        const quint32 address = QHostAddress(device.settings.ip).toIPv4Address(&ok);
        const bool fixed = device.settings.mode == QLatin1String("static") && ok;
        return fixed ? quint64(address) : (quint64(1) << 32);
    };
    std::sort(found.begin(), found.end(), [&key](const Confirmed &a, const Confirmed &b) {
        const quint64 p = key(a), q = key(b);
        return p != q ? p < q : a.mac < b.mac;
    });
    return found;
}
