// The control-panel client against a stand-in panel on the panel's own address: the bytes
// of every request, the checks on every answer, and what the answers leave behind.
#include "orvo.h"
#include "sandboxpeer.h"
#include "standinpanel.h"

#include <QtTest>

#include <memory>

namespace {

// The panel listens on PanelIp (on orvo1). The controller is bound to ToolIp (on orvo0), so the
// two sit on different interfaces within one /24.
const char *const PanelIp = "192.168.168.50";
const char *const ToolIp = "192.168.168.1";
constexpr quint16 ControlPort = 7000;
// SessionPort comes from the bytes 0x46 0x01 in the usual control answer: 70 * 100 + 1 = 7001.
constexpr quint16 SessionPort = 7001;  // what the usual control answer hands out
// The version query goes by UDP to DevicePort and needs no control taken first.
constexpr quint16 DevicePort = 5002;
// This text is logged when a session request is made before a control answer has given a port.
const QString Refusal = QStringLiteral("refused: the panel's control port is not known yet");

// There is one value per panel call of ORVO. run and requestCode map these values, so data rows
// can name an operation.
enum class Operation {
    AskForControl,
    RegisterResources,
    ReleaseResources,
    InitPanel,
    CalibratePanel,
    ReadPanelStatus,
    EnableMultiview,
    GetPanelVersion,
    CheckFirmwareUpdate,
    StartFirmwareUpdate,
    SetTBar,
};

QByteArray hex(const char *text)
{
    // Spaces are removed before decoding, so rows may group bytes freely, as in "00 0000".
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QByteArray padded(const QByteArray &bytes, int size)
{
    // Zeros are appended up to size and nothing is ever cut. For example, a 4-byte header padded
    // to 21 gains 17 zero bytes.
    return bytes + QByteArray(qMax(0, size - bytes.size()), '\0');
}

// Indicator bytes 1, 2, ... 20 for the status request.
std::array<quint8, 20> countingIndicators()
{
    // The values are distinct, so the status request shows that the indicators pass through in
    // order, as bytes 01 to 14 hex.
    std::array<quint8, 20> indicators{};
    for (size_t i = 0; i < indicators.size(); ++i)
        indicators[i] = quint8(i + 1);
    return indicators;
}

// Runs one panel operation; `argument` is the T-Bar value or the multiview flag.
void run(ORVO &orvo, Operation operation, int argument = 0)
{
    // This is a scratch buffer; the bytes the status read copies back are not checked through run.
    std::array<quint8, 21> status{};
    switch (operation) {
    case Operation::AskForControl: orvo.askForControl(); break;
    case Operation::RegisterResources: orvo.registerResources(); break;
    case Operation::ReleaseResources: orvo.releaseResources(); break;
    case Operation::InitPanel: orvo.initPanel(); break;
    case Operation::CalibratePanel: orvo.calibratePanel(); break;
    case Operation::ReadPanelStatus: orvo.readPanelStatus(countingIndicators(), status); break;
    case Operation::EnableMultiview: orvo.enableMultiview(argument != 0); break;
    case Operation::GetPanelVersion: orvo.getPanelVersion(); break;
    case Operation::CheckFirmwareUpdate: orvo.checkFirmwareUpdate(); break;
    case Operation::StartFirmwareUpdate: orvo.startFirmwareUpdate(); break;
    case Operation::SetTBar: orvo.setTBar(argument); break;
    }
}

// The command code of an operation's request, for scripting the stand-in's answer.
quint8 requestCode(Operation operation)
{
    switch (operation) {
    case Operation::AskForControl: return 0x65;
    case Operation::RegisterResources: return 0x66;
    case Operation::ReleaseResources: return 0x67;
    case Operation::InitPanel: return 0x68;
    case Operation::CalibratePanel: return 0x69;
    case Operation::ReadPanelStatus: return 0x6A;
    case Operation::EnableMultiview: return 0x6B;
    case Operation::GetPanelVersion: return 0x42;
    case Operation::CheckFirmwareUpdate: return 0x6C;
    case Operation::StartFirmwareUpdate: return 0x6D;
    case Operation::SetTBar: return 0x6F;
    }
    // This return is reached only for a value outside the enum.
    return 0;
}

// yesOrNo8 needs 8 characters, and anything but 'Y' reads as No. The labels keep the controller's
// spacing exactly, trailing blanks included. Position i matches bit i of the availability byte,
// from the low bit. For example, 0xB4 = 1011 0100 gives "NNYNYYNY".
QString availability(const char *yesOrNo8)
{
    static const char *const labels[8] = {
        "\nKeyboard 1 available:", "\nKeyboard 2 available: ", "\nKeyboard 3 available:",
        "\nKeyboard 4 available: ", "\nT-Bar available:",      "\nJoystick available:",
        "\nShuttle Jog available:", "\nSlider available: ",
    };
    QString text;
    for (int i = 0; i < 8; ++i)
        text += QLatin1String(labels[i]) + (yesOrNo8[i] == 'Y' ? QLatin1String("Yes") : QLatin1String("No"));
    return text;
}

// 21-byte status answer with the given bytes from offset 4 on.
QByteArray statusAnswer(const QByteArray &fields = {})
{
    // The header's length byte 0x15 = 21 matches the padded size. Fields start at offset 4.
    return padded(hex("00 15 82 6A") + fields, 21);
}

} // namespace

// This declaration is needed so QTest::addColumn<Operation> and QFETCH can carry the enum.
Q_DECLARE_METATYPE(Operation)

class TestOrvoPanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandInPanel> panel;

