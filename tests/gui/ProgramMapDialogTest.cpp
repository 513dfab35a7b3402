/*
 * Drives the program map dialog as a user would and compares the document before and after OK or
 * Cancel. The ProgramMap fixture owns the document, the names and the recording prompter; its ok()
 * opens a dialog on them, applies a test's edits and presses OK, so consecutive calls in one test
 * build on the same document. The tests cover how stored values appear in the boxes, how they are
 * clamped on the way back, when the modified flag is set, and that a refused OK takes over
 * nothing.
 */
#include "dialogs/ProgramMapDialog.h"
#include "RecordingPrompter.h"
#include "document/ProgramMap.h"
#include "widgets/ClampedSpinBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace trimbelo;
using namespace trimbelo::gui;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Both texts are compared whole with what the prompter recorded, so a change of wording in the
// dialog, even of a line break, has to be repeated here.
const char* const kForm = "The additional data must be hexadecimal bytes, two digits and a space "
                          "each, each message from F0 to F7.";
const char* const kTooLarge = "The program map is too large for the configuration block.\nRemove "
                              "additional data or included channels.";

// Starts as a new configuration with the built-in instrument names. A test can change the document
// or the names before it opens a dialog.
struct ProgramMap {
    ConfigurationDocument doc;
    testing::RecordingPrompter prompter;
    NameList names = builtInNameList(NameListKind::Instruments);

    ProgramMap() { newConfiguration(doc); }

    // Opens the dialog, lets the test edit it, presses OK; the dialog's result.
    template <typename Edit> int ok(Edit edit) {
        ProgramMapDialog d(doc, names, prompter, nullptr);
        d.show();
        edit(d);
        QTest::mouseClick(d.findChild<QPushButton*>("okButton"), Qt::LeftButton);
        // The click is handled before mouseClick returns, so no exec() is needed. A refused OK
        // leaves the dialog open with QDialog's initial result, which equals Rejected.
        return d.result();
    }
};

void typeInto(ClampedSpinBox* box, const QString& text) {
    // With the old number selected the typed text replaces it; otherwise the digits would be
    // inserted into it.
    box->selectAll();
    QTest::keyClicks(box, text);
}

void typeInto(QLineEdit* box, const QString& text) {
    box->selectAll();
    if (text.isEmpty()) {
        // keyClicks with an empty string presses no key and would leave the selected text in
        // place, so it is deleted by a key of its own.
        QTest::keyClick(box, Qt::Key_Delete);
    } else {
        QTest::keyClicks(box, text);
    }
}

Bytes additional(const ConfigurationDocument& doc) {
    const auto m = additionalDataMessages(doc);
    return Bytes(m.begin(), m.end());
}

// A System Exclusive message of n bytes in the dialog's form.
QString sysExText(int n) {
    QString text = "F0 ";
    // F0 and F7 count towards n, which must be at least 2. For n = 30 the loop adds 28 data bytes,
    // and the text is 90 characters long, three to a byte.
    for (int i = 0; i < n - 2; ++i) {
        text += "01 ";
    }
    return text + "F7 ";
}

} // namespace

class ProgramMapDialogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnTheTable();
    void okTakesClampedRowsAndSetsModified();
    void additionalDataRoundTrip();
    void okWithoutEditsChangesNothing();
    void rowWithoutSelectionKeepsProgram();
    // Qt Test calls the slot with the _data suffix first and then runs the test of the same name
    // once for each row.
    void refusesDataNotInTheWrittenForm_data();
    void refusesDataNotInTheWrittenForm();
    void refusesContentTooLargeForTheBlock();
    void emptiedBoxRemovesTheData();
};

void ProgramMapDialogTest::opensOnTheTable() {
    ProgramMap p;
    // The values are used, program, volume, pan, reverb and chorus, all different so that a box
    // showing the wrong field is noticed.
    p.doc.programMap[2] = ProgramMapRow{1, 5, 90, 20, 40, 7};
    ProgramMapDialog d(p.doc, p.names, p.prompter, nullptr);
    QCOMPARE(d.windowTitle(), QString("Program Mapping"));
    const auto& r = d.row(2);
    QCOMPARE(r.program->count(), 128);
    QCOMPARE(r.program->currentIndex(), 5);
    // Numbered from 1, as the General MIDI list counts them.
    QCOMPARE(r.program->currentText(), QString("6 Instrument 6"));
    QCOMPARE(r.volume->value(), 90);
    // Pan is stored from 0 to 127 but shown around a centre of 0: the stored 20 appears as -44.
    QCOMPARE(r.pan->value(), 20 - 64);
    QCOMPARE(r.reverb->value(), 40);
    QCOMPARE(r.chorus->value(), 7);
    QVERIFY(r.included->isChecked());
    QVERIFY(!d.row(0).included->isChecked());
    // Channel 10 plays drums.
    QCOMPARE(d.row(9).program->count(), 1);
    QCOMPARE(d.row(9).program->itemText(0), QString("Drums"));
    QCOMPARE(d.findChild<QWidget*>("includedHeading")->property("text").toString(),
             QString("Inc."));
    QVERIFY(d.additionalData()->text().isEmpty());
    QVERIFY(!d.changed());
}

