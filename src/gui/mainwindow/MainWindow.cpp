#include "mainwindow/MainWindow.h"

#include "DataFolders.h"
#include "audition/AuditionSetup.h"
#include "common/Format.h"
#include "common/Text8.h"
#include "common/Texts.h"
#include "device/CardImage.h"
#include "device/CardSize.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/DescriptionDialog.h"
#include "dialogs/DescriptionPrint.h"
#include "dialogs/ProgramMapDialog.h"
#include "document/ConfigurationDiff.h"
#include "document/ProgramMap.h"
#include "editors/EditorPage.h"
#include "editors/framework/EditorRegistry.h"
#include "editors/framework/KindChoice.h"
#include "functions/SocketNames.h"
#include "help/ContextHelp.h"
#include "help/HelpTopics.h"
#include "mainwindow/CardCommands.h"
#include "mainwindow/CardSafety.h"
#include "mainwindow/Commands.h"
#include "mainwindow/CompareWindow.h"
#include "mainwindow/DeviceControl.h"
#include "mainwindow/DocumentHistory.h"
#include "mainwindow/EditorPanel.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/FrontPanel.h"
#include "mainwindow/FuelGauge.h"
#include "mainwindow/MainMenu.h"
#include "mainwindow/SetupMenu.h"
#include "mainwindow/TitleBar.h"
#include "mainwindow/WindowSize.h"
#include "monitor/MidiMonitor.h"
#include "monitor/MidiMonitorWindow.h"
#include "play/PlayConfiguration.h"
#include "settings/SynthSettings.h"
#include "settings/WindowSettings.h"
#include "shared/HelpTopic.h"
#include "shared/UiText.h"
#include "widgets/Cursors.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace trimbelo::gui {

MainWindow::MainWindow(const MainWindowServices& services, QWidget* parent)
    : QMainWindow(parent), services_(services) {
    setObjectName("mainWindow");
    setWindowTitle(ui(texts::kAppTitle));
    // Its icon is the application's, set once the window is on the screen (runBlent).
    files_ = std::make_unique<FileCommands>(doc_, recent_, *services_.settings, *services_.prompter,
                                            *services_.fileChooser);
    menu_ = new MainMenu(menuBar(), this);
    connect(menu_, &MainMenu::command, this, &MainWindow::runCommand);
    // F1 anywhere opens the help of the page or dialog in use.
    new ContextHelp([this](const std::string& topic) { openHelp(topic); }, this);
    setHelpTopic(this, QString::fromLatin1(help::kMainWindow));
    history_ = new DocumentHistory(doc_, this);
    connect(history_, &DocumentHistory::restored, this, &MainWindow::afterHistoryStep);
    history_->showIn(menu_->action(command::kUndo), menu_->action(command::kRedo));
    // The examples are read after the first paint, or when their menu opens before that.
    connect(menu_->examplesMenu(), &QMenu::aboutToShow, this, &MainWindow::listExamplesOnce);
    buildWidgets();
    // Made now, so that the window does not grow when the first line comes. A line too
    // long for the window's width (a device with a long name) takes a second row.
    statusBar()->setObjectName("statusBar");
    statusLine_ = new QLabel(statusBar());
    statusLine_->setObjectName("statusLine");
    statusLine_->setWordWrap(true);
    statusBar()->addWidget(statusLine_, 1);

    devices_ = new DeviceControl(services_.ports, *services_.prompter, *menu_, this);
    if (services_.box != nullptr) {
        cards_ = new CardCommands(
            this, *services_.box, *services_.prompter, [this](QDialog& d) { return runDialog(d); },
            services_.boxAccess);
        connect(cards_, &CardCommands::finished, this, &MainWindow::syncDevicesWithWindowState);
    }
    connect(devices_, &DeviceControl::statusLine, this, &MainWindow::showStatusLine);
    devices_->setBusyCheck([this] { return cards_ != nullptr && cards_->busy(); });
    // Card safety: finding the box, verify after writing, card backups.
    safety_ =
        new CardSafety(this, *menu_, *services_.prompter, services_.settings, cards_,
                       services_.boxFinder, [this] { devices_->refreshMenus(); },
                       {[this](QDialog& d) { return runDialog(d); }, services_.chooseBackupFile});
    safety_->addMenuItems();
    // The socket's name is shown by the set-up (selectSocket).
    newConfiguration(doc_);
    // Last: a maximised state is a window state change, which the devices follow.
    restoreWindowSize(*this, *services_.settings);
}

