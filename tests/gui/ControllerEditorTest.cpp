/*
 * Checks the controller editor page in the main window, in both directions between widgets and
 * stored bytes. Most tests open a new controller on one fixed socket, work the page with keys and
 * clicks, press Apply and compare the start of the slot. The last test goes the other way: it puts
 * a record into the slot first and then reads the widgets. Apply is the gate between page and
 * document, so a refused Apply has to leave the slot and the modified count as they were.
 */
#include "GuiFixture.h"
#include "editors/EditorButtonRow.h"
#include "editors/controller/ControllerEditorModel.h"
#include "editors/controller/ControllerEditorPage.h"
#include "widgets/ChannelButtonRow.h"
#include "widgets/ChannelLamp.h"
#include "widgets/DirectionGroup.h"
#include "widgets/MessageKindGroup.h"
#include "widgets/SliderRow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

using namespace trimbelo;
using namespace trimbelo::gui;
using namespace trimbelo::testing;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Controller sockets are proportional: socket 8 is proportional socket 1.
constexpr int kSocket = 8;

ControllerEditorPage* page(GuiFixture& f) {
    return f.find<ControllerEditorPage>("controllerEditor");
}

// A new controller on socket 8, shown in the window.
void openNewController(GuiFixture& f) {
    // The order matters: the window must be running before it takes the command, and the kind is
    // chosen for the socket selected at that moment.
    f.start();
    f.command(command::kFirstSocket + kSocket);
    f.chooseKind("Controller Configuration");
    QVERIFY(page(f)->isVisible());
}

// Takes the channel as the user counts it, from 1, while button() counts from 0. A click toggles,
// and channel 1 is already on in a new controller, so clicking 1 first switches it off.
void clickChannel(ControllerEditorPage& p, int buttonNumber) {
    QTest::mouseClick(p.channelButtons()->button(buttonNumber - 1), Qt::LeftButton);
}

void clickKind(ControllerEditorPage& p, ControllerMessageKind kind) {
    QTest::mouseClick(p.messageKind()->option(kind), Qt::LeftButton);
}

// The controller list from the keyboard: Down until the entry is chosen.
void chooseController(ControllerEditorPage& p, int number) {
    // Counts from the entry now chosen, so it reaches the given number only when the list stands
    // at entry 0. Seven steps then give number 7, which the list and the description call
    // "Controller 8".
    for (int i = 0; i < number; ++i) {
        QTest::keyClick(p.controllerList(), Qt::Key_Down);
    }
}

// Apply can be pressed on a new controller without any edit; the first example depends on that.
void apply(ControllerEditorPage& p) {
    QTest::mouseClick(p.buttons()->apply(), Qt::LeftButton);
}

Bytes slotStart(const SocketSlot& slot, std::size_t n) {
    return Bytes(slot.begin(), slot.begin() + static_cast<std::ptrdiff_t>(n));
}

// One row of the table: the edit is run on a new controller before Apply, then the slot and the
// description are compared. Only as many bytes as the record holds are checked, so a record must
// not be longer than a slot.
struct Example {
    const char* name;
    std::function<void(ControllerEditorPage&)> edit;
    Bytes record;
    const char* description;
};

