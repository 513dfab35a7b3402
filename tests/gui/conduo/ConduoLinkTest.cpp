/*
 * Checks the link logic on bytes and plain values: recognising a test reply, turning it into text,
 * passing it on and numbering send failures. statusReply() builds the valid message that the tests
 * decode or damage in one place. Settings are first tested on a store in memory; the last test
 * runs the program's entry function on the real settings store, so that one changes values kept
 * outside the process.
 */
#include "ConduoApplication.h"
#include "ConduoCommandLine.h"
#include "ConduoSettings.h"
#include "Link.h"
#include "TestReply.h"

#include "SettingsQt.h"
#include "settings/MemorySettingsStore.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <vector>

using trimbelo::link::ConduoSettings;
using trimbelo::link::Link;
using trimbelo::link::testReply;
using trimbelo::link::testReplyText;

namespace {
using Bytes = std::vector<std::uint8_t>;

Bytes statusReply(std::uint8_t firmware, std::uint8_t size, std::uint8_t card) {
    // A valid reply is ten bytes, a MIDI system exclusive message from 0xF0 to 0xF7. Byte 1 is the
    // maker, byte 3 the device and byte 4 the command; the parameters fill bytes 6, 7 and 8.
    return {0xF0, 0x7D, 0x43, 0x35, 0x60, 0x00, firmware, size, card, 0xF7};
}
} // namespace

// The link's logic without a MIDI system, the reply texts, the command line and the
// stored choices.
class ConduoLinkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyTheExactTestSwitchSetsTestMode_data();
    void onlyTheExactTestSwitchSetsTestMode();
    void testReplyTexts_data();
    void testReplyTexts();
    void otherMessagesAreNoTestReply();
    void replyReachesTheHandlerOnlyWhileLinkedInTestMode();
    void statusRequestWithoutCommsOutput();
    void settingsMissingReadAsZero();
    void choicesAreStoredAtExit();
};

void ConduoLinkTest::onlyTheExactTestSwitchSetsTestMode_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("testMode");
    // The switch counts only as the sole argument and matched to the letter: other case, a
    // trailing space or a second argument leaves test mode off.
    QTest::newRow("/test") << QStringList{"/test"} << true;
    QTest::newRow("/TEST") << QStringList{"/TEST"} << false;
    QTest::newRow("none") << QStringList{} << false;
    QTest::newRow("more after it") << QStringList{"/test", "x"} << false;
    QTest::newRow("before it") << QStringList{"-v", "/test"} << false;
    QTest::newRow("with a space") << QStringList{"/test "} << false;
    QTest::newRow("-test") << QStringList{"-test"} << false;
}

void ConduoLinkTest::onlyTheExactTestSwitchSetsTestMode() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, testMode);
    QCOMPARE(trimbelo::link::isTestMode(arguments), testMode);
}

void ConduoLinkTest::testReplyTexts_data() {
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("text");
    // The high half of the firmware byte is the major version and the low half the minor, written
    // in decimal: 0x21 is 2.1 and 0x3F is 3.15. Size code 3 is 16Kb and 5 is 64Kb; bit 6 is
    // ignored, so 0x45 counts as 5. A size is shown just in the rows where the low half of the
    // card byte is 2, as in 0x02 and 0x62.
    QTest::newRow("16Kb, 2.1") << 0x21 << 0x03 << 0x02
                               << "Card Size : 16Kb\nFirmware version : 2.1";
    QTest::newRow("no card") << 0x21 << 0x03 << 0x00 << "Card Size :  - \nFirmware version : 2.1";
    QTest::newRow("64Kb, bit 6 set, protected")
        << 0x3F << 0x45 << 0x62 << "Card Size : 64Kb\nFirmware version : 3.15";
    QTest::newRow("other size code is 4Kb")
        << 0x10 << 0x02 << 0x02 << "Card Size : 4Kb\nFirmware version : 1.0";
    QTest::newRow("not formatted")
        << 0x21 << 0x03 << 0x09 << "Card Size :  - \nFirmware version : 2.1";
    QTest::newRow("still reading")
        << 0x21 << 0x05 << 0x01 << "Card Size :  - \nFirmware version : 2.1";
}

void ConduoLinkTest::testReplyTexts() {
    QFETCH(int, firmware);
    QFETCH(int, size);
    QFETCH(int, card);
    QFETCH(QString, text);
    const auto status =
        testReply(statusReply(static_cast<std::uint8_t>(firmware), static_cast<std::uint8_t>(size),
                              static_cast<std::uint8_t>(card)));
    QVERIFY(status.has_value());
    QCOMPARE(QString::fromStdString(testReplyText(*status)), text);
}

void ConduoLinkTest::otherMessagesAreNoTestReply() {
    Bytes shortOne = statusReply(0x21, 3, 2);
    // Without byte 8, or with an extra byte there, the message still begins and ends like a reply
    // but has 9 or 11 bytes, so the length must be checked too.
    shortOne.erase(shortOne.begin() + 8);
    Bytes longer = statusReply(0x21, 3, 2);
    longer.insert(longer.begin() + 8, 0x00);
    Bytes otherCommand = statusReply(0x21, 3, 2);
    otherCommand[4] = 0x61;
    Bytes otherDevice = statusReply(0x21, 3, 2);
    otherDevice[3] = 0x36;
    Bytes otherMaker = statusReply(0x21, 3, 2);
    otherMaker[1] = 0x7E;
    for (const Bytes& m : {shortOne, longer, otherCommand, otherDevice, otherMaker,
                           Bytes{0x90, 60, 100}, Bytes{0xF0, 0x7D, 0x43, 0x35, 0x40, 0xF7}}) {
        QVERIFY(!testReply(m).has_value());
    }
}