MainWindow::~MainWindow() {
    // Before the monitor it shows, which may be this window's own.
    delete monitorWindow_;
}

bool MainWindow::devicesOpen() const {
    return devices_->devicesOpen();
}

void MainWindow::buildWidgets() {
    auto* central = new QWidget(this);
    central->setObjectName("mainScreen");
    // The window may grow: the editor panel takes the room, the front panel stays centred.
    auto* layout = new QVBoxLayout(central);

    panel_ = new FrontPanel(central);
    layout->addWidget(panel_, 0, Qt::AlignHCenter);
    connect(panel_, &FrontPanel::socketChosen, this, &MainWindow::selectSocket);

    auto* row = new QHBoxLayout;
    auto* socketLabel = new QLabel(ui(texts::kSocketLabel), central);
    socketLabel->setObjectName("socketLabel");
    socketText_ = new QLineEdit(central);
    socketText_->setObjectName("socketText");
    socketText_->setReadOnly(true);
    socketText_->setFocusPolicy(Qt::NoFocus);
    auto* kindLabel = new QLabel(ui(texts::kConfigurationLabel), central);
    kindLabel->setObjectName("configurationLabel");
    functionList_ = new QComboBox(central);
    functionList_->setObjectName("functionList");
    // The labels name their boxes for a screen reader.
    socketLabel->setBuddy(socketText_);
    kindLabel->setBuddy(functionList_);
    row->addWidget(socketLabel);
    row->addWidget(socketText_, 1);
    row->addSpacing(12);
    row->addWidget(kindLabel);
    row->addWidget(functionList_, 1);
    layout->addLayout(row);
    connect(functionList_, &QComboBox::activated, this, [this] {
        const auto chosen = static_cast<EditorKind>(functionList_->currentData().toInt());
        if (shownKind_ != chosen) {
            changeKind();
        }
    });

    EditorContext context{*services_.prompter,
                          instruments_,
                          percussion_,
                          controllers_,
                          working_,
                          nullptr,
                          nullptr,
                          {}};
    context.document = &doc_;
    context.auditionSink = services_.auditionSink;
    context.runDialog = [this](QDialog& d) { return runDialog(d); };
    editors_ = new EditorPanel(context, central);
    // The lists are read when the first editor that names things from them is made, after
    // the first paint (the editors the context refers to see them then).
    editors_->beforeEditors([this] { loadNameListsOnce(); });
    layout->addWidget(editors_, 1);
    connect(editors_, &EditorPanel::applied, this, &MainWindow::onApplied);
    connect(editors_, &EditorPanel::cancelled, this, &MainWindow::onCancelled);

    gauge_ = new FuelGauge(central);
    layout->addWidget(gauge_);
    setCentralWidget(central);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Show events come again, for instance after hiding and showing; the flag keeps placement and
    // set-up to the first one.
    if (!setUpQueued_) {
        setUpQueued_ = true;
        // Placed centred, its top a third of its own height below the top of the screen.
        if (const QScreen* s = screen(); s != nullptr && !isMaximized()) {
            const QRect area = s->availableGeometry();
            const QSize size = frameGeometry().size();
            // A frame of 1000 by 600 on a free area of 1920 by 1080 at 0,0 goes to x = 460 and y =
            // 200.
            move(area.x() + (area.width() - size.width()) / 2, area.y() + size.height() / 3);
        }
        // Queued, so that set-up runs from the event loop after this show event has been dealt
        // with.
        QMetaObject::invokeMethod(this, &MainWindow::setUp, Qt::QueuedConnection);
    }
}

