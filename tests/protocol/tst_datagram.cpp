// The wire format: classification, decoding and building, byte for byte.
#include "datagram.h"

#include <QtTest>

using namespace Datagram;

// Registered so that the data tables can hold ReplyKind and Command values in their columns and
// QFETCH can read them back.
Q_DECLARE_METATYPE(Datagram::ReplyKind)
Q_DECLARE_METATYPE(Datagram::Command)

namespace {

// Spaces are removed before decoding, so the tables can be written in readable groups: "00 2F 80
// 00" becomes the four bytes 0x00, 0x2F, 0x80, 0x00.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Builds a discovery reply field by field: four header bytes, the mode byte, a 16-byte name field,
// then the MAC and address bytes as given. With a 6-byte MAC and five 4-byte addresses this is 4 +
// 1 + 16 + 6 + 20 = 47 bytes, the 0x2F in the header.
QByteArray discoveryReply(quint8 mode, const QByteArray &nameField, const char *macHex, const char *addressesHex)
{
    QByteArray bytes = hex("00 2F 80 00");
    bytes.append(char(mode));
    // A longer name is cut to 16 bytes and a shorter one is padded with zeros, so the field is
    // always 16 bytes and the padding count never goes negative.
    QByteArray name = nameField.left(16);
    name.append(QByteArray(16 - name.size(), '\0'));
    bytes.append(name);
    bytes.append(hex(macHex));
    bytes.append(hex(addressesHex));
    return bytes;
}

// Five 4-byte addresses, which the decoding tests below read in order as IP, netmask, gateway,
// primary DNS and secondary DNS.
const char *fiveAddresses = "0A000701 FFFFFF00 0A0007FE 08080808 01010101";

} // namespace

class TestDatagram : public QObject
{
    Q_OBJECT

private slots:
    void discoveryRequestIsElevenBytes()
    {
        // Four header bytes plus the seven-byte keyword make eleven, the 0x0B in the length bytes.
        QCOMPARE(discoveryRequest(), hex("00 0B 80 00") + QByteArray("ETH_REQ"));
    }

