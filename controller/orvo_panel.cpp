// Control-panel client (KPL-500): a request-and-answer protocol on the panel's own TCP
// command set, plus one version query by UDP. Every call blocks until its answer has come
// or its wait has run out; results stay in the controller's panel members and panelLog.
#include "orvo.h"

#include "datagram.h"
#include "logging.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QThread>
#include <QUdpSocket>

#include <sys/socket.h>

namespace {

// Class byte placed in every TCP panel request's header; ResultSuccess is the value in an answer's
// byte 4 that resultText and checkFirmwareUpdate take as success.
constexpr quint8 PanelClass = 0x82;
constexpr quint8 ResultSuccess = 0x06;
// Each write may wait up to 30 s, which also covers a connection that is still being opened; each
// answer then gets at most one second to arrive in full.
constexpr int WriteWaitMs = 30000;
constexpr int AnswerWaitMs = 1000;
// The version query waits 0.5 s for its datagram to go out, lets 250 ms pass, then polls for the
// answer every 0.5 s within a total wait of 1 s.
constexpr int VersionWriteWaitMs = 500;
constexpr int VersionSettleMs = 250;
constexpr int VersionPollMs = 500;
constexpr int VersionWaitMs = 1000;

// Resource mask bits; the "available" byte of the answers uses the same layout.
enum Resource : quint8 {
    Keyboard1 = 0x01,
    Keyboard2 = 0x02,
    Keyboard3 = 0x04,
    Keyboard4 = 0x08,
    TBar = 0x10,
    Joystick = 0x20,
    ShuttleJog = 0x40,
    Slider = 0x80,
};
// Registering asks for keyboard 3, T-Bar, joystick and slider together: 0x04 | 0x10 | 0x20 | 0x80
// = 0xB4, sent as the single argument byte.
constexpr quint8 RegisterMask = Keyboard3 | TBar | Joystick | Slider;
// The release mask holds only keyboard 3 and the slider, 0x04 | 0x80 = 0x84; T-Bar and joystick
// are not in it.
constexpr quint8 ReleaseMask = Keyboard3 | Slider;

struct AvailabilityLabel {
    const char *logText;    // appended to panelLog, followed by "Yes" or "No"
    const char *debugText;  // the debug line, followed by true or false
};
// In bit order, bit 0 first.
constexpr AvailabilityLabel AvailabilityLabels[8] = {
    {"\nKeyboard 1 available:", "    Keyboard 1 available: "},
    {"\nKeyboard 2 available: ", "    Keyboard 2 available: "},
    {"\nKeyboard 3 available:", "    Keyboard 3 available: "},
    {"\nKeyboard 4 available: ", "    Keyboard 4 available: "},
    {"\nT-Bar available:", "    T-Bar available: "},
    {"\nJoystick available:", "    Joystick available: "},
    {"\nShuttle Jog available:", "    Shuttle Jog available: "},
    {"\nSlider available: ", "    Slider available: "},
};

// The keyword travels as the text of the request body. answerLength is both the completeness
// target for readPanelAnswer and the value that byte 1 must equal for the answer to be accepted.
struct PanelCommand {
    const char *keyword;
    quint8 commandClass;
    quint8 code;
    int answerLength;  // the low byte of the answer's `length`, checked in byte 1
};

constexpr PanelCommand AskForControl{"ASKFORCONTROL", PanelClass, 0x65, 8};
constexpr PanelCommand RegisterResources{"REGIST_RC", PanelClass, 0x66, 6};
constexpr PanelCommand ReleaseResources{"RELEASE_RC", PanelClass, 0x67, 6};
constexpr PanelCommand InitPanel{"INITKPL", PanelClass, 0x68, 5};
constexpr PanelCommand CalibratePanel{"CALIKPL", PanelClass, 0x69, 9};
constexpr PanelCommand UpdateStatus{"UPDATESTATUS", PanelClass, 0x6A, 21};
constexpr PanelCommand EnableMultiview{"ENABLE_MV", PanelClass, 0x6B, 5};
constexpr PanelCommand NeedFirmwareUpdate{"NEEDFWUPD", PanelClass, 0x6C, 21};
constexpr PanelCommand StartFirmwareUpdate{"STARTFWUPD", PanelClass, 0x6D, 5};
constexpr PanelCommand SetTBar{"SETTINGTBAR", PanelClass, 0x6F, 5};
// Only GET_VERSION uses the unicast class and goes by UDP to the device port. ASKFORCONTROL goes
// over TCP to the fixed control port, and every other command goes over TCP to the learned panel
// port.
constexpr PanelCommand GetVersion{"GET_VERSION", Datagram::UnicastClass, 0x42, 20};

// The progress message the panel sends during a firmware update, and the tool's reply.
constexpr quint8 UpdateProgressCode = 0x6E;
// A progress message is 15 bytes long, and its byte 14 holds the percentage that
// kpl_FWUpdateStatus returns.
constexpr int UpdateProgressLength = 15;
constexpr int UpdateProgressOffset = 14;
// Fixed reply written back after each progress read while the connection is open.
const QByteArray UpdateProgressReply = QByteArray::fromHex("0005820600");

// The length given to the header is 4 plus keyword plus arguments: INITKPL alone gives 4 + 7 = 11,
// and REGIST_RC with its one mask byte gives 4 + 9 + 1 = 14.
QByteArray buildRequest(const PanelCommand &command, const QByteArray &arguments = {})
{
    const QByteArray body = QByteArray(command.keyword) + arguments;
    return Datagram::header(quint16(4 + body.size()), command.commandClass, command.code) + body;
}

// An answer carries the expected length in byte 1 and echoes the request's code in byte 3.
bool isAnswer(const QByteArray &answer, int answerLength, quint8 code)
{
    // Byte 1 is compared with a whole int, so every answerLength must fit in one byte; the largest
    // in the table is 21.
    return Datagram::byteAt(answer, 1) == answerLength && Datagram::byteAt(answer, 3) == code;
}

bool isAnswerTo(const PanelCommand &command, const QByteArray &answer)
{
    return isAnswer(answer, command.answerLength, command.code);
}

qint8 signedByte(const QByteArray &answer, int offset)
{
    return qint8(Datagram::byteAt(answer, offset));
}

// Big-endian and signed: bytes 0xFF 0x38 give 0xFF38, which reads as -200.
qint16 signedWord(const QByteArray &answer, int offset)
{
    return qint16((Datagram::byteAt(answer, offset) << 8) | Datagram::byteAt(answer, offset + 1));
}

QString resultText(const QByteArray &answer, const char *success, const char *failure)
{
    // Only a byte 4 equal to 0x06 counts as success; any other value picks the failure text.
    return QString::fromLatin1(Datagram::byteAt(answer, 4) == ResultSuccess ? success : failure);
}

// Two numbers of two bytes each, low + 128 x high; the text is "second.first".
QString versionText(const QByteArray &answer, int offset)
{
    // Little-endian with a factor of 128: bytes 3, 1 give 3 + 128 = 131, and with bytes 2, 0 at
    // offset + 2 the text is "2.131".
    const auto number = [&answer](int at) {
        return Datagram::byteAt(answer, at) + 128 * Datagram::byteAt(answer, at + 1);
    };
    return QStringLiteral("%1.%2").arg(number(offset + 2)).arg(number(offset));
}

// Joystick axis: the upper four bits of the first byte say "+", the rest is the magnitude.
QString axisText(const QByteArray &answer, int offset)
{
    // Example: bytes 0x12 0x34 give 2 * 256 + 52 = 564, and since the high nibble is non-zero the
    // text is "+564"; bytes 0x02 0x34 give "-564".
    const quint8 high = Datagram::byteAt(answer, offset);
    const int magnitude = (high & 0x0F) * 256 + Datagram::byteAt(answer, offset + 1);
    return ((high & 0xF0) ? QStringLiteral("+") : QStringLiteral("-")) + QString::number(magnitude);
}

// Shuttle and jog: bit 7 is the sign, the lower seven bits the magnitude.
QString wheelText(quint8 value)
{
    // Example: 0x85 gives "-5" and 0x05 gives "+5".
    return ((value & 0x80) ? QStringLiteral("-") : QStringLiteral("+")) + QString::number(value & 0x7F);
}

QString decodeStatus(const QByteArray &answer)
{
    // Offsets of the UPDATESTATUS answer: lock at byte 4, joystick axes at 5, 7 and 9, shuttle at
    // 11, jog at 12, T-Bar at 13–14, slider at 15, key bits at 16–20. The lock reads as locked
    // only when the byte is positive as a signed value, so 0x80 and above read as unlocked.
    QString text = QStringLiteral("Lock Key:")
        + (signedByte(answer, 4) > 0 ? QStringLiteral("Locked") : QStringLiteral("Unlocked"));
    text += QStringLiteral("\nJoy X: ") + axisText(answer, 5);
    text += QStringLiteral("\nJoy Y: ") + axisText(answer, 7);
    text += QStringLiteral("\nJoy Z: ") + axisText(answer, 9);
    text += QStringLiteral("\nShuttle: ") + wheelText(Datagram::byteAt(answer, 11));
    text += QStringLiteral("\nJog: ") + wheelText(Datagram::byteAt(answer, 12));
    text += QStringLiteral("\nTBar: ") + QString::number(signedWord(answer, 13));
    text += QStringLiteral("\nSlider: ") + QString::number(signedByte(answer, 15));
    // Keys 0 to 39, eight to a byte, the lowest key in the highest bit.
    for (int key = 0; key < 40; ++key) {
        // Example: key 9 lies in byte 16 + 1 = 17, under mask 0x80 >> 1 = 0x40.
        const bool on = Datagram::byteAt(answer, 16 + key / 8) & (0x80 >> (key % 8));
        text += QStringLiteral("\nKey%1: ").arg(key) + (on ? QStringLiteral("On") : QStringLiteral("Off"));
    }
    return text;
}

// An answer is whole once it holds the expected length, or the length its own header
// announces (a wrong answer need not be waited out).
bool answerComplete(const QByteArray &answer, int answerLength)
{
    // Example: while waiting for 21 bytes, a 5-byte answer whose header announces 5 is already
    // whole, so the wait ends at once instead of running out. The announced length is consulted
    // only once four bytes are present.
    return answer.size() >= answerLength
        || (answer.size() >= 4 && answer.size() >= Datagram::headerLength(answer));
}

// Everything that arrives until the answer is whole or the wait has run out.
QByteArray readPanelAnswer(QTcpSocket *socket, int answerLength)
{
    // Bytes already buffered are taken first. The loop then waits only for what remains of the
    // single one-second deadline, and it stops when waitForReadyRead returns false on timeout or
    // error.
    QByteArray answer = socket->readAll();
    const QDeadlineTimer deadline(AnswerWaitMs);
    while (!answerComplete(answer, answerLength) && !deadline.hasExpired()
           && socket->waitForReadyRead(int(deadline.remainingTime())))
        answer += socket->readAll();
    return answer;
}

// An answer that arrived after its request stopped waiting must not pass for the next one's.
void discardLateAnswers(QTcpSocket *socket)
{
    // A socket that is still connecting or is closed has nothing to discard.
    if (socket->state() != QAbstractSocket::ConnectedState)
        return;
    // A zero wait moves data the system has already received into Qt's buffer without blocking, so
    // readAll sees it.
    socket->waitForReadyRead(0);
    const QByteArray late = socket->readAll();
    if (!late.isEmpty())
        qCDebug(lcPanel) << "Discarded" << late.size() << "bytes that came after their request";
}

QByteArray panelExchange(QTcpSocket *socket, const QByteArray &request, int answerLength)
{
    // A dropped or failed connection gives an empty answer without writing anything.
    if (socket->state() == QAbstractSocket::UnconnectedState) {
        qCDebug(lcPanel).noquote() << "No connection to the panel:" << socket->errorString();
        return {};
    }
    socket->write(request);
    socket->waitForBytesWritten(WriteWaitMs);
    return readPanelAnswer(socket, answerLength);
}

// The next datagram without taking it from the socket: Qt only reads datagrams
// destructively, and a device's reply must stay for the ordinary reply processing.
QByteArray peekDatagram(QUdpSocket *socket)
{
    // A negative size means no datagram is pending.
    const qint64 size = socket->pendingDatagramSize();
    if (size < 0)
        return {};
    QByteArray bytes(int(qMin<qint64>(size, 0xFFFF)), '\0');
    // MSG_PEEK copies the datagram and leaves it queued, so a later readDatagram or
    // processDatagrams still gets it; a failed recv yields an empty array.
    const ssize_t peeked = ::recv(int(socket->socketDescriptor()), bytes.data(), size_t(bytes.size()), MSG_PEEK);
    bytes.resize(peeked < 0 ? 0 : int(peeked));
    return bytes;
}

} // namespace