void MainWindow::setUp() {
    if (setUpDone_) {
        return;
    }
    recent_ = loadRecentFiles(*services_.settings);
    menu_->showRecentFiles(recent_);
    doc_.currentFileName.clear();

    functionList_->clear();
    for (const EditorEntry& entry : editorEntries()) {
        functionList_->addItem(ui(entry.listText), static_cast<int>(entry.kind));
    }
    selectKindInCombo(EditorKind::None);
    refreshFromDocument();
    selectSocket(0);
    fitToContents();
    // Opening the MIDI system takes longer than all of the above (tens of ms on JACK): the
    // window is painted first. A window that cannot be painted now does not wait.
    if (isMinimized() || !isVisible()) {
        startDevices();
    } else {
        devicesAfterPaint_ = true;
        update();
    }
}

void MainWindow::fitToContents() {
    // A window of no stored size takes the size its lists and pages ask for, once the
    // layouts know of the pages just made.
    if (!WindowSettings::load(*services_.settings).stored() && !isMaximized()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        resize(size().expandedTo(sizeHint()));
    }
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    if (devicesAfterPaint_) {
        // Cleared before queueing, so that further paints do not queue another start.
        devicesAfterPaint_ = false;
        // After this paint has reached the screen.
        QMetaObject::invokeMethod(this, &MainWindow::startDevices, Qt::QueuedConnection);
    }
}

void MainWindow::startDevices() {
    if (setUpDone_) {
        return;
    }
    // What the first paint did not need: the cursor over the sockets, the examples, the
    // editors not shown (the window grows to the widest of them on a first start) and the
    // name lists they use.
    panel_->showPlugCursor();
    listExamplesOnce();
    editors_->makeAllPages();
    fitToContents();
    devices_->initialise([this] { tellNoMidiDevices(); });
    // The window may have been minimised meanwhile; the devices follow its state.
    syncDevicesWithWindowState();
    setUpDone_ = true;
    Q_EMIT setUpFinished();
    raise();
    activateWindow();
}

void MainWindow::loadNameListsOnce() {
    if (std::exchange(nameListsLoaded_, true)) {
        return;
    }
    // The list in use of each kind is the first found.
    const NameListSearchPath folders = nameListSearchPath();
    instruments_ = loadNameLists(NameListKind::Instruments, folders).current();
    percussion_ = loadNameLists(NameListKind::Percussion, folders).current();
    controllers_ = loadNameLists(NameListKind::Controllers, folders).current();
}

void MainWindow::listExamplesOnce() {
    if (std::exchange(examplesListed_, true)) {
        return;
    }
    examples_ =
        listExamples(services_.exampleFolder.empty() ? exampleFolder() : services_.exampleFolder);
    menu_->showExamples(examples_);
}

// Takes sockets 0 to 15 and ignores others. currentSocket_ has to be set before the kind is
// selected, because changeKind reads the socket from there to check the kind and load the slot.
void MainWindow::selectSocket(int socket) {
    if (socket < 0 || socket >= kSocketCount) {
        return;
    }
    currentSocket_ = socket;
    socketText_->setText(socketName(socket));
    panel_->setCurrentSocket(socket);
    selectKindInCombo(classifyRecord(doc_.slots[static_cast<std::size_t>(socket)]));
}

void MainWindow::selectKindInCombo(EditorKind kind) {
    // Nothing is shown before the list is filled.
    if (functionList_->count() == 0) {
        return;
    }
    const EditorKind shown = showKindOnSocket(
        currentSocket_, kind, doc_, working_, *services_.prompter, [this](EditorKind k) {
            shownKind_ = k;
            // The whole window's F1 is the help of the editor it shows.
            setHelpTopic(this, help::editorHelpPage(k));
            const LoadOutcome outcome = editors_->showEditor(k, currentSocket_, doc_);
            if (outcome == LoadOutcome::CancelRequested) {
                shownKind_.reset();
            }
            return outcome;
        });
    // The list shows the kind whose editor shows, another one after a refusal.
    functionList_->setCurrentIndex(functionList_->findData(static_cast<int>(shown)));
}

void MainWindow::changeKind() {
    selectKindInCombo(static_cast<EditorKind>(functionList_->currentData().toInt()));
}

void MainWindow::reselect() {
    selectSocket(currentSocket_);
}

