#include "GuiFixture.h"
#include "editors/EditorPage.h"
#include "functions/SocketFunctionRecord.h"
#include "mainwindow/EditorPanel.h"

#include <QPushButton>
#include <QTest>

using namespace trimbelo;
using namespace trimbelo::gui;
using namespace trimbelo::testing;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A stored record of each kind that has a page: selected, it loads into its page, and
// Apply with nothing changed must store the very same slot.
struct Row {
    const char* name;
    EditorKind kind;
    int socket;
    Bytes record;
};

// Socket 12: Rising at level 80 with a 1.5 s time-out, notes on channels 1 and 3.
const Bytes kChord{0x14, 0x13, 0x0F, 80, 127,  70, 127, 6,    0x90, 60, 100,
                   0x92, 64,   90,   6,  0x80, 60, 100, 0x82, 64,   90};

// Socket 9: controller 7, 10 to 100, falling, on channels 3 and 1 in that order, with
// level bytes the editor only carries.
const Bytes kController{0x51, 0x12, 0x80, 0x01, 5,    250,  91, 10,   0,    0,
                        8,    0xB2, 7,    0xFF, 0x01, 0xB0, 7,  0xFF, 0x01, 0};
// Socket 2: channel 10, note 36, filtering on, with bits 4-6 of byte 4 and bytes 2 and 3
// that the editor leaves alone.
const Bytes kDigitalOutput{0xA2, 0x04, 0x11, 0x22, 0xB9, 0x24};

// Socket 12: three chords at points 30, 64 and 100 (the first and last set by hand), the
// second on channel 2, with a 1.5 s time-out.
const Bytes kMultipleChords{0x14, 0x2B, 0x0F, 23,   37,  18, 42,   3,  0x90, 60, 100, 3,
                            0x80, 60,   100,  57,   71,  52, 76,   6,  0x91, 62, 80,  0x91,
                            65,   80,   6,    0x81, 62,  80, 0x81, 65, 80,   93, 107, 88,
                            112,  3,    0x90, 72,   127, 3,  0x80, 72, 127};

// Socket 12: a one-note chord on channel 10, which the drum editor takes as it stands,
// note-off list included.
const Bytes kDrum{0x14, 13, 0x8A, 0, 63, 0, 73, 3, 0x99, 38, 100, 3, 0x89, 38, 100};

// Socket 10: Pentatonic in G, indices 10 to 17, on channel 4, velocity from socket 5,
// decreasing, a 2.3 s time-out, with level bytes the editor only carries.
const Bytes kScale{0x52, 0x14, 0x17, 0x01, 10,   240, 8,    10,   4,    7,    5,
                   0x93, 0xFF, 0x01, 0xFF, 0x14, 5,   0x83, 0xFF, 0x00, 0xFF, 0x14};

// Socket 13: block 3 on channel 16 at velocity 80, time-out on at 2.5 s, with the first
// step, key and level bytes the editor only carries.
const Bytes kUserSequence{0x55, 0x12, 0x19, 0x00, 8,  250, 4,    1,    0x43, 2,
                          4,    0x9F, 0xFF, 0x01, 80, 4,   0x8F, 0xFF, 0x00, 80};

// Block 3 in use, as kUserSequence plays it: a placeholder among its notes and the two
// bytes the editor carries.
UserSequenceBlock sequenceBlock() {
    UserSequenceBlock b;
    b.inUse = 1;
    b.code = 0x43;
    b.length = 7;
    const Bytes body{0x11, 0x22, 4, 40, 50, kPlaceholderNote, 60};
    std::copy(body.begin(), body.end(), b.body.begin());
    return b;
}

std::vector<Row> rows() {
    return {
        {"none", EditorKind::None, 5, {}},
        {"chord", EditorKind::Chord, 12, kChord},
        {"controller", EditorKind::Controller, 9, kController},
        {"digital output", EditorKind::DigitalOutput, 2, kDigitalOutput},
        {"multiple chords", EditorKind::MultipleChords, 12, kMultipleChords},
        {"drum", EditorKind::Drum, 12, kDrum},
        {"scale", EditorKind::Scale, 10, kScale},
        {"user sequence", EditorKind::UserSequence, 13, kUserSequence},
    };
}

} // namespace

class EditorRoundTripTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void applyUnchangedStoresTheSameBytes_data();
    void applyUnchangedStoresTheSameBytes();
};

void EditorRoundTripTest::applyUnchangedStoresTheSameBytes_data() {
    QTest::addColumn<int>("row");
    const std::vector<Row> all = rows();
    for (std::size_t i = 0; i < all.size(); ++i) {
        QTest::newRow(all[i].name) << static_cast<int>(i);
    }
}

void EditorRoundTripTest::applyUnchangedStoresTheSameBytes() {
    QFETCH(int, row);
    const Row r = rows()[static_cast<std::size_t>(row)];
    GuiFixture f;
    f.start();
    SocketSlot stored{};
    std::copy(r.record.begin(), r.record.end(), stored.begin());
    // Bytes behind the record are the slot's too and must survive.
    stored[kSlotSize - 1] = 0x5A;
    QCOMPARE(classifyRecord(stored), r.kind);
    f.window->document().slots[static_cast<std::size_t>(r.socket)] = stored;
    f.window->document().userSequenceBlocks[3] = sequenceBlock();
    const auto blocks = f.window->document().userSequenceBlocks;
    f.command(command::kFirstSocket + r.socket);

    auto* page = qobject_cast<EditorPage*>(f.find<EditorPanel>("editorPanel")->currentWidget());
    QVERIFY(page != nullptr);
    QCOMPARE(page->kind(), r.kind);
    auto* apply = page->findChild<QPushButton*>("applyButton");
    QVERIFY(apply != nullptr);
    // Apply is disabled while nothing changed; the press is given to the page directly.
    Q_EMIT apply->clicked();
    const auto& doc = f.window->document();
    QCOMPARE(doc.slots[static_cast<std::size_t>(r.socket)], stored);
    QVERIFY(doc.userSequenceBlocks == blocks);
    QCOMPARE(doc.modified, 1u);
    QVERIFY(f.prompter.messages.empty());
}

QTEST_MAIN(EditorRoundTripTest)
#include "EditorRoundTripTest.moc"