QByteArray ORVO::panelRequest(const char *operation, const QString &logLines, const QByteArray &request,
                               int answerLength)
{
    // panelPort stays 0 until askForControl has learned a port, so every other TCP command needs
    // askForControl first. On refusal, logLines are not appended.
    if (panelPort == 0) {
        qCWarning(lcPanel) << operation
                           << "refused: the panel's control port is not known yet (ask for control first)";
        return {};
    }
    panelLog += logLines;
    // panelConnected only records that connectToHost has been called, and nothing in this file
    // sets it back to false. Later requests therefore reuse tcpSocket and throw away any late
    // answer first.
    if (!panelConnected) {
        // Opened once and kept; the first request's write waits for the connection.
        tcpSocket->connectToHost(panelAddress, panelPort, QIODevice::ReadWrite);
        panelConnected = true;
    } else {
        discardLateAnswers(tcpSocket);
    }
    const QByteArray answer = panelExchange(tcpSocket, request, answerLength);
    // The code to match is taken from byte 3 of the request itself. An answer with the wrong
    // length or code becomes an empty array, which callers test with isEmpty before reading any
    // offsets.
    return isAnswer(answer, answerLength, Datagram::byteAt(request, 3)) ? answer : QByteArray();
}

void ORVO::appendAvailability(quint8 available)
{
    for (int bit = 0; bit < 8; ++bit) {
        // Example: 0x30 logs T-Bar and Joystick as Yes and the other six as No.
        const bool set = available & (1 << bit);
        panelLog += QString::fromLatin1(AvailabilityLabels[bit].logText)
            + (set ? QStringLiteral("Yes") : QStringLiteral("No"));
        qCDebug(lcPanel).nospace().noquote() << AvailabilityLabels[bit].debugText << set;
    }
}