std::vector<Example> examples() {
    using Kind = ControllerMessageKind;
    return {
        {"new controller unchanged",
         [](ControllerEditorPage&) {},
         {0x50, 0x0E, 0x80, 0x00, 0x00, 0xFE, 0x80, 0x00, 0x00, 0x00, 0x04, 0xB0, 0x00, 0xFF, 0x01,
          0x00},
         "Controller - Controller 1, Range - 0 to 127, Channel(s) - 1"},
        {"controller 7 on channels 1 and 3",
         [](ControllerEditorPage& p) {
             chooseController(p, 7);
             // Channel 1 is on from the start, so this one click makes the active channels 1 and
             // 3.
             clickChannel(p, 3);
         },
         {0x50, 0x12, 0x80, 0x00, 0x00, 0xFE, 0x80, 0x00, 0x00, 0x00,
          0x08, 0xB0, 0x07, 0xFF, 0x01, 0xB2, 0x07, 0xFF, 0x01, 0x00},
         "Controller - Controller 8, Range - 0 to 127, Channel(s) - 1, 3"},
        {"channel 3 switched on before channel 1",
         [](ControllerEditorPage& p) {
             chooseController(p, 7);
             // Switching channel 1 off and on again puts it behind channel 3. The record and the
             // description follow the order of switching on, not the channel numbers, so they give
             // 3, 1.
             clickChannel(p, 1);
             clickChannel(p, 3);
             clickChannel(p, 1);
         },
         {0x50, 0x12, 0x80, 0x00, 0x00, 0xFE, 0x80, 0x00, 0x00, 0x00,
          0x08, 0xB2, 0x07, 0xFF, 0x01, 0xB0, 0x07, 0xFF, 0x01, 0x00},
         "Controller - Controller 8, Range - 0 to 127, Channel(s) - 3, 1"},
        {"aftertouch on channels 2 and 5",
         [](ControllerEditorPage& p) {
             clickChannel(p, 2);
             clickChannel(p, 5);
             // Channel 1 goes off after the others are on, so the page is at no point without an
             // active channel.
             clickChannel(p, 1);
             clickKind(p, Kind::Aftertouch);
         },
         {0x50, 0x10, 0x80, 0x00, 0x00, 0xFE, 0x80, 0x00, 0x00, 0x00, 0x06, 0xD1, 0xFF, 0x01, 0xD4,
          0xFF, 0x01, 0x00},
         "Controller - Controller 1, Range - 0 to 127, Channel(s) - 2, 5"},
        {"pitch bend on channel 16, falling, 20 to 126",
         [](ControllerEditorPage& p) {
             clickChannel(p, 16);
             clickChannel(p, 1);
             clickKind(p, Kind::PitchBend);
             QTest::mouseClick(p.direction()->falling(), Qt::LeftButton);
             // One step left takes Max from 127 to 126, and the two page steps below take Min from
             // 0 to 20, ten at a time. The record holds the size of the range and then its lowest
             // value: 126 - 20 + 1 = 107, then 20.
             QTest::keyClick(p.maxRow()->slider(), Qt::Key_Left);
             for (int i = 0; i < 2; ++i) {
                 QTest::keyClick(p.minRow()->slider(), Qt::Key_PageUp);
             }
         },
         {0x50, 0x0E, 0x80, 0x01, 0x00, 0xFE, 107, 20, 0x00, 0x00, 0x04, 0xEF, 0x00, 0xFF, 0x01,
          0x00},
         "Controller - Controller 1, Range - 20 to 126, Channel(s) - 16"},
    };
}

} // namespace

class ControllerEditorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void examplesAppliedAreStored_data();
    void examplesAppliedAreStored();
    void highestValueWins_data();
    void highestValueWins();
    void noActiveChannelIsRefused();
    void channelButtonsToggleWithTheirLamps();
    void controllerListOnlyForController();
    void storedAftertouchShowsItsChannelsAndKind();
};

void ControllerEditorTest::initTestCase() {
    // No list files: the built-in numeric controller list names the controllers.
    static QTemporaryDir noLists;
    QVERIFY(noLists.isValid());
    qputenv("TRIMBELO_DATA_PATH", noLists.path().toUtf8());
}

void ControllerEditorTest::examplesAppliedAreStored_data() {
    QTest::addColumn<int>("row");
    const std::vector<Example> all = examples();
    // Only the index goes through Qt's data table. The test builds the list again and picks its
    // row by that index, so examples() must return the same order on every call.
    for (std::size_t i = 0; i < all.size(); ++i) {
        QTest::newRow(all[i].name) << static_cast<int>(i);
    }
}