void ConduoLinkTest::replyReachesTheHandlerOnlyWhileLinkedInTestMode() {
    for (const bool testMode : {false, true}) {
        // Each mode gets a Link of its own, which starts switched off. Calling receive() directly
        // stands in for MIDI input.
        Link link(Link::Options{trimbelo::midi::MidiApi::Jack, "conduo-logic", testMode});
        std::vector<trimbelo::StatusRecord> seen;
        link.setStatusReplyHandler([&](const trimbelo::StatusRecord& s) { seen.push_back(s); });
        const Bytes reply = statusReply(0x21, 0x03, 0x02);
        link.receive(reply); // link off: nothing
        QVERIFY(seen.empty());
        link.setLinkOn(true);
        link.receive(reply);
        link.receive(Bytes{0x90, 60, 100});
        // In test mode one of the two messages counts, the reply and not the note-on. Outside test
        // mode the count stays 0.
        QCOMPARE(seen.size(), testMode ? std::size_t(1) : std::size_t(0));
        if (testMode) {
            QCOMPARE(seen.front().firmwareMajor, std::uint8_t(2));
            QCOMPARE(seen.front().cardState, std::uint8_t(2));
        }
        link.setLinkOn(false);
        link.receive(reply);
        QCOMPARE(seen.size(), testMode ? std::size_t(1) : std::size_t(0));
    }
}

void ConduoLinkTest::statusRequestWithoutCommsOutput() {
    Link link(Link::Options{trimbelo::midi::MidiApi::Jack, "conduo-logic", true});
    // No output has been opened on this Link, so the request comes back as an error result.
    QVERIFY(link.sendStatusRequest() == trimbelo::link::LinkSendResult::OutputNotOpen);
    // The MIDI layer's send failures in the link's own numbering, one below the others'.
    using trimbelo::Result;
    const std::vector<std::pair<Result, std::uint32_t>> codes{
        {Result::Success, 0},
        {Result::SendDeviceNotOpen, 0xC0000081},
        {Result::SendNoData, 0xC0000082},
        {Result::SendZeroLength, 0xC0000083},
        {Result::SendHeaderRefused, 0xC0000084},
        {Result::SendMessageRefused, 0xC0000085}};
    for (const auto& [midi, code] : codes) {
        QCOMPARE(static_cast<std::uint32_t>(trimbelo::link::linkSendResult(midi)), code);
    }
}

void ConduoLinkTest::settingsMissingReadAsZero() {
    trimbelo::MemorySettingsStore store;
    QVERIFY(ConduoSettings::load(store) == ConduoSettings{});
    store.writeNumber("OutComms", 4);
    // Text where a number belongs reads as 0, just as a missing value does, and does not disturb
    // the 4 beside it.
    store.writeString("InDevice", "not a number");
    const ConduoSettings read = ConduoSettings::load(store);
    QCOMPARE(read.outComms, 4u);
    QCOMPARE(read.inDevice, 0u);
    ConduoSettings{3, 2, 1, {}}.save(store);
    QVERIFY(ConduoSettings::load(store) == (ConduoSettings{3, 2, 1, {}}));
}

void ConduoLinkTest::choicesAreStoredAtExit() {
    // The real program entry on an empty store: the missing values come back as 0 once
    // its window has closed. Messages go to stderr (CONDUO_MESSAGES), so nothing blocks.
    trimbelo::QtSettingsStore store(QStringLiteral("Dravelle"), QStringLiteral("Conduo"));
    for (const char* name : {"InDevice", "OutDevice", "OutComms"}) {
        QSettings(QStringLiteral("Dravelle"), QStringLiteral("Conduo")).remove(name);
    }
    store.writeNumber("OutDevice", 6);
    // ALSA, so that the program never joins the JACK server that other tests share.
    store.writeString("MidiApi", "alsa");
    // Queued before runConduo() because that call returns only once the window has closed; without
    // the timer the test would wait there.
    QTimer::singleShot(300, qApp, [] { QApplication::closeAllWindows(); });
    QCOMPARE(trimbelo::link::runConduo(*qApp), 0);
    // A second store object reads the values back after the program has ended. The 6 set
    // beforehand survives, and the two removed entries have been written as 0.
    const trimbelo::QtSettingsStore after(QStringLiteral("Dravelle"), QStringLiteral("Conduo"));
    QCOMPARE(after.readNumber("InDevice"), std::optional<std::uint32_t>(0));
    QCOMPARE(after.readNumber("OutDevice"), std::optional<std::uint32_t>(6));
    QCOMPARE(after.readNumber("OutComms"), std::optional<std::uint32_t>(0));
}

QTEST_MAIN(ConduoLinkTest)
#include "ConduoLinkTest.moc"