// Brings the display into line with doc_ after anything that may have changed it. It does not
// reload the editor; callers that replaced the records call reselect() as well, and do so first.
void MainWindow::refreshFromDocument() {
    history_->noteSaved();
    if (cards_ != nullptr) {
        // Asked for on each refresh, since a card command may have changed it. Without a box the
        // last value stays.
        currentCardSize_ = static_cast<unsigned>(cards_->currentCardSize());
    }
    setWindowTitle(windowCaption(fromUtf8(doc_.currentFileName), doc_.modified != 0));
    showSockets();
    const std::uint16_t used = estimateCardUsage(doc_);
    gauge_->showUsage(cardUsagePercent(used, currentCardSize_), used, currentCardSize_);
    gauge_->setCardSizeText(cardSizeName(currentCardSize_));
}

void MainWindow::showSockets() {
    std::array<FrontPanel::SocketState, kSocketCount> states;
    for (int s = 0; s < kSocketCount; ++s) {
        const auto at = static_cast<std::size_t>(s);
        const EditorKind kind = classifyRecord(doc_.slots[at]);
        // A kind without a registered editor gives an empty kind text, while the socket still
        // counts as used unless the kind is None.
        const auto entry = findEditor(kind);
        FrontPanel::SocketState& state = states[at];
        state.name = socketName(s);
        state.kind = entry ? ui(editorEntries()[*entry].listText) : QString();
        state.description = fromUtf8(text8ToUtf8(doc_.socketDescriptions[at].str()));
        state.used = kind != EditorKind::None;
    }
    panel_->showSockets(states);
}

void MainWindow::showStatusLine(const QString& line) {
    statusLine_->setText(line);
}

QString MainWindow::statusLine() const {
    return statusLine_->text();
}

// Writes the page's model into the document as one undo step named after the editor and the
// socket. A page without a model, or a kind that is not registered, has nothing to store and is
// left alone.
void MainWindow::onApplied(EditorKind kind) {
    const EditorPage* page = editors_->page(kind);
    const auto entry = findEditor(kind);
    if (page == nullptr || page->model() == nullptr || !entry) {
        return;
    }
    const QString text = fillText(
        texts::kChangeApply, {ui(editorEntries()[*entry].listText), socketName(currentSocket_)});
    changeDocument(text, [&] {
        frameworkCallback(doc_, currentSocket_, *page->model(), FrameworkAction::Apply, working_);
    });
    refreshFromDocument();
}

// The way into the history for edits: the caller passes the change as a function, so that the
// history can act around it. carriesFileName is set by the card read, whose edit may also clear
// the file name.
bool MainWindow::changeDocument(const QString& text, const std::function<void()>& edit,
                                bool carriesFileName) {
    return history_->change(text, edit, carriesFileName);
}

// An undo or redo may have replaced any record, so the audition output gets the set-up again and
// the current editor is reloaded from its slot. The refresh comes last because reloading can pass
// through frameworkCancel, which is given the document.
void MainWindow::afterHistoryStep() {
    programMapToAudition();
    reselect();
    refreshFromDocument();
}

void MainWindow::tellNoMidiDevices() {
    if (noMidiNotice(*services_.settings) == NoMidiNotice::MessageBox) {
        Message m;
        m.text = std::string(texts::kRequiresMidiSupport);
        m.caption = std::string(texts::kAppTitle);
        // It tells, and the program goes on with the virtual devices: information.
        m.icon = MessageIcon::Information;
        m.onTop = true;
        services_.prompter->show(m);
        noteNoMidiTold(*services_.settings);
    }
    showStatusLine(ui(texts::kNoMidiStatus));
}

void MainWindow::onCancelled(EditorKind) {
    // The kind to return to comes from frameworkCancel; selecting it reloads the editor from the
    // stored slot, even if that is the kind already shown.
    selectKindInCombo(frameworkCancel(doc_, currentSocket_, working_));
    refreshFromDocument();
}

void MainWindow::programMapToAudition() {
    if (services_.auditionSink != nullptr) {
        sendAuditionSetup(doc_, *services_.auditionSink, nullptr);
    }
}

