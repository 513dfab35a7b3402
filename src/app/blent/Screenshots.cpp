// Renders the main window and the dialogs to PNG files, for the README and for review:
// blent-screenshots OUTPUT_FOLDER. Run offscreen (scripts/screenshots does).
#include "BuiltInAudition.h"
#include "DataFolders.h"
#include "audition/MidiSink.h"
#include "common/Texts.h"
#include "device/CardOperations.h"
#include "device/FindDialogue.h"
#include "device/Protocol.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/AuditionDialog.h"
#include "dialogs/DescriptionDialog.h"
#include "dialogs/FormatDialog.h"
#include "dialogs/ProgramMapDialog.h"
#include "dialogs/TransferProgressDialog.h"
#include "document/ConfigurationDiff.h"
#include "document/ConfigurationFile.h"
#include "document/ProgramMap.h"
#include "editors/chord/ChordAdvancedDialog.h"
#include "editors/chord/ChordModel.h"
#include "editors/drum/DrumAdvancedDialog.h"
#include "editors/drum/DrumModel.h"
#include "editors/multichord/MultipleChordAdvancedDialog.h"
#include "editors/multichord/MultipleChordModel.h"
#include "editors/scale/ScaleAdvancedDialog.h"
#include "editors/usersequence/UserSequenceAdvancedDialog.h"
#include "help/HelpWindow.h"
#include "keyboard/PianoKeyboard.h"
#include "mainwindow/CompareWindow.h"
#include "mainwindow/DevicePorts.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/MainMenu.h"
#include "mainwindow/MainWindow.h"
#include "monitor/MidiMonitor.h"
#include "monitor/MidiMonitorWindow.h"
#include "play/PlaySockets.h"
#include "play/PlayWindow.h"
#include "print/DescriptionPrinter.h"
#include "settings/MemorySettingsStore.h"
#include "shared/QtPrompter.h"
#include "shared/UiText.h"
#include "widgets/Artwork.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QSlider>
#include <QSplashScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

using namespace trimbelo;

// Failures are counted rather than ending the run, so one bad picture does not cost the others.
// main turns a count above zero into exit status 1.
int failures = 0;

// Nothing here asks the user: every message takes its default answer.
using QuietPrompter = DefaultAnswerPrompter;
// Both answers are empty, as if the user had cancelled, so no file dialog can open and hold up the
// run.
struct NoFiles : FileChooser {
    std::optional<std::string> chooseFileToOpen() override { return std::nullopt; }
    std::optional<std::string> chooseFileToSave(const std::string&) override {
        return std::nullopt;
    }
};

// fitted: shrunk to the size the window asks for (not for windows of a size of their own).
void save(QWidget* w, const QString& folder, const QString& name, bool fitted = true) {
    // Done before show, so the window first appears at its final size. Callers pass false where
    // the window's own or its maximised size is what the picture should show.
    if (fitted) {
        w->adjustSize();
    }
    w->show();
    // Showing a widget only queues much of its layout and painting. Handling the events here lets
    // them finish before the grab, which would otherwise catch a half laid out window.
    QApplication::processEvents();
    const QPixmap picture = w->grab();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    // The image format follows from the .png suffix, so a name without it could not be saved this
    // way.
    if (!picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ++failures;
    } else {
        std::printf("%s\n", qPrintable(path));
    }
}