    std::unique_ptr<ORVO> newController()
    {
        auto orvo = std::make_unique<ORVO>();
        // A failed bind only warns, so the test goes on and fails at its own checks.
        if (!orvo->bindToAddress(QHostAddress(QLatin1String(ToolIp))))
            qWarning("The controller's UDP socket did not bind to %s", ToolIp);
        return orvo;
    }

    // The usual control answer: session port 70 * 100 + 1, keyboard 3, T-Bar, joystick, slider.
    void answerControl() { panel->answer(0x65, hex("00 08 82 65 46 01 B4 00")); }

    // Well-formed answers to every request, so that nothing waits out its answer.
    void answerEverything()
    {
        // With every code answered, no request has to wait for an answer that never comes. Tests
        // then override the one code they study.
        answerControl();
        panel->answer(0x66, hex("00 06 82 66 00 4B"));
        panel->answer(0x67, hex("00 06 82 67 00 7B"));
        panel->answer(0x68, hex("00 05 82 68 06"));
        panel->answer(0x69, hex("00 09 82 69 00 03 E8 FC 18"));
        panel->answer(0x6A, statusAnswer());
        panel->answer(0x6B, hex("00 05 82 6B 06"));
        // The version answer is 20 bytes (0x14) with 81 42, the UDP layout, where session answers
        // carry 82.
        panel->answer(0x42, padded(hex("00 14 81 42"), 20));
        panel->answer(0x6C, padded(hex("00 15 82 6C 00"), 21));
        panel->answer(0x6D, hex("00 05 82 6D 06"));
        panel->answer(0x6F, hex("00 05 82 6F 06"));
    }

    // Control taken, the learned port known, and (with `open`) the session connected.
    bool takeControl(ORVO &orvo, bool open)
    {
        // Control counts as taken only when the learned port is exactly 7001, as answerControl
        // gives. With open set, initPanel sends the first session request, which opens the
        // connection.
        orvo.askForControl();
        if (orvo.learnedPanelPort() != SessionPort)
            return false;
        if (open)
            orvo.initPanel();
        return true;
    }

private slots:
    void initTestCase()
    {
        REQUIRE_SANDBOX();
        QVERIFY(Sandbox::ip({"addr", "add", QStringLiteral("%1/24").arg(PanelIp), "dev", "orvo1"}));
        QVERIFY(Sandbox::ip({"addr", "add", QStringLiteral("%1/24").arg(ToolIp), "dev", "orvo0"}));
        panel = std::make_unique<StandInPanel>(QHostAddress(QLatin1String(PanelIp)),
                                               QList<quint16>{ControlPort, SessionPort}, DevicePort);
        const QString error = panel->start();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void cleanupTestCase() { panel.reset(); }

    // Scripted answers and recorded requests from the previous test are cleared.
    void init()
    {
        panel->forgetAnswers();
        panel->forgetReceived();
    }

    void controlAnswer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("log");
        const QString asked = QStringLiteral("Ask For Control \n");
        // The port is byte 4 * 100 + byte 5, with both bytes read as signed.
        QTest::newRow("bytes 4 and 5 are 70 and 1")
            << hex("00 08 82 65 46 01 B4 00") << 7001
            << asked + " Ask For Control port: 7001" + availability("NNYNYYNY");
        QTest::newRow("every resource available") << hex("00 08 82 65 46 01 FF 00") << 7001
                                                  << asked + " Ask For Control port: 7001" + availability("YYYYYYYY");
        // Here 0x46 = 70 and 0xFF = -1, giving 7000 - 1 = 6999.
        QTest::newRow("port bytes are signed") << hex("00 08 82 65 46 FF 01 00") << 6999
                                               << asked + " Ask For Control port: 6999" + availability("YNNNNNNN");
        QTest::newRow("answer ends before the availability byte")
            << hex("00 08 82 65 46 01") << 7001 << asked + " Ask For Control port: 7001" + availability("NNNNNNNN");
        // Here 0xB0 reads as -80, giving -8000. It is logged but not learned, so the port stays 0.
        QTest::newRow("a port below 1 is not taken") << hex("00 08 82 65 B0 00 10 00") << 0
                                                     << asked + " Ask For Control port: -8000" + availability("NNNNYNNN");
        // A wrong length byte or a wrong code leaves only the opening log line and no port.
        QTest::newRow("wrong length byte") << hex("00 07 82 65 46 01 B4") << 0 << asked;
        QTest::newRow("wrong code") << hex("00 08 82 66 46 01 B4 00") << 0 << asked;
    }