void ORVO::askForControl()
{
    panelLog += QStringLiteral("Ask For Control \n");
    // The control request has a connection of its own to the fixed control port.
    QTcpSocket *control = new QTcpSocket(this);
    control->connectToHost(panelAddress, PanelControlPort, QIODevice::ReadWrite);
    const QByteArray answer = panelExchange(control, buildRequest(AskForControl), AskForControl.answerLength);
    control->close();
    delete control;
    if (!isAnswerTo(AskForControl, answer))
        return;

    // The port comes from two signed bytes as hundreds and units: 50 and 1 give 5001. A byte above
    // 0x7F counts as negative, and a result of zero or less keeps the earlier panelPort.
    const int port = signedByte(answer, 4) * 100 + signedByte(answer, 5);
    panelLog += QStringLiteral(" Ask For Control port: ") + QString::number(port);
    if (port > 0)
        panelPort = quint16(port);
    else
        qCWarning(lcPanel) << "Ask For Control: port" << port << "is no TCP port; the panel port stays"
                           << panelPort;
    // Byte 6 carries the availability bits in the Resource layout.
    appendAvailability(Datagram::byteAt(answer, 6));
}

void ORVO::registerResources()
{
    const QByteArray answer = panelRequest("registerResources",
                                           QStringLiteral("Register Resource:\n"
                                                          "Register keyboard 3, slider joyStick and Tbar:\n"),
                                           buildRequest(RegisterResources, QByteArray(1, char(RegisterMask))),
                                           RegisterResources.answerLength);
    if (answer.isEmpty())
        return;
    panelLog += QStringLiteral("(Register RC) Rest Resource are: ");
    // Byte 5 holds the availability that remains after registering.
    appendAvailability(Datagram::byteAt(answer, 5));
}