void ControllerEditorTest::examplesAppliedAreStored() {
    QFETCH(int, row);
    const Example e = examples()[static_cast<std::size_t>(row)];
    GuiFixture f;
    openNewController(f);
    ControllerEditorPage& p = *page(f);
    e.edit(p);
    apply(p);
    const auto& doc = f.window->document();
    QVERIFY(f.prompter.messages.empty());
    QCOMPARE(slotStart(doc.slots[kSocket], e.record.size()), e.record);
    QCOMPARE(doc.socketDescriptions[kSocket].str(), std::string(e.description));
    QCOMPARE(doc.modified, 1u);
    QVERIFY(!p.buttons()->apply()->isEnabled());
    QVERIFY(!p.buttons()->cancel()->isEnabled());
}

// Max has to stay at least one above Min, whichever slider moves. Home sends Max towards 0, but
// Min is at 0, so Max ends at 1. End sends Min towards 127, but Max is there and cannot go higher,
// so Min ends at 126. The third row has no conflict and moves Max alone.
void ControllerEditorTest::highestValueWins_data() {
    QTest::addColumn<bool>("moveMax");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::newRow("Max to 0") << true << int(Qt::Key_Home) << 0 << 1;
    QTest::newRow("Min to 127 with Max at 127") << false << int(Qt::Key_End) << 126 << 127;
    QTest::newRow("Max one down") << true << int(Qt::Key_Left) << 0 << 126;
}

void ControllerEditorTest::highestValueWins() {
    QFETCH(bool, moveMax);
    QFETCH(int, key);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    GuiFixture f;
    openNewController(f);
    ControllerEditorPage& p = *page(f);
    QTest::keyClick((moveMax ? p.maxRow() : p.minRow())->slider(), Qt::Key(key));
    QCOMPARE(p.minRow()->slider()->value(), lowest);
    QCOMPARE(p.maxRow()->slider()->value(), highest);
    QCOMPARE(p.minRow()->box()->text(), QString::number(lowest));
    QCOMPARE(p.maxRow()->box()->text(), QString::number(highest));
    apply(p);
    const auto& slot = f.window->document().slots[kSocket];
    // The slot holds how many values the range has, both ends counted, and not the highest value.
    // The rows give 1 - 0 + 1 = 2, 127 - 126 + 1 = 2 and 126 - 0 + 1 = 127.
    QCOMPARE(int(slot[6]), highest - lowest + 1);
    QCOMPARE(int(slot[7]), lowest);
}

void ControllerEditorTest::noActiveChannelIsRefused() {
    GuiFixture f;
    openNewController(f);
    ControllerEditorPage& p = *page(f);
    const SocketSlot before = f.window->document().slots[kSocket];
    // Channel 1 is the only one on in a new controller, so this leaves none.
    clickChannel(p, 1);
    apply(p);
    QCOMPARE(f.prompter.messages.size(), 1u);
    const Message& m = f.prompter.messages.front();
    QCOMPARE(m.text, std::string("At least one channel MUST be active."));
    QCOMPARE(m.caption, std::string("Controller Configuration"));
    QCOMPARE(m.icon, MessageIcon::Error);
    QVERIFY(f.window->document().slots[kSocket] == before);
    QCOMPARE(f.window->document().modified, 0u);
    // Apply stays enabled after the refusal, so that the user can correct the channels and press
    // it again.
    QVERIFY(p.buttons()->apply()->isEnabled());
    // On again, Apply goes through.
    clickChannel(p, 1);
    apply(p);
    QCOMPARE(f.prompter.messages.size(), 1u);
    QCOMPARE(f.window->document().slots[kSocket][0], std::uint8_t{0x50});
}