// The chord editor's advanced and audition dialogs, the program map and the description.
void saveEditorDialogs(const QString& folder) {
    // Accepts every message and drops it, so the audition and play windows run as if a device were
    // there. It is declared before them and so outlives them, which matters because they are
    // handed a reference to it.
    struct Silent : MidiSink {
        Result send(std::span<const std::uint8_t>) override { return Result::Success; }
    } sink;
    QuietPrompter prompter;
    ConfigurationDocument doc;
    newConfiguration(doc);
    // A slot of its own, apart from doc.slots. The chord model, the audition dialog and the play
    // window's document all draw on it, so it lives for the whole function.
    SocketSlot slot{};
    ChordModel chord;
    chord.Load(12, slot, doc);
    {
        // Each dialog has a block of its own and is gone before the next one opens, so no two are
        // on screen together. The model is declared first and outlives the dialog made from it.
        gui::ChordAdvancedDialog advanced(chord.openAdvanced(), nullptr);
        save(&advanced, folder, QStringLiteral("chord-advanced"));
    }
    {
        SocketSlot chords{};
        MultipleChordModel multipleChords;
        multipleChords.Load(12, chords, doc);
        gui::MultipleChordAdvancedDialog advanced(multipleChords.openAdvanced(), nullptr);
        save(&advanced, folder, QStringLiteral("multiple-chord-advanced"));
    }
    {
        SocketSlot drumSlot{};
        // The built-in list needs no file, so this picture does not vary with the lists installed
        // on the machine.
        const NameList percussion = builtInNameList(NameListKind::Percussion);
        DrumModel drum(percussion);
        drum.Load(12, drumSlot, doc);
        gui::DrumAdvancedDialog advanced(drum.openAdvanced(), nullptr);
        save(&advanced, folder, QStringLiteral("drum-advanced"));
    }
    {
        SocketSlot scaleSlot{};
        ScaleEditorModel scale;
        scale.Load(10, scaleSlot, doc);
        gui::ScaleAdvancedDialog advanced(scale.openAdvanced(), nullptr);
        save(&advanced, folder, QStringLiteral("scale-advanced"));
    }
    {
        SocketSlot sequenceSlot{};
        UserSequenceBlock block{};
        UserSequenceEditorModel sequence(block, prompter);
        sequence.Load(13, sequenceSlot, doc);
        gui::UserSequenceAdvancedDialog advanced(sequence.openAdvanced(), nullptr);
        save(&advanced, folder, QStringLiteral("user-sequence-advanced"));
    }
    // Comes before the audition and play pictures, because both take their socket's contents from
    // slot.
    chord.buildRecord(prompter);
    {
        gui::AuditionDialog audition(doc, slot, nullptr, sink, prompter, nullptr);
        audition.start();
        save(&audition, folder, QStringLiteral("audition"));
    }
    {
        // Playing: a chord held and a slider half way.
        auto playDoc = std::make_unique<ConfigurationDocument>(doc);
        std::copy(std::begin(slot), std::end(slot), playDoc->slots[0].begin());
        // The whole slot is copied first and single bytes are replaced afterwards. In the other
        // order the copy would overwrite bytes 0, 3 and 4 again.
        playDoc->slots[0][0] = noteListCode(0);
        playDoc->slots[0][3] = 64; // a switched socket's window: on
        playDoc->slots[0][4] = 127;
        gui::PlayWindow play(*playDoc, sink, prompter, nullptr);
        play.start();
        play.switchedSocket(0)->setDown(true);
        play.setLevel(0, 127);
        play.proportionalSocket(0)->slider()->setValue(64);
        save(&play, folder, QStringLiteral("play"));
    }
    // Set only now, after the audition and play windows are gone, so these rows show in the
    // program map picture alone of the dialogs so far. Rows 0 and 9 are filled, and the others
    // stay as newConfiguration left them.
    doc.programMap[0] = ProgramMapRow{1, 0, 100, 64, 40, 0};
    doc.programMap[9] = ProgramMapRow{1, 0, 110, 70, 0, 0};
    const std::uint8_t data[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    // Covers only the first six bytes, and the rest of additionalData keeps what the new
    // configuration holds.
    std::copy(std::begin(data), std::end(data), doc.additionalData.begin());
    {
        // The instrument names a user sees: the lists found where the program looks for
        // them (the shipped General MIDI list when run from the build tree).
        const NameLists instruments =
            loadNameLists(NameListKind::Instruments, nameListSearchPath());
        gui::ProgramMapDialog map(doc, instruments.current(), prompter, nullptr);
        save(&map, folder, QStringLiteral("program-map"));
    }
    // Set before the next dialog and the printout, as both read the same document.
    doc.socketDescriptions[0].assign("Chord - Ch1 : C2, C3, E3, G3, C4");
    {
        gui::DescriptionDialog description(doc, prompter, nullptr);
        save(&description, folder, QStringLiteral("description"));
    }
    {
        SteadyClock clock;
        MidiMonitor monitor(clock);
        monitor.setOpen(true);
        // One block of 16 bytes. Written at 0x0020 it fills 0x0020 to 0x002F, so the read request
        // below, at 0x0030, asks for the block right after it.
        const Bytes block(16, 0x5A);
        const std::vector<std::pair<MidiDirection, Bytes>> traffic = {
            {MidiDirection::Out, encodeStatusRequest()},
            {MidiDirection::In, encodeStatusReply(0, 0x21, 0x03, 0x02)},
            {MidiDirection::Out, encodeWriteMemory(0x0020, block)},
            {MidiDirection::In, encodeWriteReply(kWriteOk)},
            {MidiDirection::Out, encodeReadMemory(0x0030)},
            {MidiDirection::In, encodeReadReply(kErrorCardNotResponding, {})},
        };
        for (const auto& [direction, bytes] : traffic) {
            monitor.observe(MidiRoute::Box, direction, bytes);
        }
        // The one message on the audition route, so that the window has traffic of both routes to
        // show. With the six above, the monitor has seen seven messages before its window is
        // built.
        monitor.observe(MidiRoute::Audition, MidiDirection::Out, Bytes{0x90, 60, 100});
        gui::MidiMonitorWindow window(monitor, {&prompter, {}, {}});
        window.show();
        save(&window, folder, QStringLiteral("midi-monitor"), false);
    }
    // The printout, as Qt's "Print to File (PDF)" makes it.
    QPrinter printer(QPrinter::HighResolution);
    // PDF output needs no printer installed, so this works on a machine without one.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(folder).filePath(QStringLiteral("description-printout.pdf")));
    // A printout that fails counts like a picture that could not be saved, and so changes the exit
    // status too.
    if (gui::printDescription(doc, printer) != Result::Success) {
        ++failures;
    }
}

// File, Compare With...: the Drum Kit example against the one of every kind.
void saveCompareWindow(const QString& folder) {
    const auto a = loadConfigurationFile((exampleFolder() / "drum-kit.VRZ").string());
    const auto b = loadConfigurationFile((exampleFolder() / "every-kind.VRZ").string());
    // Both files are needed for a comparison. If either cannot be loaded, the picture is skipped
    // and counted as a failure, and main goes on with the rest.
    if (!a.ok() || !b.ok()) {
        std::fprintf(stderr, "the examples are not built\n");
        ++failures;
        return;
    }
    gui::CompareWindow window(
        "every-kind.VRZ",
        formatConfigurationDiff(compareConfigurations(*a.document, *b.document), false), nullptr);
    save(&window, folder, QStringLiteral("compare-with"), false);
}

// A keyboard page as the window first opens and maximised ("NAME-maximised").
void saveKeyboardPage(gui::MainWindow& window, const QString& folder, const QString& name) {
    save(&window, folder, name);
    window.showMaximized();
    QApplication::processEvents();
    save(&window, folder, name + QStringLiteral("-maximised"), false);
    window.showNormal();
    QApplication::processEvents();
}

// Setting up goes on in the event loop after show, so the events are handled until the window
// reports that it is done. The limit is 100 passes and not a time: a window that never gets there
// is still photographed as it stands, instead of hanging the run.
void waitForSetUp(gui::MainWindow& window) {
    window.show();
    for (int i = 0; i < 100 && !window.isSetUp(); ++i) {
        QApplication::processEvents();
    }
}

// Two devices each way, the virtual box and the built-in synthesiser (chosen), for the Setup
// menu's picture.
struct ShownPorts : gui::DevicePorts {
    midi::DeviceLists lists = midi::DeviceLists::of({"MIDI Interface 1:0", "Keyboard 2:0"},
                                                    {"MIDI Interface 1:0", "Synthesiser 3:0"});
    midi::ChosenDevices chosen{0, 0, kBuiltInSynthDevice};
    Result initPorts() override { return Result::Success; }
    Result buildDeviceMenus() override { return Result::Success; }
    midi::DeviceMenus menus() const override {
        // The menus are made from the two fixed lists first, and the synthesiser's entry is then
        // added to the result. Both steps get the same choice, so they agree on what is selected.
        midi::DeviceMenus m = midi::deviceMenus(lists, chosen);
        midi::addBuiltInSynthEntry(m, chosen);
        return m;
    }
    void openAllPorts() override {}
    void closeAllPorts() override {}
    Result selectInputDevice(std::uint32_t) override { return Result::Success; }
    Result selectOutputDevice(std::uint32_t) override { return Result::Success; }
    Result selectAuditionDevice(std::uint32_t) override { return Result::Success; }
    void shutdownPorts() override {}
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(blent);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);

    QuietPrompter prompter;
    NoFiles chooser;
    MemorySettingsStore settings;
    gui::MainWindowServices services;
    services.prompter = &prompter;
    services.fileChooser = &chooser;
    services.settings = &settings;
    ShownPorts ports;
    services.ports = &ports;

    {
        gui::MainWindow window(services);
        waitForSetUp(window);
        save(&window, folder, QStringLiteral("main-window-new"));
        for (QMenu* menu : window.findChildren<QMenu*>()) {
            if (!menu->objectName().startsWith(QLatin1String("menu"))) {
                continue;
            }
            menu->popup(window.mapToGlobal(QPoint(0, 0)));
            save(menu, folder, menu->objectName());
            menu->hide();
        }
    }
    saveCompareWindow(folder);
    {
        gui::MainWindow window(services);
        waitForSetUp(window);
        auto& doc = window.document();
        doc.slots[0][0] = noteListCode(0);
        doc.slots[0][1] = 1;
        doc.slots[3][0] = digitalOutputCode(3);
        doc.slots[3][1] = 1;
        doc.currentFileName = "/home/user/configurations/a-rather-long-folder-name/evening.VRZ";
        doc.modified = 1;
        window.refreshFromDocument();
        window.selectSocket(3);
        save(&window, folder, QStringLiteral("main-window-sockets-set"));
        window.selectSocket(0);
        saveKeyboardPage(window, folder, QStringLiteral("main-window-chord"));
    }
    {
        // Maximised: the editor and its keyboard take the room, the panel stays centred.
        // Then the keyboard focus on a key of the chord page, and on a socket.
        gui::MainWindow window(services);
        waitForSetUp(window);
        auto& doc = window.document();
        doc.slots[0][0] = noteListCode(0);
        doc.slots[0][1] = 1;
        doc.slots[2][0] = noteListCode(2);
        doc.slots[2][1] = 1;
        window.refreshFromDocument();
        window.selectSocket(0);
        window.showMaximized();
        QApplication::processEvents();
        save(&window, folder, QStringLiteral("main-window-maximised"), false);
        window.showNormal();
        QApplication::processEvents();
        QApplication::setActiveWindow(&window);
        for (auto* keyboard : window.findChildren<gui::PianoKeyboard*>()) {
            if (keyboard->isVisible()) {
                keyboard->setFocus(Qt::TabFocusReason);
                keyboard->setFocusNote(64);
            }
        }
        save(&window, folder, QStringLiteral("main-window-keyboard-focus"), false);
        if (auto* socket = window.findChild<QWidget*>(QStringLiteral("socketButton3"))) {
            socket->setFocus(Qt::TabFocusReason);
        }
        save(&window, folder, QStringLiteral("main-window-socket-focus"), false);
    }
    {
        // A controller on two channels and a digital output with filtering.
        gui::MainWindow window(services);
        waitForSetUp(window);
        auto& doc = window.document();
        const std::uint8_t controller[] = {0x51, 0x12, 0x80, 0x01, 0,    254,  91, 10,   0,    0,
                                           8,    0xB2, 7,    0xFF, 0x01, 0xB0, 7,  0xFF, 0x01, 0};
        std::copy(std::begin(controller), std::end(controller), doc.slots[9].begin());
        const std::uint8_t digitalOutput[] = {0xA2, 0x04, 0x00, 0x00, 0x89, 0x24};
        std::copy(std::begin(digitalOutput), std::end(digitalOutput), doc.slots[2].begin());
        window.selectSocket(9);
        save(&window, folder, QStringLiteral("main-window-controller"));
        window.selectSocket(2);
        saveKeyboardPage(window, folder, QStringLiteral("main-window-digital-output"));
    }
    {
        // Three chords, the second on channel 2; a drum on a switched socket.
        gui::MainWindow window(services);
        waitForSetUp(window);
        auto& doc = window.document();
        const std::uint8_t chords[] = {
            0x14, 0x2B, 0x0F, 23, 37,  18,   42,  3,  0x90, 60, 100, 3, 0x80, 60, 100,
            57,   71,   52,   76, 6,   0x91, 62,  80, 0x91, 65, 80,  6, 0x81, 62, 80,
            0x81, 65,   80,   93, 107, 88,   112, 3,  0x90, 72, 127, 3, 0x80, 72, 127};
        std::copy(std::begin(chords), std::end(chords), doc.slots[12].begin());
        const std::uint8_t drum[] = {0x25, 10, 0x80, 0, 64, 0, 64, 3, 0x99, 38, 100, 0};
        std::copy(std::begin(drum), std::end(drum), doc.slots[5].begin());
        window.selectSocket(12);
        saveKeyboardPage(window, folder, QStringLiteral("main-window-multiple-chords"));
        window.selectSocket(5);
        saveKeyboardPage(window, folder, QStringLiteral("main-window-drum"));
    }
    {
        // A scale with velocity control, and a user sequence with a placeholder left in it.
        gui::MainWindow window(services);
        waitForSetUp(window);
        auto& doc = window.document();
        const std::uint8_t scale[] = {0x52, 0x14, 0x0A, 0x00, 5,    254,  14,   14,
                                      1,    2,    5,    0x90, 0xFF, 0x01, 0xFF, 0x12,
                                      5,    0x80, 0xFF, 0x00, 0xFF, 0x12};
        std::copy(std::begin(scale), std::end(scale), doc.slots[10].begin());
        const std::uint8_t sequence[] = {0x55, 0x12, 0x8A, 0xC0, 5,   254, 6,    0,    0x43, 0,
                                         4,    0x90, 0xFF, 0x01, 100, 4,   0x80, 0xFF, 0x00, 100};
        std::copy(std::begin(sequence), std::end(sequence), doc.slots[13].begin());
        UserSequenceBlock& block = doc.userSequenceBlocks[3];
        block.inUse = 1;
        block.length = 9;
        const std::uint8_t notes[] = {6, 60, 64, 67, kPlaceholderNote, 72, 61};
        std::copy(std::begin(notes), std::end(notes),
                  block.body.begin() + kUserSequenceCountOffset);
        window.selectSocket(10);
        saveKeyboardPage(window, folder, QStringLiteral("main-window-scale"));
        window.selectSocket(13);
        saveKeyboardPage(window, folder, QStringLiteral("main-window-user-sequence"));
    }
    {
        gui::AboutDialog about(nullptr, true);
        StatusRecord s;
        s.firmwareMajor = 2;
        s.firmwareMinor = 1;
        s.sizeCode = 3;
        s.cardState = kCardStateReady;
        about.showStatus(s);
        save(&about, folder, QStringLiteral("about"));
    }
    {
        QSplashScreen splash(gui::splashPicture(qApp->devicePixelRatio()));
        save(&splash, folder, QStringLiteral("splash"), false);
    }
    {
        gui::FormatDialog format(nullptr);
        save(&format, folder, QStringLiteral("format"));
    }
    {
        gui::TransferProgressDialog progress(nullptr);
        progress.showBlock(42, 128, TransferPhase::Writing);
        save(&progress, folder, QStringLiteral("transfer-progress"));
        progress.showBlock(17, 127, TransferPhase::Verifying);
        save(&progress, folder, QStringLiteral("verify-progress"));
    }
    {
        gui::TransferProgressDialog progress(nullptr);
        progress.setLabelText(
            gui::fillText(texts::kFindingBox, {QStringLiteral("Synth:MIDI in"), "2", "5"}));
        progress.setRange(0, 5);
        progress.setValue(2);
        save(&progress, folder, QStringLiteral("find-progress"));
        save(gui::createMessageBox(
                 cardMessage(noBoxText({{}, {"Synth:MIDI in", "Keyboard:MIDI in"}}, true),
                             MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No),
                 nullptr)
                 .get(),
             folder, QStringLiteral("find-none"));
    }
    {
        gui::HelpWindow help;
        help.showTopic(QStringLiteral("card-messages.html"));
        save(&help, folder, QStringLiteral("help"), false);
        help.showTopic(QStringLiteral("search"));
        save(&help, folder, QStringLiteral("help-search"), false);
    }
    {
        save(gui::createMessageBox(gui::askToSaveMessage(), nullptr).get(), folder,
             QStringLiteral("ask-to-save"));
        save(
            gui::createMessageBox(errorWithHelpMessage(texts::kUnableToCommunicate), nullptr).get(),
            folder, QStringLiteral("card-error"));
    }
    saveEditorDialogs(folder);
    return failures == 0 ? 0 : 1;
}