void ORVO::releaseResources()
{
    const QByteArray answer = panelRequest("releaseResources", QStringLiteral("Release Resource: \n"),
                                           buildRequest(ReleaseResources, QByteArray(1, char(ReleaseMask))),
                                           ReleaseResources.answerLength);
    if (answer.isEmpty())
        return;
    panelLog += QStringLiteral("(Release RC) Rest Resource are:");
    appendAvailability(Datagram::byteAt(answer, 5));
}

void ORVO::initPanel()
{
    const QByteArray answer =
        panelRequest("initPanel", QStringLiteral("Init KPL\n"), buildRequest(InitPanel), InitPanel.answerLength);
    if (answer.isEmpty())
        return;
    panelLog += QStringLiteral("Init KPL: ") + resultText(answer, "Done !", "Fail !");
}

void ORVO::calibratePanel()
{
    const QByteArray answer = panelRequest("calibratePanel", QStringLiteral("Cali KPL\n"), buildRequest(CalibratePanel),
                                           CalibratePanel.answerLength);
    if (answer.isEmpty())
        return;
    // The T-Bar limits come back big-endian and signed, max at bytes 5–6 and min at bytes 7–8.
    tbarMax = signedWord(answer, 5);
    tbarMin = signedWord(answer, 7);
    panelLog += QStringLiteral("Calibration T-Bar Max = %1\n").arg(tbarMax);
    panelLog += QStringLiteral("Calibration T-Bar Min = %1\n").arg(tbarMin);
}