    // As these rows pin down, classification depends on the size, the length bytes and the code in
    // byte 3. Byte 2 is not examined, and fewer than four bytes is Ignored.
    void classify_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<ReplyKind>("kind");
        QTest::newRow("discovery reply") << discoveryReply(0, "cam", "123456789ABC", fiveAddresses)
                                         << ReplyKind::Discovery;
        QTest::newRow("5 bytes, length 5, code 0 is discovery") << hex("00 05 80 00 06") << ReplyKind::Discovery;
        // The length 0x63 disagrees with the five bytes, yet code 0x02 still classifies as an
        // acknowledgement; the ten-byte row below, whose length is also wrong, is Ignored.
        QTest::newRow("5 bytes, any length, is acknowledgement") << hex("00 63 80 02 15")
                                                                << ReplyKind::Acknowledgement;
        // Code 0x40 means an acknowledgement at five bytes, but a model reply at seven or eight
        // bytes.
        QTest::newRow("5 bytes with code 0x40") << hex("00 05 80 40 06") << ReplyKind::Acknowledgement;
        QTest::newRow("model reply") << hex("00 08 80 40 12 AB 00 0F") << ReplyKind::Model;
        QTest::newRow("7-byte model reply") << hex("00 07 80 40 12 AB 00") << ReplyKind::Model;
        QTest::newRow("model-name reply") << hex("00 08 80 41 41 42 43 00") << ReplyKind::ModelName;
        // 0x30 is 48, against an actual size of 10.
        QTest::newRow("length differs from size") << hex("00 30 80 00 00 00 00 00 00 00") << ReplyKind::Ignored;
        QTest::newRow("unknown code") << hex("00 06 80 05 00 00") << ReplyKind::Ignored;
        QTest::newRow("class not examined") << hex("00 08 12 40 12 AB 00 0F") << ReplyKind::Model;
        QTest::newRow("empty") << QByteArray() << ReplyKind::Ignored;
        QTest::newRow("one byte") << hex("00") << ReplyKind::Ignored;
        QTest::newRow("three bytes") << hex("00 03 80") << ReplyKind::Ignored;
        // The tool's own broadcast request has code 0 and a matching length, so if it is received
        // back it is classified as a discovery reply; decodeDiscoveryReply then decides whether it
        // yields a device.
        QTest::newRow("own discovery request") << discoveryRequest() << ReplyKind::Discovery;
    }

    void classify()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(ReplyKind, kind);
        QCOMPARE(Datagram::classify(datagram), kind);
    }

    // Mode byte 0 reads as static, and 1 or 2 as DHCP. The name is read up to its first zero byte,
    // or all 16 bytes if there is none, and then trimmed. The MAC becomes six upper-case hex pairs
    // joined by colons, and the IP becomes dotted decimal.
    void decodeDiscoveryReply_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("dhcp");
        QTest::addColumn<QString>("hostName");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QString>("ip");

        QTest::newRow("MAC and address texts")
            << discoveryReply(0, "Studio-1", "12345ABC0DEF", fiveAddresses) << false << "Studio-1"
            << "12:34:5A:BC:0D:EF"
            << "10.0.7.1";
        QTest::newRow("16-byte host name without zero") << discoveryReply(1, "ABCDEFGHIJKLMNOP", "000000000001", fiveAddresses)
                                                        << true << "ABCDEFGHIJKLMNOP"
                                                        << "00:00:00:00:00:01"
                                                        << "10.0.7.1";
        // A zero first byte ends the name at once, so the bytes after it are not read.
        QTest::newRow("zero-first host name") << discoveryReply(0, QByteArray("\0name", 5), "000000000001", fiveAddresses)
                                              << false << "" << "00:00:00:00:00:01" << "10.0.7.1";
        QTest::newRow("blank host name is trimmed to empty")
            << discoveryReply(0, "        ", "000000000001", fiveAddresses) << false << ""
            << "00:00:00:00:00:01" << "10.0.7.1";
        QTest::newRow("name trimmed at both ends") << discoveryReply(0, "  cam 1 ", "000000000001", fiveAddresses)
                                                   << false << "cam 1" << "00:00:00:00:00:01" << "10.0.7.1";
        QTest::newRow("mode byte 2 is DHCP") << discoveryReply(2, "x", "000000000001", "C0A80114 00000000 00000000 00000000 00000000")
                                             << true << "x" << "00:00:00:00:00:01" << "192.168.1.20";
    }

    void decodeDiscoveryReply()
    {
        QFETCH(QByteArray, datagram);
        const std::optional<DiscoveryReply> reply = Datagram::decodeDiscoveryReply(datagram);
        QVERIFY(reply);
        QTEST(reply->device.isDhcp, "dhcp");
        QTEST(reply->device.hostName, "hostName");
        QTEST(reply->device.mac, "mac");
        QTEST(reply->device.ip, "ip");
    }

    // The other four addresses of fiveAddresses, checked in the order netmask, gateway, primary
    // DNS, secondary DNS.
    void discoveryReplyFieldsInOrder()
    {
        const auto reply = Datagram::decodeDiscoveryReply(discoveryReply(0, "a", "000000000001", fiveAddresses));
        QVERIFY(reply);
        QCOMPARE(reply->device.netmask, QStringLiteral("255.255.255.0"));
        QCOMPARE(reply->device.gateway, QStringLiteral("10.0.7.254"));
        QCOMPARE(reply->device.primaryDns, QStringLiteral("8.8.8.8"));
        QCOMPARE(reply->device.secondaryDns, QStringLiteral("1.1.1.1"));
    }

    // Every prefix from empty up to one byte below DiscoveryReplySize decodes to nothing, while
    // trailing bytes after a full reply are accepted.
    void shortDiscoveryReplyDecodesToNothing()
    {
        const QByteArray full = discoveryReply(0, "a", "000000000001", fiveAddresses);
        for (int size = 0; size < DiscoveryReplySize; ++size)
            QVERIFY(!Datagram::decodeDiscoveryReply(full.left(size)));
        QVERIFY(Datagram::decodeDiscoveryReply(full + QByteArray("tail")));
    }

    // Vid comes from bytes 4 and 5 and pid from bytes 6 and 7, each as four lower-case hex digits.
    // A byte the datagram lacks counts as zero, so the five-byte row gives ff00 and 0000.
    void decodeModelReply_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<QString>("vid");
        QTest::addColumn<QString>("pid");
        QTest::newRow("12ab/000f") << hex("00 08 80 40 12 AB 00 0F") << "12ab" << "000f";
        QTest::newRow("7 bytes: missing byte counts as 0") << hex("00 07 80 40 09 27 57") << "0927" << "5700";
        QTest::newRow("5 bytes") << hex("00 05 80 40 FF") << "ff00" << "0000";
    }

    void decodeModelReply()
    {
        QFETCH(QByteArray, datagram);
        const ModelIds ids = Datagram::decodeModelReply(datagram);
        QTEST(ids.vid, "vid");
        QTEST(ids.pid, "pid");
    }

    // The name runs from byte 4 to the first zero or the end, and is decoded as UTF-8.
    void decodeModelName_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<QString>("name");
        QTest::newRow("to first zero") << (hex("00 0C 80 41") + QByteArray("CAM\0junk", 8)) << "CAM";
        QTest::newRow("to the end") << (hex("00 09 80 41") + QByteArray("KPL-5")) << "KPL-5";
        // Each of these three characters takes three bytes in UTF-8, so cutting the nine bytes to
        // six keeps exactly two of them; the header length 0x0A is 4 + 6.
        QTest::newRow("UTF-8") << (hex("00 0A 80 41") + QString::fromUtf8("摄像机").toUtf8().left(6))
                               << QString::fromUtf8("摄像");
        QTest::newRow("empty") << hex("00 04 80 41") << "";
    }

    void decodeModelName()
    {
        QFETCH(QByteArray, datagram);
        QTEST(Datagram::decodeModelName(datagram), "name");
    }

    // Five bytes with the command code in byte 3 and a status in byte 4 decode; status 0x15 counts
    // as refused and 0x06 does not. The six-byte datagram decodes to nothing.
    void acknowledgement()
    {
        const auto refused = decodeAcknowledgement(hex("00 05 80 02 15"));
        QVERIFY(refused);
        QCOMPARE(refused->code, quint8(2));
        QVERIFY(refused->refused());
        QVERIFY(!decodeAcknowledgement(hex("00 05 80 02 06"))->refused());
        QVERIFY(!decodeAcknowledgement(hex("00 06 80 02 06 00")));
    }

    // Codes 0 to 14 index the name table, where 5, 6 and 7 have empty names and every other name
    // keeps a trailing space. Codes outside the table, including negative values and 0x40, give an
    // empty string.
    void commandNames()
    {
        const QStringList expected = {"ORVO Scan ",      "FW Version Request ", "Set DHCP Mode ", "Set IP ",
                                      "Reset ",          "",                    "",               "",
                                      "Bootloader ",     "Set DHCP Name ",      "Set MAC ",       "Set NetMask ",
                                      "Set Gateway ",    "Set Primary DNS ",    "Set Second DNS "};
        for (int code = 0; code < expected.size(); ++code)
            QCOMPARE(commandName(code), expected.at(code));
        QCOMPARE(commandName(15), QString());
        QCOMPARE(commandName(0x40), QString());
        QCOMPARE(commandName(-1), QString());
    }

    // Exactly six colon-separated groups are required, and empty groups count. Each group is read
    // as hexadecimal; a failed read gives 0, and a value above 255 keeps its low byte, so 1FF
    // becomes FF.
    void macBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");  // empty: refused
        QTest::newRow("upper case") << "00:1A:2B:3C:4D:5E" << hex("001A2B3C4D5E");
        QTest::newRow("lower case") << "0a:1b:2c:3d:4e:5f" << hex("0A1B2C3D4E5F");
        QTest::newRow("five groups") << "0a:1b:2c:3d:4e" << QByteArray();
        QTest::newRow("seven groups") << "0a:1b:2c:3d:4e:5f:60" << QByteArray();
        QTest::newRow("empty") << "" << QByteArray();
        QTest::newRow("not hexadecimal gives 0") << "zz:01:02:03:04:05" << hex("000102030405");
        QTest::newRow("above 255 gives low byte") << "1FF:01:02:03:04:05" << hex("FF0102030405");
        QTest::newRow("empty groups count") << ":::::" << hex("000000000000");
    }

    void macBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const std::optional<QByteArray> result = Datagram::macBytes(text);
        QCOMPARE(result.has_value(), !bytes.isEmpty());
        if (result)
            QCOMPARE(*result, bytes);
    }

    // At least four dot-separated parts are required, and parts after the fourth are ignored. Each
    // part is read as decimal, leading zeros included; a failed read or an empty part gives 0, and
    // values above 255 keep the low byte, so 300 = 256 + 44 gives 0x2C.
    void ipv4Bytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");  // empty: refused
        QTest::newRow("plain") << "192.168.1.20" << hex("C0A80114");
        QTest::newRow("fifth part ignored") << "10.0.0.1.7" << hex("0A000001");
        QTest::newRow("three parts refused") << "10.0.1" << QByteArray();
        QTest::newRow("empty refused") << "" << QByteArray();
        QTest::newRow("leading zeros") << "010.001.002.003" << hex("0A010203");
        QTest::newRow("above 255 gives low byte") << "300.1.2.3" << hex("2C010203");
        QTest::newRow("not a number gives 0") << "a.b.c.d" << hex("00000000");
        QTest::newRow("incomplete octets") << "10.1.." << hex("0A010000");
    }

    void ipv4Bytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const std::optional<QByteArray> result = Datagram::ipv4Bytes(text);
        QCOMPARE(result.has_value(), !bytes.isEmpty());
        if (result)
            QCOMPARE(*result, bytes);
    }

    // Each command table entry is built the way its class calls for, with argumentBytes filler
    // bytes. The result must have the table's length, carry that length in its length bytes, and
    // hold the class in byte 2 and the code in byte 3.
    void commandsHaveTheirTableLength()
    {
        for (const CommandInfo &info : commandTable()) {
            const QByteArray arguments(info.argumentBytes, '\x01');
            const QByteArray datagram = info.command == Command::EthReq ? discoveryRequest()
                : info.commandClass == BroadcastClass
                ? buildBroadcastCommand(info.command, QStringLiteral("00:1A:2B:3C:4D:5E"), arguments)
                : buildUnicastCommand(info.command, arguments);
            QCOMPARE(datagram.size(), int(info.length));
            QCOMPARE(int(headerLength(datagram)), int(info.length));
            QCOMPARE(quint8(datagram.at(2)), info.commandClass);
            QCOMPARE(quint8(datagram.at(3)), info.code);
        }
    }

    // Four header bytes, six MAC bytes, the nine-byte SET_IPADR keyword and two 4-byte addresses
    // make 27 bytes, the 0x1B in the header. Byte 2 is 0x80 for this broadcast command and byte 3
    // is the code 0x03.
    void setIpAdrExample()
    {
        const QByteArray datagram = buildBroadcastCommand(Command::SetIpAdr, QStringLiteral("00:1A:2B:3C:4D:5E"),
                                                          hex("C0A80114 C0A80101"));
        QCOMPARE(datagram, hex("00 1B 80 03 00 1A 2B 3C 4D 5E") + QByteArray("SET_IPADR") + hex("C0 A8 01 14 C0 A8 01 01"));
    }

    // A MAC that macBytes refuses, either empty or with five groups, yields an empty datagram
    // rather than one without a target.
    void broadcastCommandNeedsSixGroups()
    {
        QVERIFY(buildBroadcastCommand(Command::Reset, QString()).isEmpty());
        QVERIFY(buildBroadcastCommand(Command::Reset, QStringLiteral("00:1A:2B:3C:4D")).isEmpty());
    }

    // When vid contains 0927 and pid contains 5713, the name gets the prefix KPL500_ unless it
    // already holds kpl500 or kpl-500 in the letter cases these rows use. The result is cut to 15
    // bytes and zero-padded to 16, so KPL500_ plus ABCDEFGHIJ, 17 characters, keeps
    // KPL500_ABCDEFGH.
    void hostNameRule_data()
    {
        QTest::addColumn<QString>("vid");
        QTest::addColumn<QString>("pid");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("field");
        const QString panelVid = QStringLiteral("0927"), panelPid = QStringLiteral("5713");
        QTest::newRow("panel: Studio") << panelVid << panelPid << "Studio" << QByteArray("KPL500_Studio\0\0\0", 16);
        QTest::newRow("panel: kpl-500-A") << panelVid << panelPid << "kpl-500-A" << QByteArray("kpl-500-A\0\0\0\0\0\0\0", 16);
        QTest::newRow("panel: Kpl500 left") << panelVid << panelPid << "Kpl500 left"
                                            << QByteArray("Kpl500 left\0\0\0\0\0", 16);
        QTest::newRow("panel: MYKPL500") << panelVid << panelPid << "MYKPL500" << QByteArray("MYKPL500\0\0\0\0\0\0\0\0", 16);
        QTest::newRow("panel: ABCDEFGHIJ cut to 15") << panelVid << panelPid << "ABCDEFGHIJ"
                                                     << QByteArray("KPL500_ABCDEFGH\0", 16);
        QTest::newRow("panel: empty name") << panelVid << panelPid << "" << QByteArray("KPL500_\0\0\0\0\0\0\0\0\0", 16);
        QTest::newRow("camera: 20 characters") << "12ab" << "000f" << "ABCDEFGHIJKLMNOPQRST"
                                               << QByteArray("ABCDEFGHIJKLMNO\0", 16);
        QTest::newRow("pid lacks 5713") << panelVid << "5714" << "Studio" << QByteArray("Studio\0\0\0\0\0\0\0\0\0\0", 16);
        QTest::newRow("empty vid") << "" << panelPid << "Studio" << QByteArray("Studio\0\0\0\0\0\0\0\0\0\0", 16);
        // Containment, not equality, decides here: x0927 and 57130 both hold the panel ids.
        QTest::newRow("vid contains the panel id") << "x0927" << "57130" << "A" << QByteArray("KPL500_A\0\0\0\0\0\0\0\0", 16);
        QTest::newRow("vid match is case-sensitive digits only") << "0928" << panelPid << "A"
                                                                 << QByteArray("A\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16);
    }

    void hostNameRule()
    {
        QFETCH(QString, vid);
        QFETCH(QString, pid);
        QFETCH(QString, name);
        QFETCH(QByteArray, field);
        const QByteArray built = hostNameField(panelHostName(name, vid, pid));
        QCOMPARE(built.size(), HostNameFieldSize);
        QCOMPARE(built, field);
        // Four header bytes, the twelve-byte SET_DHCPNAME keyword and the 16-byte field make 32,
        // the 0x20 in the header; byte 2 is 0x81 for this unicast command.
        const QByteArray datagram = buildUnicastCommand(Command::SetDhcpName, built);
        QCOMPARE(datagram.size(), 32);
        QCOMPARE(datagram.left(16), hex("00 20 81 09") + QByteArray("SET_DHCPNAME"));
    }

    // ASCII letters, digits, space and punctuation pass, and so does an empty name; non-ASCII
    // letters and a tab fail.
    void asciiHostNames()
    {
        QVERIFY(isAsciiHostName(QStringLiteral("Cam_01 !\"#$%&'()*+,-./:;<=>?@")));
        QVERIFY(isAsciiHostName(QString()));
        QVERIFY(!isAsciiHostName(QString::fromUtf8("摄像机")));
        QVERIFY(!isAsciiHostName(QString::fromUtf8("Café")));
        QVERIFY(!isAsciiHostName(QStringLiteral("tab\there")));
    }

    // The field is read up to its first zero, or whole if there is none; unlike
    // decodeDiscoveryReply, this keeps surrounding blanks.
    void hostNameFromField_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("name");
        QTest::newRow("name then zero bytes") << QByteArray("KPL500_Studio\0\0\0", 16) << "KPL500_Studio";
        QTest::newRow("fifteen bytes and one zero") << QByteArray("ABCDEFGHIJKLMNO\0", 16) << "ABCDEFGHIJKLMNO";
        QTest::newRow("sixteen bytes without zero") << QByteArray("ABCDEFGHIJKLMNOP") << "ABCDEFGHIJKLMNOP";
        QTest::newRow("zero first, rest ignored") << QByteArray("\0name\0\0\0\0\0\0\0\0\0\0", 16) << "";
        QTest::newRow("blanks kept") << QByteArray(" cam \0\0\0\0\0\0\0\0\0\0\0", 16) << " cam ";
    }

    void hostNameFromField()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, name);
        QCOMPARE(Datagram::hostNameFromField(field), name);
    }

    // The device-side encoders must produce what the tool's decoders read back. A discovery reply
    // must be DiscoveryReplySize bytes long and classify as Discovery, and model, model-name and
    // acknowledgement replies must decode or classify as their own kind.
    void deviceSideRoundTrip()
    {
        DeviceInfo device;
        device.isDhcp = true;
        device.hostName = QStringLiteral("Rack-3");
        device.mac = QStringLiteral("02:4E:56:06:00:2A");
        device.ip = QStringLiteral("10.77.0.2");
        device.netmask = QStringLiteral("255.255.255.0");
        device.gateway = QStringLiteral("10.77.0.254");
        device.primaryDns = QStringLiteral("10.77.0.53");
        device.secondaryDns = QStringLiteral("10.77.0.54");
        const QByteArray bytes = encodeDiscoveryReply(device);
        QCOMPARE(bytes.size(), DiscoveryReplySize);
        QCOMPARE(Datagram::classify(bytes), ReplyKind::Discovery);
        const auto decoded = Datagram::decodeDiscoveryReply(bytes);
        QVERIFY(decoded);
        QCOMPARE(decoded->device.hostName, device.hostName);
        QCOMPARE(decoded->device.mac, device.mac);
        QCOMPARE(decoded->device.secondaryDns, device.secondaryDns);
        QVERIFY(decoded->device.isDhcp);

        // The pid 0x5713 comes back as the text 5713.
        QCOMPARE(Datagram::decodeModelReply(encodeModelReply(0x0927, 0x5713)).pid, QStringLiteral("5713"));
        QCOMPARE(Datagram::decodeModelName(encodeModelNameReply(QStringLiteral("KPL-500"))), QStringLiteral("KPL-500"));
        QCOMPARE(Datagram::classify(encodeAcknowledgement(3, 0x15)), ReplyKind::Acknowledgement);
    }

    // Every table entry is built with 0x07 filler arguments and must parse back to the same
    // command and arguments. Only broadcast commands other than EthReq carry the target MAC, and
    // the same datagram cut by one byte must be refused.
    void parseCommand()
    {
        for (const CommandInfo &info : commandTable()) {
            const QByteArray arguments(info.argumentBytes, '\x07');
            const QByteArray datagram = info.command == Command::EthReq ? discoveryRequest()
                : info.commandClass == BroadcastClass
                ? buildBroadcastCommand(info.command, QStringLiteral("00:1A:2B:3C:4D:5E"), arguments)
                : buildUnicastCommand(info.command, arguments);
            const std::optional<ParsedCommand> parsed = Datagram::parseCommand(datagram);
            QVERIFY2(parsed, info.keyword);
            QCOMPARE(parsed->command, info.command);
            QCOMPARE(parsed->arguments, arguments);
            const bool carriesMac = info.commandClass == BroadcastClass && info.command != Command::EthReq;
            QCOMPARE(parsed->targetMac, carriesMac ? hex("001A2B3C4D5E") : QByteArray());
            QVERIFY(!Datagram::parseCommand(datagram.left(datagram.size() - 1)));
        }
        QByteArray wrongKeyword = buildUnicastCommand(Command::SetNetmask, hex("FFFFFF00"));
        // Byte 5 lies inside the keyword, which follows the four header bytes in a unicast
        // command, so after this change the keyword no longer matches.
        wrongKeyword[5] = 'x';
        QVERIFY(!Datagram::parseCommand(wrongKeyword));
        QVERIFY(!Datagram::parseCommand(QByteArray()));
    }
};

// QTEST_APPLESS_MAIN creates no application object; these tests call only byte-level functions.
QTEST_APPLESS_MAIN(TestDatagram)
#include "tst_datagram.moc"