void MainWindow::chooseSoundFont() {
    SynthSettings synth = SynthSettings::load(*services_.settings);
    // A chooser given in the services takes the place of the window's own dialog. No path means
    // that the user cancelled, and the settings stay as they were.
    const auto path = services_.chooseSoundFont ? services_.chooseSoundFont(synth.soundFont)
                                                : askForSoundFont(this, synth.soundFont);
    if (!path) {
        return;
    }
    synth.soundFont = *path;
    // Has to be saved before the command runs: runCommand receives just a number, so the new path
    // is not passed along with it.
    synth.save(*services_.settings);
    // Heard at once: the built-in synthesiser starts again with it as the audition output.
    runCommand(command::kBuiltInSynthesiser);
}

// Common frame for the commands that write to or alter the card. Without a box, or while another
// transfer runs, nothing happens. The result is not looked at here, and the display is refreshed
// after success and failure alike.
void MainWindow::runCardCommand(const std::function<Result(CardCommands&)>& operation) {
    if (cards_ == nullptr || cards_->busy()) {
        return;
    }
    operation(*cards_);
    refreshFromDocument();
}

void MainWindow::readFromCard() {
    if (cards_ == nullptr || cards_->busy()) {
        return;
    }
    // A save asked for here does not enter the recent files.
    if (!files_->askToSave(false)) {
        refreshFromDocument();
        return;
    }
    refreshFromDocument();
    changeDocument(
        ui(texts::kChangeCardRead),
        [this] {
            const Result r = cards_->readConfigurationFromCard(doc_);
            // A failed read leaves the document as it was.
            if (isSuccess(r)) {
                // Each socket's description as its editor writes it.
                editors_->describeAll(doc_);
            }
        },
        true);
    programMapToAudition();
    reselect();
    refreshFromDocument();
}

// Shared ending for opening a file, a recent file or an example. The history and the editor are
// reset on success only; otherwise the open editor keeps what the user has typed.
void MainWindow::afterRead(Result r) {
    if (isSuccess(r)) {
        // Another file: nothing of the old one to undo.
        history_->reset();
        reselect();
    }
    programMapToAudition();
    // Also when nothing was read: a save asked for before may have named and cleared it.
    refreshFromDocument();
}

void MainWindow::openFile(const std::string& path) {
    afterRead(files_->openPath(path));
}

const std::vector<MainWindow::CommandEntry>& MainWindow::commandTable() {
    using namespace command;
    static const std::vector<CommandEntry> table = {
        {kNew, [](MainWindow& w) { w.newFile(); }},
        {kOpen, [](MainWindow& w) { w.afterRead(w.files_->open()); }},
        {kSave,
         [](MainWindow& w) {
             w.files_->save(false);
             w.refreshFromDocument();
         }},
        {kSaveAs,
         [](MainWindow& w) {
             w.files_->save(true);
             w.refreshFromDocument();
         }},
        {kExit, [](MainWindow& w) { w.close(); }},
        {kEditDescription, [](MainWindow& w) { w.editDescription(); }},
        {kPrintDescription, [](MainWindow& w) { w.printDescription(); }},
        {kProgramMap, [](MainWindow& w) { w.editProgramMap(); }},
        {kAbout, [](MainWindow& w) { w.showAbout(); }},
        {kChooseSoundFont, [](MainWindow& w) { w.chooseSoundFont(); }},
        {kWriteCard,
         [](MainWindow& w) {
             w.runCardCommand([&w](CardCommands& c) { return c.writeConfigurationToCard(w.doc_); });
         }},
        {kFormatCard, [](MainWindow& w) { w.runCardCommand(&CardCommands::formatCard); }},
        {kEraseCard, [](MainWindow& w) { w.runCardCommand(&CardCommands::eraseCard); }},
        {kWriteProtect, [](MainWindow& w) { w.runCardCommand(&CardCommands::toggleWriteProtect); }},
        {kCopyProtect, [](MainWindow& w) { w.runCardCommand(&CardCommands::toggleCopyProtect); }},
        {kReadCard, [](MainWindow& w) { w.readFromCard(); }},
        {kHelpContents, [](MainWindow& w) { w.openHelp({}); }},
        {kHelpSearch, [](MainWindow& w) { w.openHelp("search"); }},
        {kUndo, [](MainWindow& w) { w.history_->undo(); }},
        {kRedo, [](MainWindow& w) { w.history_->redo(); }},
        // Shared configurations
        {kCompareWith, [](MainWindow& w) { w.compareWithFile(); }},
        // Playing.
        {kPlayConfiguration,
         [](MainWindow& w) {
             playConfiguration(w.doc_, w.services_.auditionSink, *w.services_.prompter, &w,
                               [&w](QDialog& d) { return w.runDialog(d); });
         }},
        {kMidiMonitor, [](MainWindow& w) { w.showMidiMonitor(); }},
    };
    return table;
}