    void controlAnswer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, port);
        QFETCH(QString, log);
        panel->answer(0x65, answer);
        const auto orvo = newController();

        orvo->askForControl();

        // Asking for control alone never opens the session connection.
        QCOMPARE(int(orvo->learnedPanelPort()), port);
        QCOMPARE(orvo->panelLogText(), log);
        QVERIFY(!orvo->isPanelConnected());
        // The control connection is closed whatever the answer.
        QVERIFY(panel->waitForClosed(ControlPort, 1));
        const QList<StandInPanel::Received> received = panel->received();
        QCOMPARE(received.size(), 1);
        // Exactly one request arrives, and it arrives on the control port.
        QCOMPARE(received.first().port, ControlPort);
    }

    void requestBytes_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<int>("argument");
        QTest::addColumn<quint16>("port");
        QTest::addColumn<QByteArray>("request");
        // Each length byte counts the whole request. "ASKFORCONTROL" is 13 bytes plus the 4 header
        // bytes, so 17 = 0x11. "REGIST_RC" plus one byte gives 4 + 9 + 1 = 14 = 0x0E.
        QTest::newRow("ask for control") << Operation::AskForControl << 0 << ControlPort
                                         << hex("00 11 82 65") + "ASKFORCONTROL";
        QTest::newRow("register resources") << Operation::RegisterResources << 0 << SessionPort
                                            << hex("00 0E 82 66") + "REGIST_RC" + hex("B4");
        QTest::newRow("release resources") << Operation::ReleaseResources << 0 << SessionPort
                                           << hex("00 0F 82 67") + "RELEASE_RC" + hex("84");
        QTest::newRow("init panel") << Operation::InitPanel << 0 << SessionPort << hex("00 0B 82 68") + "INITKPL";
        QTest::newRow("calibrate panel") << Operation::CalibratePanel << 0 << SessionPort
                                         << hex("00 0B 82 69") + "CALIKPL";
        QTest::newRow("read status passes the indicators through")
            << Operation::ReadPanelStatus << 0 << SessionPort
            << hex("00 24 82 6A") + "UPDATESTATUS" + hex("0102030405060708090A0B0C0D0E0F1011121314");
        QTest::newRow("enable multiview") << Operation::EnableMultiview << 0 << SessionPort
                                          << hex("00 14 82 6B") + "ENABLE_MV" + hex("C0 A8 A8 3C 50 00 00");
        // This row expects the same bytes as the one above, even though the flag passed differs.
        QTest::newRow("disable flag leaves the multiview request as it is")
            << Operation::EnableMultiview << 1 << SessionPort
            << hex("00 14 82 6B") + "ENABLE_MV" + hex("C0 A8 A8 3C 50 00 00");
        QTest::newRow("version query by UDP") << Operation::GetPanelVersion << 0 << DevicePort
                                              << hex("00 0F 81 42") + "GET_VERSION";
        QTest::newRow("check firmware update") << Operation::CheckFirmwareUpdate << 0 << SessionPort
                                               << hex("00 0D 82 6C") + "NEEDFWUPD";
        QTest::newRow("start firmware update") << Operation::StartFirmwareUpdate << 0 << SessionPort
                                               << hex("00 0E 82 6D") + "STARTFWUPD";
        QTest::newRow("set T-Bar") << Operation::SetTBar << 100 << SessionPort << hex("00 10 82 6F") + "SETTINGTBAR" + hex("64");
        // Only the low 8 bits are sent. 0x1FE and -2 both give FE.
        QTest::newRow("set T-Bar keeps the low 8 bits") << Operation::SetTBar << 0x1FE << SessionPort
                                                        << hex("00 10 82 6F") + "SETTINGTBAR" + hex("FE");
        QTest::newRow("set T-Bar, negative value") << Operation::SetTBar << -2 << SessionPort
                                                   << hex("00 10 82 6F") + "SETTINGTBAR" + hex("FE");
    }

    void requestBytes()
    {
        QFETCH(Operation, operation);
        QFETCH(int, argument);
        QFETCH(quint16, port);
        QFETCH(QByteArray, request);
        answerEverything();
        const auto orvo = newController();
        // Session operations need control taken and the connection open first. The control request
        // and the UDP version query do not.
        if (operation != Operation::AskForControl && operation != Operation::GetPanelVersion)
            QVERIFY(takeControl(*orvo, true));
        // The control and init traffic is dropped, so only this operation's request is counted.
        panel->forgetReceived();

        run(*orvo, operation, argument);

        QVERIFY(panel->waitForReceived(1));
        const QList<StandInPanel::Received> received = panel->received();
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first().port, port);
        QCOMPARE(received.first().bytes, request);
    }

    void answerIsLogged_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("log");
        // For these rows, 06 logs Done and 15 logs Fail. An answer with the wrong code or wrong
        // length logs only the request line.
        QTest::newRow("init done") << Operation::InitPanel << hex("00 05 82 68 06") << "Init KPL\nInit KPL: Done !";
        QTest::newRow("init failed") << Operation::InitPanel << hex("00 05 82 68 15") << "Init KPL\nInit KPL: Fail !";
        QTest::newRow("init answer with another code") << Operation::InitPanel << hex("00 05 82 69 06") << "Init KPL\n";
        QTest::newRow("init answer with a wrong length byte")
            << Operation::InitPanel << hex("00 06 82 68 06") << "Init KPL\n";
        QTest::newRow("init without an answer") << Operation::InitPanel << QByteArray() << "Init KPL\n";
        // The availability byte 0x4B = 0100 1011 gives "YYNYNNYN".
        QTest::newRow("register resources")
            << Operation::RegisterResources << hex("00 06 82 66 00 4B")
            << "Register Resource:\nRegister keyboard 3, slider joyStick and Tbar:\n(Register RC) Rest Resource are: "
                   + availability("YYNYNNYN");
        QTest::newRow("release resources")
            << Operation::ReleaseResources << hex("00 06 82 67 00 7B")
            << "Release Resource: \n(Release RC) Rest Resource are:" + availability("YYNYYYYN");
        // Bytes 5 and 6 (03 E8) give 1000. Bytes 7 and 8 (FC 18), read as signed 16-bit, give
        // -1000.
        QTest::newRow("calibration") << Operation::CalibratePanel << hex("00 09 82 69 00 03 E8 FC 18")
                                     << "Cali KPL\nCalibration T-Bar Max = 1000\nCalibration T-Bar Min = -1000\n";
        QTest::newRow("multiview done") << Operation::EnableMultiview << hex("00 05 82 6B 06")
                                        << "Enable Multiview\nEnable Multiview return: Done !\n";
        QTest::newRow("multiview failed") << Operation::EnableMultiview << hex("00 05 82 6B 00")
                                          << "Enable Multiview\nEnable Multiview return: Fail !\n";
        QTest::newRow("firmware update started") << Operation::StartFirmwareUpdate << hex("00 05 82 6D 06")
                                                 << "FWUpdateStart\nFWUpdateStart return: Start !\n";
        QTest::newRow("firmware update refused") << Operation::StartFirmwareUpdate << hex("00 05 82 6D 15")
                                                 << "FWUpdateStart\nFWUpdateStart return: Command Fail !\n";
        QTest::newRow("T-Bar set") << Operation::SetTBar << hex("00 05 82 6F 06")
                                   << "SettingTBar\nSettingTBar return: Start !\n";
        QTest::newRow("T-Bar refused") << Operation::SetTBar << hex("00 05 82 6F 15")
                                       << "SettingTBar\nSettingTBar return: Command Fail !\n";
        QTest::newRow("T-Bar answer to another request") << Operation::SetTBar << hex("00 05 82 6D 06")
                                                         << "SettingTBar\n";
    }

    void answerIsLogged()
    {
        QFETCH(Operation, operation);
        QFETCH(QByteArray, answer);
        QFETCH(QString, log);
        answerEverything();
        const auto orvo = newController();
        QVERIFY(takeControl(*orvo, true));
        // The answer goes to this operation's request, whatever code it carries itself.
        panel->answer(requestCode(operation), answer.isEmpty() ? QByteArrayList() : QByteArrayList{answer});
        const QString before = orvo->panelLogText();

        run(*orvo, operation);

        // Only the log text added by this operation is compared, with takeControl's lines cut off.
        QCOMPARE(orvo->panelLogText().mid(before.size()), log);
    }

    void calibrationSetsTBarLimits_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("minimum");
        QTest::newRow("signed limits") << hex("00 09 82 69 00 03 E8 FC 18") << 1000 << -1000;
        // 7F FF and 80 00 are the signed 16-bit limits. An answer with another code leaves both
        // limits at 0.
        QTest::newRow("extremes") << hex("00 09 82 69 00 7F FF 80 00") << 32767 << -32768;
        QTest::newRow("answer with another code changes nothing") << hex("00 09 82 68 00 03 E8 FC 18") << 0 << 0;
    }

    void calibrationSetsTBarLimits()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, maximum);
        QFETCH(int, minimum);
        answerEverything();
        panel->answer(0x69, answer);
        const auto orvo = newController();
        QVERIFY(takeControl(*orvo, true));

        orvo->calibratePanel();

        QCOMPARE(orvo->tbarMaximum(), maximum);
        QCOMPARE(orvo->tbarMinimum(), minimum);
    }

    // Fields are read as follows: byte 4 is the lock key, 5-6 joystick X, 7-8 Y, 9-10 Z, 11
    // shuttle, 12 jog, 13-14 T-Bar, 15 slider, and 16-20 hold 40 key bits, high bit first.
    void statusDecoding_data()
    {
        QTest::addColumn<QByteArray>("fields");  // answer bytes from offset 4 on
        QTest::addColumn<QString>("line");
        QTest::newRow("lock key locked") << hex("01") << "Lock Key:Locked";
        // The lock byte is signed. 01 reads as locked, and 0x80, being negative, reads as
        // unlocked.
        QTest::newRow("lock key negative is unlocked") << hex("80") << "Lock Key:Unlocked";
        // The joystick magnitude is the low 12 bits, and the sign comes from the upper four.
        // 0x1388 gives +904, 0x0388 gives -904, 0x8FFF gives +4095, and 0x0210 gives -528.
        QTest::newRow("joystick X 0x13 0x88") << hex("00 13 88") << "Joy X: +904";
        QTest::newRow("joystick X without upper bits is negative") << hex("00 03 88") << "Joy X: -904";
        QTest::newRow("joystick Y") << hex("00 0000 8F FF") << "Joy Y: +4095";
        QTest::newRow("joystick Z") << hex("00 0000 0000 02 10") << "Joy Z: -528";
        // 0x85 reads as -5, so bit 7 is the sign and the low bits are the size.
        QTest::newRow("shuttle 0x85") << hex("00 0000 0000 0000 85") << "Shuttle: -5";
        QTest::newRow("jog positive") << hex("00 0000 0000 0000 00 07") << "Jog: +7";
        // The T-Bar is signed 16-bit: FF 38 gives -200 and 01 2C gives 300, with no plus sign. The
        // slider is a signed byte: 9C gives -100.
        QTest::newRow("T-Bar negative") << hex("00 0000 0000 0000 00 00 FF 38") << "TBar: -200";
        QTest::newRow("T-Bar positive") << hex("00 0000 0000 0000 00 00 01 2C") << "TBar: 300";
        QTest::newRow("slider negative") << hex("00 0000 0000 0000 00 00 0000 9C") << "Slider: -100";
        QTest::newRow("slider positive") << hex("00 0000 0000 0000 00 00 0000 64") << "Slider: 100";
        const QByteArray beforeKeys = hex("00 0000 0000 0000 00 00 0000 00");
        QTest::newRow("key 0 is bit 7 of the first key byte") << beforeKeys + hex("80") << "Key0: On";
        QTest::newRow("key 7 is bit 0 of the first key byte") << beforeKeys + hex("01") << "Key7: On";
        QTest::newRow("key 8 is bit 7 of the second key byte") << beforeKeys + hex("00 80") << "Key8: On";
        QTest::newRow("key 39 is bit 0 of the last key byte") << beforeKeys + hex("00 00 00 00 01") << "Key39: On";
        QTest::newRow("key 1 off beside key 0") << beforeKeys + hex("80") << "Key1: Off";
    }

    void statusDecoding()
    {
        QFETCH(QByteArray, fields);
        QFETCH(QString, line);
        answerEverything();
        // Each row's fields are padded into a well-formed 21-byte status answer.
        panel->answer(0x6A, statusAnswer(fields));
        const auto orvo = newController();
        QVERIFY(takeControl(*orvo, true));
        std::array<quint8, 21> status{};

        orvo->readPanelStatus(countingIndicators(), status);

        const QStringList lines = orvo->panelStatus().split(QLatin1Char('\n'));
        // Only one line is sought, so rows do not depend on the order of the other lines.
        QVERIFY2(lines.contains(line), qPrintable(orvo->panelStatus()));
    }

    void statusTextListsEveryField()
    {
        answerEverything();
        // These fields decode as lock 01, X 0x1388, Y 0x0210, Z 0xF000, shuttle 0x85, jog 7, T-Bar
        // FF38 and slider 9C. The key bytes 81 80 00 00 01 turn on keys 0, 7, 8 and 39.
        panel->answer(0x6A, statusAnswer(hex("01 13 88 02 10 F0 00 85 07 FF 38 9C 81 80 00 00 01")));
        const auto orvo = newController();
        QVERIFY(takeControl(*orvo, true));
        std::array<quint8, 21> status;
        // Filling with 0xEE shows that every one of the 21 bytes is overwritten.
        status.fill(0xEE);

        orvo->readPanelStatus(countingIndicators(), status);

        QString expected = QStringLiteral(
            "Lock Key:Locked\nJoy X: +904\nJoy Y: -528\nJoy Z: +0\nShuttle: -5\nJog: +7\nTBar: -200\nSlider: -100");
        for (int key = 0; key < 40; ++key) {
            const bool on = key == 0 || key == 7 || key == 8 || key == 39;
            expected += QStringLiteral("\nKey%1: %2").arg(key).arg(on ? "On" : "Off");
        }
        QCOMPARE(orvo->panelStatus(), expected);
        // The caller gets answer bytes 4 onwards; past the answer's 21 bytes they count as 0.
        const std::array<quint8, 21> copied = {0x01, 0x13, 0x88, 0x02, 0x10, 0xF0, 0x00, 0x85, 0x07, 0xFF, 0x38,
                                               0x9C, 0x81, 0x80, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00};
        // Answer bytes 4 to 20 give 17 values, and the last four entries come out as 0.
        QCOMPARE(status, copied);
    }

    void statusAnswerIsChecked_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("first");  // the caller's first status byte afterwards (0xEE: untouched)
        QTest::addColumn<bool>("decoded");
        QTest::newRow("status answer") << statusAnswer(hex("01")) << 0x01 << true;
        // A wrong length byte still has the bytes copied to the caller, but the text is not
        // decoded.
        QTest::newRow("length byte not 21: copied, not decoded") << padded(hex("00 14 82 6A 01"), 20) << 0x01 << false;
        QTest::newRow("only a header: the caller gets zeros") << hex("00 04 82 6A") << 0x00 << false;
        // An answer with another code leaves the caller's buffer untouched, still 0xEE.
        QTest::newRow("answer to another request") << padded(hex("00 15 82 6B 01"), 21) << 0xEE << false;
    }

    void statusAnswerIsChecked()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, first);
        QFETCH(bool, decoded);
        answerEverything();
        panel->answer(0x6A, answer);
        const auto orvo = newController();
        QVERIFY(takeControl(*orvo, true));
        std::array<quint8, 21> status;
        status.fill(0xEE);

        orvo->readPanelStatus(countingIndicators(), status);

        QCOMPARE(int(status[0]), first);
        // Byte 24 lies beyond every answer here.
        QCOMPARE(int(status[20]), first == 0xEE ? 0xEE : 0x00);
        QCOMPARE(orvo->panelStatus().startsWith(QLatin1String("Lock Key:Locked")), decoded);
    }

    void statusRequestNeedsAnOpenConnection()
    {
        answerEverything();
        const auto orvo = newController();
        // Control is taken but no session request has been sent, so the connection is not open
        // yet.
        QVERIFY(takeControl(*orvo, false));
        panel->forgetReceived();
        std::array<quint8, 21> status;
        status.fill(0xEE);

        // The status read does not open the connection: nothing is sent, the buffer keeps 0xEE,
        // and the status text stays empty.
        orvo->readPanelStatus(countingIndicators(), status);

        QVERIFY(!orvo->isPanelConnected());
        QCOMPARE(status[0], quint8(0xEE));
        QVERIFY(orvo->panelStatus().isEmpty());
        // The first request on the session is the one that opens it.
        orvo->initPanel();
        QVERIFY(panel->waitForReceived(1));
        const QList<StandInPanel::Received> received = panel->received();
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first().bytes, hex("00 0B 82 68") + "INITKPL");
    }

    void versionLayouts_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("log");
        // Each number is low + 128 * high; the text is the second number, ".", the first.
        QTest::newRow("panel and MCU version")
            << Operation::GetPanelVersion << padded(hex("00 14 81 42 05 01 02 00 7F 00 03 00"), 20)
            << "Get Version\nCurrent KPL500 Version: 2.133\nCurrent MCU Version: 3.127\n";
        // Missing bytes count as 0, so a cut MCU version reads "0.127".
        QTest::newRow("version answer ending inside the MCU version")
            << Operation::GetPanelVersion << hex("00 14 81 42 05 01 02 00 7F")
            << "Get Version\nCurrent KPL500 Version: 2.133\nCurrent MCU Version: 0.127\n";
        QTest::newRow("no version answer") << Operation::GetPanelVersion << QByteArray() << "Get Version\n";
        // Result byte 06 logs YES with the versions. 00 logs No without them. 15 logs No but still
        // prints them: 00 01 gives 128 and 00 02 gives 256, hence "256.128".
        QTest::newRow("update needed, new versions")
            << Operation::CheckFirmwareUpdate << padded(hex("00 15 82 6C 06 05 01 02 00 7F 00 03 00"), 21)
            << "IsNeedFW Update?\nIsNeedFW Update? YES !\nNew KPL500 Version: 2.133\nNew MCU Version: 3.127\n";
        QTest::newRow("no update needed") << Operation::CheckFirmwareUpdate
                                          << padded(hex("00 15 82 6C 00 05 01 02 00 7F 00 03 00"), 21)
                                          << "IsNeedFW Update?\nIsNeedFW Update? No !\n";
        QTest::newRow("other result: no, with versions")
            << Operation::CheckFirmwareUpdate << padded(hex("00 15 82 6C 15 00 01 00 02 00 00 00 00"), 21)
            << "IsNeedFW Update?\nIsNeedFW Update? No !\nNew KPL500 Version: 256.128\nNew MCU Version: 0.0\n";
        QTest::newRow("update answer ending inside the new MCU version")
            << Operation::CheckFirmwareUpdate << hex("00 15 82 6C 06 05 01 02 00 7F")
            << "IsNeedFW Update?\nIsNeedFW Update? YES !\nNew KPL500 Version: 2.133\nNew MCU Version: 0.127\n";
    }

    void versionLayouts()
    {
        QFETCH(Operation, operation);
        QFETCH(QByteArray, answer);
        QFETCH(QString, log);
        answerEverything();
        panel->answer(requestCode(operation), answer.isEmpty() ? QByteArrayList() : QByteArrayList{answer});
        const auto orvo = newController();
        if (operation != Operation::GetPanelVersion)
            QVERIFY(takeControl(*orvo, true));
        const QString before = orvo->panelLogText();

        run(*orvo, operation);

        QCOMPARE(orvo->panelLogText().mid(before.size()), log);
    }

    void deviceReplyDuringVersionQueryIsStillHandled()
    {
        Datagram::DeviceInfo device;
        device.hostName = QStringLiteral("KPL500");
        device.mac = QStringLiteral("00:1A:2B:3C:4D:5E");
        device.ip = QString::fromLatin1(PanelIp);
        device.netmask = device.gateway = device.primaryDns = device.secondaryDns = QStringLiteral("0.0.0.0");
        // The panel answers the version query with a discovery reply first and the version after
        // it. Both must be handled: the device is listed and the version is logged.
        panel->answer(0x42, QByteArrayList{Datagram::encodeDiscoveryReply(device),
                                           padded(hex("00 14 81 42 05 01 02 00 7F 00 03 00"), 20)});
        const auto orvo = newController();

        orvo->getPanelVersion();

        QVERIFY(orvo->panelLogText().endsWith(QLatin1String("Current MCU Version: 3.127\n")));
        QCOMPARE(orvo->listedDeviceCount(), 1);
        QCOMPARE(orvo->deviceAt(0).mac, device.mac);
    }

    void updateProgress_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("progress");
        // Progress is answer byte 14, read as signed, so FF gives -1. Another code or a length
        // byte other than 15 gives 0.
        QTest::newRow("progress 42") << hex("00 0F 82 6E 00 00 00 00 00 00 00 00 00 00 2A") << 42;
        QTest::newRow("progress byte is signed") << hex("00 0F 82 6E 00 00 00 00 00 00 00 00 00 00 FF") << -1;
        QTest::newRow("another code") << hex("00 0F 82 6D 00 00 00 00 00 00 00 00 00 00 2A") << 0;
        QTest::newRow("length byte not 15") << hex("00 10 82 6E 00 00 00 00 00 00 00 00 00 00 2A 00") << 0;
    }

    void updateProgress()
    {
        QFETCH(QByteArray, message);
        QFETCH(int, progress);
        answerEverything();
        const auto orvo = newController();
        QVERIFY(takeControl(*orvo, true));
        panel->forgetReceived();
        LogCapture log;
        // The message is pushed unasked on the session port, as the panel would send progress
        // itself.
        QVERIFY(panel->push(SessionPort, message));

        QCOMPARE(orvo->kpl_FWUpdateStatus(), progress);

        QVERIFY(log.contains(QStringLiteral("Update Progress: %1%").arg(progress)));
        QVERIFY(panel->waitForReceived(1));
        const QList<StandInPanel::Received> received = panel->received();
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first().port, SessionPort);
        // In every row, including those that give 0, the controller answers with this 5-byte
        // message on the session port.
        QCOMPARE(received.first().bytes, hex("00 05 82 06 00"));
    }

    void updateProgressWithoutConnectionIsZero()
    {
        const auto orvo = newController();
        // With no connection open, reading progress gives 0 and sends nothing.
        QCOMPARE(orvo->kpl_FWUpdateStatus(), 0);
        QVERIFY(!orvo->isPanelConnected());
        QVERIFY(panel->received().isEmpty());
    }

    void requestsWaitForTheControlAnswer_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::newRow("register resources") << Operation::RegisterResources;
        QTest::newRow("release resources") << Operation::ReleaseResources;
        QTest::newRow("init panel") << Operation::InitPanel;
        QTest::newRow("calibrate panel") << Operation::CalibratePanel;
        QTest::newRow("enable multiview") << Operation::EnableMultiview;
        QTest::newRow("check firmware update") << Operation::CheckFirmwareUpdate;
        QTest::newRow("start firmware update") << Operation::StartFirmwareUpdate;
        QTest::newRow("set T-Bar") << Operation::SetTBar;
    }

    // Each session request made before any control answer is refused. It sends nothing, leaves the
    // panel log empty and opens no connection.
    void requestsWaitForTheControlAnswer()
    {
        QFETCH(Operation, operation);
        answerEverything();
        const auto orvo = newController();
        LogCapture log;

        run(*orvo, operation);

        QVERIFY(log.contains(Refusal));
        QVERIFY(orvo->panelLogText().isEmpty());
        QVERIFY(!orvo->isPanelConnected());
        QCOMPARE(int(orvo->learnedPanelPort()), 0);
        QVERIFY(panel->received().isEmpty());
    }

    void sessionIsOpenedOnceEvenWhenRefused()
    {
        answerEverything();
        // The learned port 6999 has no listener there, so both requests below go unanswered.
        panel->answer(0x65, hex("00 08 82 65 46 FF B4 00"));  // port 6999: nobody listens there
        const auto orvo = newController();
        orvo->askForControl();
        QCOMPARE(int(orvo->learnedPanelPort()), 6999);

        orvo->initPanel();
        orvo->setTBar(1);

        // This test expects the connection to report itself connected, and both requests to be
        // logged in order, even though nothing answered.
        QVERIFY(orvo->isPanelConnected());
        QVERIFY(orvo->panelLogText().endsWith(QLatin1String("Init KPL\nSettingTBar\n")));
    }

    void refusedControlAnswerKeepsRequestsBack()
    {
        answerEverything();
        // A control answer carrying 0x66 teaches no port, so later session requests are refused.
        panel->answer(0x65, hex("00 08 82 66 46 01 B4 00"));
        const auto orvo = newController();
        orvo->askForControl();
        LogCapture log;

        orvo->initPanel();

        QVERIFY(log.contains(Refusal));
        QVERIFY(!orvo->isPanelConnected());
        QCOMPARE(orvo->panelLogText(), QStringLiteral("Ask For Control \n"));
    }
};

// No widgets are needed here, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestOrvoPanel)
#include "tst_orvo_panel.moc"