// The 20 indicator bytes are sent as the arguments, and status receives answer bytes 4 to 24.
void ORVO::readPanelStatus(const std::array<quint8, 20> &indicators, std::array<quint8, 21> &status)
{
    // Status polling only uses a connection that another request has opened.
    if (tcpSocket->state() != QAbstractSocket::ConnectedState) {
        qCDebug(lcPanel) << "Update Status: not connected to the panel, nothing sent";
        return;
    }
    const QByteArray request = buildRequest(
        UpdateStatus, QByteArray(reinterpret_cast<const char *>(indicators.data()), int(indicators.size())));
    // Late bytes are dropped first so that an earlier request's answer is not read as this status.
    discardLateAnswers(tcpSocket);
    const qint64 written = tcpSocket->write(request);
    // A failed write is only logged; the answer is still waited for.
    if (written <= 0)
        qCDebug(lcPanel).noquote() << "Update Status Sent Error: " << tcpSocket->errorString();
    if (tcpSocket->state() != QAbstractSocket::UnconnectedState)
        tcpSocket->waitForBytesWritten(WriteWaitMs);
    const QByteArray answer = readPanelAnswer(tcpSocket, UpdateStatus.answerLength);

    // Only the code in byte 3 is checked before status is filled, so status stays untouched when
    // no answer, or another command's answer, arrives.
    if (answer.size() <= 3 || Datagram::byteAt(answer, 3) != UpdateStatus.code)
        return;
    for (size_t i = 0; i < status.size(); ++i) {
        status[i] = Datagram::byteAt(answer, int(i) + 4);
        qCDebug(lcPanel).nospace() << "Buffer Read[" << i << "] " << int(status[i]);
    }
    // The text is rebuilt only when byte 1 holds the full length of 21. Otherwise panelStatusText
    // keeps its previous value even though status has already been overwritten.
    if (Datagram::byteAt(answer, 1) == UpdateStatus.answerLength)
        panelStatusText = decodeStatus(answer);
}

void ORVO::enableMultiview(bool disableMV)
{
    qCDebug(lcPanel) << "disableMV?" << disableMV;
    // The arguments are the bytes of MultiviewAddress followed by three fixed bytes.
    QByteArray arguments(reinterpret_cast<const char *>(MultiviewAddress), int(sizeof MultiviewAddress));
    arguments += QByteArray::fromHex("500000");
    const QByteArray answer = panelRequest("enableMultiview", QStringLiteral("Enable Multiview\n"),
                                           buildRequest(EnableMultiview, arguments), EnableMultiview.answerLength);
    if (answer.isEmpty())
        return;
    panelLog += QStringLiteral("Enable Multiview return: ") + resultText(answer, "Done !", "Fail !")
        + QStringLiteral("\n");
}

void ORVO::getPanelVersion()
{
    panelLog += QStringLiteral("Get Version\n");
    const QByteArray request = buildRequest(GetVersion);
    // The query goes to the panel's address on the common device port and is answered by UDP, not
    // over tcpSocket.
    const qint64 written = udpSocket->writeDatagram(request, panelAddress, Datagram::DevicePort);
    if (udpSocket->state() != QAbstractSocket::UnconnectedState)
        udpSocket->waitForBytesWritten(VersionWriteWaitMs);
    qCDebug(lcPanel).nospace() << "Socket write " << written << "bytes";
    // The thread stays blocked for the whole query: 250 ms here plus up to a second in
    // waitForVersionAnswer.
    QThread::msleep(VersionSettleMs);

    const QByteArray answer = waitForVersionAnswer();
    if (!isAnswerTo(GetVersion, answer))
        return;
    // The current versions sit at offsets 4 and 8, each made of two of versionText's two-byte
    // numbers.
    panelLog += QStringLiteral("Current KPL500 Version: ") + versionText(answer, 4) + QStringLiteral("\n");
    panelLog += QStringLiteral("Current MCU Version: ") + versionText(answer, 8) + QStringLiteral("\n");
}