void ControllerEditorTest::channelButtonsToggleWithTheirLamps() {
    GuiFixture f;
    openNewController(f);
    ControllerEditorPage& p = *page(f);
    ChannelButtonRow& row = *p.channelButtons();
    QCOMPARE(row.mode(), ChannelButtonRow::Mode::Toggle);
    clickChannel(p, 4);
    clickChannel(p, 9);
    // The second click on 4 undoes the first, so channel 1, on from the start, and channel 9
    // remain.
    clickChannel(p, 4);
    // Channels 1 and 9 are on: their buttons down and lamps lit, no other.
    for (int c = 0; c < kChannelButtonCount; ++c) {
        const bool on = c == 0 || c == 8;
        QCOMPARE(row.button(c)->isChecked(), on);
        QCOMPARE(row.lamp(c)->lit(), on);
    }
    // The model counts channels from 0 and the accessible name from 1, so index 8 is "Channel: 9".
    QCOMPARE(p.controller().activeChannels(), (std::vector<int>{0, 8}));
    QCOMPARE(row.button(8)->accessibleName(), QString("Channel: 9"));
}

void ControllerEditorTest::controllerListOnlyForController() {
    GuiFixture f;
    openNewController(f);
    ControllerEditorPage& p = *page(f);
    QCOMPARE(p.controllerList()->count(), kNameCount);
    QCOMPARE(p.controllerList()->currentText(), QString("Controller 1"));
    chooseController(p, 3);
    const struct {
        ControllerMessageKind kind;
        bool listEnabled;
    } cases[] = {{ControllerMessageKind::Aftertouch, false},
                 {ControllerMessageKind::PitchBend, false},
                 {ControllerMessageKind::Controller, true}};
    // Controller comes last in the table, so the checks after the loop show that entry 3 was kept
    // while the two kinds that do not use the list were chosen.
    for (const auto& c : cases) {
        clickKind(p, c.kind);
        QCOMPARE(p.controllerList()->isEnabled(), c.listEnabled);
        QVERIFY(p.messageKind()->option(c.kind)->isChecked());
    }
    QCOMPARE(p.controllerList()->currentIndex(), 3);
    QCOMPARE(p.controller().controllerNumber(), 3);
}

void ControllerEditorTest::storedAftertouchShowsItsChannelsAndKind() {
    GuiFixture f;
    f.start();
    SocketSlot stored{};
    const Bytes record{0x50, 0x10, 0x80, 0x01, 0x00, 0xFE, 0x60, 0x10, 0x00,
                       0x00, 0x06, 0xD1, 0xFF, 0x01, 0xD4, 0xFF, 0x01, 0x00};
    std::copy(record.begin(), record.end(), stored.begin());
    // The slot must be filled before the socket is selected, because the page is loaded from it on
    // that command. The bytes behind the record are zero from the initialisation above.
    f.window->document().slots[kSocket] = stored;
    f.command(command::kFirstSocket + kSocket);
    ControllerEditorPage& p = *page(f);
    QVERIFY(p.isVisible());
    QVERIFY(p.messageKind()->option(ControllerMessageKind::Aftertouch)->isChecked());
    QVERIFY(!p.controllerList()->isEnabled());
    QVERIFY(p.direction()->falling()->isChecked());
    QCOMPARE(p.minRow()->slider()->value(), 0x10);
    // The highest value is worked out from the lowest and the size of the range: 16 + 96 - 1 =
    // 111.
    QCOMPARE(p.maxRow()->slider()->value(), 0x10 + 0x60 - 1);
    for (int c = 0; c < kChannelButtonCount; ++c) {
        QCOMPARE(p.channelButtons()->button(c)->isChecked(), c == 1 || c == 4);
    }
    // Showing a stored record is not an edit, so there is nothing to apply or cancel.
    QVERIFY(!p.buttons()->apply()->isEnabled());
    QVERIFY(!p.buttons()->cancel()->isEnabled());
}

QTEST_MAIN(ControllerEditorTest)
#include "ControllerEditorTest.moc"