// Sends a command number to whoever handles it, in a fixed order: sockets, devices, examples,
// recent files, card safety, then the table. The first taker ends the search. The ranges include
// their first number and exclude their end, so kFirstSocket + 3 selects socket 3 and kFirstSocket
// + 16 is passed on.
void MainWindow::runCommand(int number) {
    using namespace command;
    if (number >= kFirstSocket && number < kFirstSocket + kSocketCount) {
        selectSocket(number - kFirstSocket);
        return;
    }
    if (devices_->select(number)) {
        // An audition output just chosen gets the configuration's set-up; the built-in
        // synthesiser starts with none.
        programMapToAudition();
        return;
    }
    if (number >= kFirstExample && number < kFirstExample + kExampleItemCount) {
        openExample(number - kFirstExample);
        return;
    }
    if (number >= kFirstRecentFile && number < kFirstRecentFile + int(kRecentFileCount)) {
        afterRead(files_->openRecent(static_cast<std::size_t>(number - kFirstRecentFile)));
        return;
    }
    if (safety_->run(number)) {
        refreshFromDocument();
        return;
    }
    const auto& table = commandTable();
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [number](const CommandEntry& e) { return e.number == number; });
    // A number that nobody knows is dropped without a message.
    if (entry != table.end()) {
        entry->run(*this);
    }
    if (menu_->action(number) != nullptr && files_) {
        menu_->showRecentFiles(recent_);
    }
}

void MainWindow::openExample(int item) {
    // The range of example commands may be larger than the number of examples found, so the index
    // is checked. Menu items and examples_ share one order, which makes the item number the index.
    if (item < 0 || item >= static_cast<int>(examples_.size())) {
        return;
    }
    afterRead(files_->openExample(examples_[static_cast<std::size_t>(item)].path.string()));
}

void MainWindow::compareWithFile() {
    const auto other = files_->chooseFileToCompare();
    if (!other) {
        return;
    }
    // The configuration as a save would write it.
    auto current = std::make_unique<ConfigurationDocument>(doc_);
    buildProgramMap(*current);
    const std::string report =
        formatConfigurationDiff(compareConfigurations(*current, *other), false);
    CompareWindow window(std::filesystem::path(other->currentFileName).filename().string(), report,
                         this);
    runDialog(window);
}

void MainWindow::newFile() {
    // False leaves everything as it was. After a new configuration the history starts over, so the
    // old one cannot be reached by undo.
    if (files_->newConfiguration()) {
        history_->reset();
        programMapToAudition();
        selectSocket(0);
        refreshFromDocument();
    }
}

void MainWindow::editDescription() {
    DescriptionDialog dialog(doc_, *services_.prompter, this);
    // The dialog runs inside the edit function, so what it changes in doc_ before it closes
    // belongs to a single undo step.
    changeDocument(ui(texts::kChangeDescription), [&] { runDialog(dialog); });
    refreshFromDocument();
}

void MainWindow::printDescription() {
    std::string why;
    const Result r = printThroughModule(
        doc_, this, [this](QDialog& d) { return runDialog(d); }, why, services_.printModule);
    if (r != Result::Success && !why.empty()) {
        showError(*services_.prompter, formatText(texts::kPrintingUnavailable, why),
                  std::string(texts::kAppTitle));
    }
}