QByteArray ORVO::waitForVersionAnswer()
{
    // The thread is blocked, so the socket is read here rather than through readyRead.
    const QDeadlineTimer deadline(VersionWaitMs);
    // Each pass drains the pending datagrams, then sleeps for 500 ms or whatever time is left,
    // whichever is shorter.
    for (;;) {
        while (udpSocket->hasPendingDatagrams()) {
            // Peeking leaves any datagram that is not the version answer queued for
            // processDatagrams.
            if (isAnswerTo(GetVersion, peekDatagram(udpSocket))) {
                QByteArray answer(GetVersion.answerLength, '\0');
                // The buffer holds exactly 20 bytes; Qt drops the extra bytes of a longer
                // datagram, and a failed read leaves an empty answer.
                const qint64 read = udpSocket->readDatagram(answer.data(), answer.size());
                answer.resize(int(qMax<qint64>(read, 0)));
                return answer;
            }
            processDatagrams();  // a device's reply that came first, handled as always
            if (deadline.hasExpired())
                return {};
        }
        if (deadline.hasExpired())
            return {};
        QThread::msleep(quint64(qMin<qint64>(VersionPollMs, deadline.remainingTime())));
    }
}

void ORVO::checkFirmwareUpdate()
{
    const QByteArray answer = panelRequest("checkFirmwareUpdate", QStringLiteral("IsNeedFW Update?\n"),
                                           buildRequest(NeedFirmwareUpdate), NeedFirmwareUpdate.answerLength);
    if (answer.isEmpty())
        return;
    // Only a byte 4 equal to 0x06 prints YES. The new versions at offsets 5 and 9 are logged
    // whenever byte 4 is non-zero.
    const quint8 need = Datagram::byteAt(answer, 4);
    panelLog += QStringLiteral("IsNeedFW Update? ")
        + (need == ResultSuccess ? QStringLiteral("YES !") : QStringLiteral("No !")) + QStringLiteral("\n");
    if (need != 0) {
        panelLog += QStringLiteral("New KPL500 Version: ") + versionText(answer, 5) + QStringLiteral("\n");
        panelLog += QStringLiteral("New MCU Version: ") + versionText(answer, 9) + QStringLiteral("\n");
    }
}

void ORVO::startFirmwareUpdate()
{
    const QByteArray answer = panelRequest("startFirmwareUpdate", QStringLiteral("FWUpdateStart\n"),
                                           buildRequest(StartFirmwareUpdate), StartFirmwareUpdate.answerLength);
    if (answer.isEmpty())
        return;
    panelLog += QStringLiteral("FWUpdateStart return: ") + resultText(answer, "Start !", "Command Fail !")
        + QStringLiteral("\n");
}

void ORVO::setTBar(int value)
{
    // Only the low eight bits of value are sent: 300 becomes 0x2C, which is 44.
    const QByteArray answer = panelRequest("setTBar", QStringLiteral("SettingTBar\n"),
                                           buildRequest(SetTBar, QByteArray(1, char(value & 0xFF))),
                                           SetTBar.answerLength);
    if (answer.isEmpty())
        return;
    panelLog += QStringLiteral("SettingTBar return: ") + resultText(answer, "Start !", "Command Fail !")
        + QStringLiteral("\n");
}

// Each call waits up to one second for a 15-byte progress message. It returns the percentage, or 0
// when nothing came or the message did not match.
int ORVO::kpl_FWUpdateStatus()
{
    // The panel sends its progress unasked on the open connection.
    const bool open = tcpSocket->state() != QAbstractSocket::UnconnectedState;
    const QByteArray answer = open ? readPanelAnswer(tcpSocket, UpdateProgressLength) : QByteArray();
    int progress = 0;
    // The size check keeps offset 14 inside the answer; byte 14 is read as a signed value.
    if (Datagram::byteAt(answer, 1) == UpdateProgressLength && Datagram::byteAt(answer, 3) == UpdateProgressCode
        && answer.size() > UpdateProgressOffset)
        progress = signedByte(answer, UpdateProgressOffset);
    qCDebug(lcPanel).nospace() << "Update Progress: " << progress << "%";

    // The state is checked again because the connection may have dropped during the read.
    if (tcpSocket->state() == QAbstractSocket::UnconnectedState) {
        qCDebug(lcPanel) << "Update Progress: not connected to the panel, nothing answered";
        return progress;
    }
    // The reply is sent after every read while the connection is open, whether or not a progress
    // message matched.
    tcpSocket->write(UpdateProgressReply);
    tcpSocket->waitForBytesWritten(WriteWaitMs);
    return progress;
}