void ProgramMapDialogTest::okTakesClampedRowsAndSetsModified() {
    ProgramMap p;
    // The drum row can show only program 0, so the program is set to have a matching entry.
    p.doc.programMap[9].program = 0;
    const int result = p.ok([](ProgramMapDialog& d) {
        typeInto(d.row(0).volume, "200");
        typeInto(d.row(1).pan, "-70");
        typeInto(d.row(2).pan, "70");
        typeInto(d.row(3).reverb, "300");
        d.row(4).program->setCurrentIndex(12);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the test emits it to complete the choice.
        Q_EMIT d.row(4).program->activated(12);
        d.row(4).included->click();
        d.row(9).included->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(p.doc.programMap[0].volume, 127);
    // -70 is held at -64, which is stored as 0; the 70 of the next row is held at 63 and stored as
    // 127.
    QCOMPARE(p.doc.programMap[1].pan, 0);
    QCOMPARE(p.doc.programMap[2].pan, 127);
    QCOMPARE(p.doc.programMap[3].reverb, 127);
    QCOMPARE(p.doc.programMap[4].program, 12);
    QCOMPARE(p.doc.programMap[4].used, 1u);
    QCOMPARE(p.doc.programMap[9].program, 0);
    QCOMPARE(p.doc.programMap[9].used, 1u);
    QCOMPARE(p.doc.modified, 1u);
    // The block is rebuilt: All Notes Off, then channels 5 and 10.
    QCOMPARE(p.doc.programMapCount(), 48u + 22u);
    // The messages start at index 3 of the block. Behind the 48 bytes comes the program change of
    // the fifth channel, C0 + 4, followed by its program 12.
    QCOMPARE(p.doc.programMapBlock[3 + 48], 0xC4);
    QCOMPARE(p.doc.programMapBlock[3 + 49], 12);
    QVERIFY(p.prompter.messages.empty());
}

void ProgramMapDialogTest::additionalDataRoundTrip() {
    ProgramMap p;
    const Bytes data{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    QCOMPARE(p.ok([](ProgramMapDialog& d) { typeInto(d.additionalData(), "F0 7E 7F 09 01 F7 "); }),
             int(QDialog::Accepted));
    QCOMPARE(additional(p.doc), data);
    QCOMPARE(p.doc.additionalData[6], 0);
    QCOMPARE(p.doc.modified, 1u);

    ProgramMapDialog again(p.doc, p.names, p.prompter, nullptr);
    QCOMPARE(again.additionalData()->text(), QString("F0 7E 7F 09 01 F7 "));
    // Six bytes at three characters each: the text is shown with a space after the last byte too.
    QCOMPARE(again.additionalData()->text().size(), 18);

    // Lower case and a missing last space are still the written form.
    QCOMPARE(p.ok([](ProgramMapDialog& d) { typeInto(d.additionalData(), "f0 01 f7 F0 02 F7"); }),
             int(QDialog::Accepted));
    QCOMPARE(additional(p.doc), (Bytes{0xF0, 0x01, 0xF7, 0xF0, 0x02, 0xF7}));
}

void ProgramMapDialogTest::okWithoutEditsChangesNothing() {
    ProgramMap p;
    p.doc.programMap[0] = ProgramMapRow{1, 3, 100, 64, 0, 0};
    const Bytes data{0xF0, 0x41, 0xF7};
    std::copy(data.begin(), data.end(), p.doc.additionalData.begin());
    // The block is built before the copy is taken, so it already matches the table and the data.
    // Otherwise a rebuild on OK would look like a change.
    buildProgramMap(p.doc);
    const ConfigurationDocument before = p.doc;
    QCOMPARE(p.ok([](ProgramMapDialog&) {}), int(QDialog::Accepted));
    QCOMPARE(p.doc.modified, 0u);
    QVERIFY(p.doc.programMap == before.programMap);
    QVERIFY(p.doc.additionalData == before.additionalData);
    QVERIFY(p.doc.programMapBlock == before.programMapBlock);

    // Cancel leaves the edits behind.
    ProgramMapDialog d(p.doc, p.names, p.prompter, nullptr);
    d.show();
    typeInto(d.row(0).volume, "5");
    QTest::mouseClick(d.findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
    QCOMPARE(p.doc.programMap[0].volume, 100);
    QCOMPARE(p.doc.modified, 0u);
}

void ProgramMapDialogTest::rowWithoutSelectionKeepsProgram() {
    ProgramMap p;
    p.names.count = 10; // a list of ten names cannot show program 100
    p.doc.programMap[0].program = 100;
    p.doc.programMap[9].program = 35; // nor "Drums" a program other than 0
    ProgramMapDialog d(p.doc, p.names, p.prompter, nullptr);
    // An index of -1 means that no entry is selected. OK must then keep the stored program instead
    // of writing the index over it.
    QCOMPARE(d.row(0).program->currentIndex(), -1);
    QCOMPARE(d.row(9).program->currentIndex(), -1);
    d.show();
    QTest::mouseClick(d.findChild<QPushButton*>("okButton"), Qt::LeftButton);
    QCOMPARE(p.doc.programMap[0].program, 100);
    QCOMPARE(p.doc.programMap[9].program, 35);
}

void ProgramMapDialogTest::refusesDataNotInTheWrittenForm_data() {
    QTest::addColumn<QString>("text");
    // Each row breaks the written form in one way. In "status inside" the 90 is a proper pair of
    // digits, but it is no data byte, as those end at 7F.
    QTest::newRow("not hexadecimal") << "F0 7G F7 ";
    QTest::newRow("one digit") << "F0 7 F7 ";
    QTest::newRow("no spaces") << "F07EF7";
    QTest::newRow("two spaces") << "F0  7E F7 ";
    QTest::newRow("no F0") << "7E 01 F7 ";
    QTest::newRow("no F7") << "F0 7E 01 ";
    QTest::newRow("status inside") << "F0 90 F7 ";
    QTest::newRow("bytes after F7") << "F0 01 F7 02 ";
}

void ProgramMapDialogTest::refusesDataNotInTheWrittenForm() {
    // The variable's name and type must match the column that the _data slot declares.
    QFETCH(QString, text);
    ProgramMap p;
    const ConfigurationDocument before = p.doc;
    QCOMPARE(p.ok([&](ProgramMapDialog& d) {
        // A valid edit goes along with the bad text, to show that OK checks the data before it
        // stores a row.
        typeInto(d.row(0).volume, "50");
        typeInto(d.additionalData(), text);
    }),
             int(QDialog::Rejected));
    QCOMPARE(p.prompter.texts(), std::vector<std::string>{kForm});
    QCOMPARE(p.prompter.messages[0].icon, MessageIcon::Error);
    // Nothing was taken, not even the other edits.
    QVERIFY(p.doc.programMap == before.programMap);
    QVERIFY(p.doc.additionalData == before.additionalData);
    QCOMPARE(p.doc.modified, 0u);
}

void ProgramMapDialogTest::refusesContentTooLargeForTheBlock() {
    ProgramMap p;
    // Sixteen channels take 176 bytes after the 48 of All Notes Off: 30 bytes are left.
    const auto allChannels = [](ProgramMapDialog& d) {
        for (int c = 0; c < kChannelCount; ++c) {
            // click() toggles the box, so this includes all channels only if none was included
            // before.
            d.row(c).included->click();
        }
    };
    QCOMPARE(p.ok([&](ProgramMapDialog& d) {
        allChannels(d);
        // 48 + 176 + 31 makes 255 bytes, one more than fits.
        typeInto(d.additionalData(), sysExText(31));
    }),
             int(QDialog::Rejected));
    QCOMPARE(p.prompter.texts(), std::vector<std::string>{kTooLarge});
    // The second attempt relies on this: had the refused OK stored the ticks, the clicks below
    // would clear them again.
    QCOMPARE(p.doc.programMap[0].used, 0u);

    QCOMPARE(p.ok([&](ProgramMapDialog& d) {
        allChannels(d);
        typeInto(d.additionalData(), sysExText(30));
    }),
             int(QDialog::Accepted));
    // 48 + 176 + 30 fills the block to the last byte allowed.
    QCOMPARE(p.doc.programMapCount(), 254u);
    QCOMPARE(additional(p.doc).size(), 30u);
    // The one message is still that of the first attempt; the accepted OK added none.
    QCOMPARE(p.prompter.messages.size(), 1u);
}

void ProgramMapDialogTest::emptiedBoxRemovesTheData() {
    ProgramMap p;
    const Bytes data{0xF0, 0x41, 0xF7};
    // The bytes are put straight into the document, so the dialog opens with text in the box that
    // can be removed.
    std::copy(data.begin(), data.end(), p.doc.additionalData.begin());
    QCOMPARE(p.ok([](ProgramMapDialog& d) { typeInto(d.additionalData(), ""); }),
             int(QDialog::Accepted));
    QVERIFY(additional(p.doc).empty());
    QCOMPARE(p.doc.additionalData[0], 0);
    // No channel is included and no data is left, so the rebuilt block holds just the All Notes
    // Off messages.
    QCOMPARE(p.doc.programMapCount(), 48u);
    QCOMPARE(p.doc.modified, 1u);
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ProgramMapDialogTest)
#include "ProgramMapDialogTest.moc"