void MainWindow::editProgramMap() {
    loadNameListsOnce();
    ProgramMapDialog dialog(doc_, instruments_, *services_.prompter, this);
    changeDocument(ui(texts::kChangeProgramMap), [&] { runDialog(dialog); });
    refreshFromDocument();
    programMapToAudition();
}

void MainWindow::openHelp(const std::string& topic) {
    if (services_.openHelp) {
        services_.openHelp(topic);
    }
}

void MainWindow::showMidiMonitor() {
    // Made on first use and then kept: choosing the command again brings the same window to the
    // front.
    if (monitorWindow_ == nullptr) {
        if (services_.monitor == nullptr) {
            // Static, so that the clock outlives ownMonitor_, which is made with it.
            static SteadyClock clock;
            ownMonitor_ = std::make_unique<MidiMonitor>(clock);
            services_.monitor = ownMonitor_.get();
        }
        MidiMonitorWindow::Services services;
        services.prompter = services_.prompter;
        services.chooseSaveFile = services_.chooseMonitorFile;
        services.openHelp = [this](const std::string& topic) { openHelp(topic); };
        monitorWindow_ = new MidiMonitorWindow(*services_.monitor, services, this);
    }
    monitorWindow_->show();
    monitorWindow_->raise();
    monitorWindow_->activateWindow();
}

void MainWindow::showAbout() {
    AboutDialog about(this, services_.debugInfo);
    if (cards_ != nullptr) {
        // Asked while the box is up; a box that does not answer fills its fields only
        // after the exchange's time-out, and the window goes on meanwhile.
        about.showStatusWhenAnswered(cards_->askStatus());
    } else {
        // Without a box there is nobody to ask, and the dialog is told at once that there is no
        // status.
        about.showStatus(std::nullopt);
    }
    runDialog(about);
}

int MainWindow::runDialog(QDialog& dialog) {
    // Modal to the window only, so that the help F1 opens from it can be read.
    if (dialog.parentWidget() != nullptr) {
        dialog.setWindowModality(Qt::WindowModal);
    }
    return services_.runDialog ? services_.runDialog(dialog) : dialog.exec();
}

// Closes the monitor window and hides the editors while the devices are still open, then shuts the
// devices down. The wait cursor is an application-wide stack, so each set needs its restore.
void MainWindow::exitProgram() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (monitorWindow_ != nullptr) {
        monitorWindow_->close();
    }
    editors_->hideAllEditors();
    devices_->shutdown();
    QApplication::restoreOverrideCursor();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the window is Exit: it asks first, and Cancel keeps the program running.
    if (!exiting_) {
        // Staying open still redraws the recent files, because a save made while asking may have
        // changed the list.
        if (!files_->askToSave()) {
            menu_->showRecentFiles(recent_);
            event->ignore();
            return;
        }
        // Set before the shutdown: from here on syncDevicesWithWindowState does nothing and cannot
        // reopen the devices, and a second close event is accepted without asking again.
        exiting_ = true;
        storeWindowSize(*this, *services_.settings);
        exitProgram();
    }
    event->accept();
}

// Minimising, restoring and maximising all arrive as a window state change; sorting out which it
// was is left to the method called.
void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        syncDevicesWithWindowState();
    }
}

// Tells the devices whether the window is minimised. It may be called at any time after the
// constructor made the devices, and calling it again without a change in state does not send the
// audition set-up twice.
void MainWindow::syncDevicesWithWindowState() {
    // During a card transfer the devices stay open; the transfer's end comes back here.
    if (exiting_ || (cards_ != nullptr && cards_->busy())) {
        return;
    }
    // Read before the state is passed on, to notice the step from closed to open. Restoring a
    // minimised window goes from false to true and sends the set-up; maximising one with open
    // devices is true both times and sends nothing.
    const bool wereOpen = devices_->devicesOpen();
    devices_->windowMinimised(isMinimized());
    // Ports that came or went during a transfer.
    devices_->followPending();
    // Reopened: the built-in synthesiser has started afresh and needs the set-up again.
    if (!wereOpen && devices_->devicesOpen()) {
        programMapToAudition();
    }
}

} // namespace trimbelo::gui
