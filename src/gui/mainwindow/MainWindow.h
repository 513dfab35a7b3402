#pragma once

#include "common/Prompter.h"
#include "common/ResultCodes.h"
#include "document/ConfigurationDocument.h"
#include "document/NameLists.h"
#include "editors/framework/FrameworkCallback.h"
#include "examples/ExampleList.h"
#include "functions/SocketFunctionRecord.h"
#include "settings/RecentFiles.h"
#include "widgets/SocketName.h"

#include <QMainWindow>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QDialog;
class QLineEdit;

namespace trimbelo {
class BoxAccess;
class BoxConnection;
class MidiMonitor;
class MidiSink;
class SettingsStore;
} // namespace trimbelo

namespace trimbelo::gui {

class CardCommands;
class CardSafety;
class FoundBoxPorts;
class DeviceControl;
class DevicePorts;
class DocumentHistory;
class EditorPanel;
class FileCommands;
class FrontPanel;
class FuelGauge;
class MainMenu;
class MidiMonitorWindow;

// What the main window works with; the program passes the real ones, tests their fakes.
struct MainWindowServices {
    Prompter* prompter = nullptr;
    FileChooser* fileChooser = nullptr;
    SettingsStore* settings = nullptr;
    // Opens the help at a topic ("" for the contents, "search" for the keyword search).
    std::function<void(const std::string& topic)> openHelp;
    // The three MIDI ports; none: no Setup menu entries and nothing opened.
    DevicePorts* ports = nullptr;
    // The exchange with the box over the communications ports.
    BoxConnection* box = nullptr;
    // Holds the box for each card operation (one program at a time, the card file kept).
    BoxAccess* boxAccess = nullptr;
    // The audition output, which gets the program map's set-up.
    MidiSink* auditionSink = nullptr;
    // What the MIDI Monitor window shows; the program's taps on the box and the audition
    // output feed it. None: the window shows nothing.
    MidiMonitor* monitor = nullptr;
    // The file the monitor's lines are saved to; none: a file dialog.
    std::function<std::optional<std::string>()> chooseMonitorFile;
    // Runs a modal dialog and gives its result (QDialog::exec); tests answer it at once.
    std::function<int(QDialog&)> runDialog;
    // Asks for a SoundFont file, given the current one; none: the file dialog.
    std::function<std::optional<std::string>(const std::string& current)> chooseSoundFont;
    bool debugInfo = false;
    // The printing module's file; empty: the installed (or built) one.
    std::filesystem::path printModule;
    // The folder of the example configurations; empty: the installed (or built) ones.
    std::filesystem::path exampleFolder;
    // Setup, Find Trimbelo: the search on the MIDI ports; none: the command does nothing.
    FoundBoxPorts* boxFinder = nullptr;
    // The card backup file to save to (true) or restore from; none: the file dialog.
    std::function<std::optional<std::string>(bool save)> chooseBackupFile;
};

// The Configuration Builder's main window: the sockets on the front panel picture, the
// socket and its function kind, the editor of that kind, the card usage gauge, and the
// menus. It owns the one configuration document.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(const MainWindowServices& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    ConfigurationDocument& document() { return doc_; }
    const RecentFiles& recentFiles() const { return recent_; }
    int currentSocket() const { return currentSocket_; }
    unsigned currentCardSize() const { return currentCardSize_; }
    bool isSetUp() const { return setUpDone_; }
    bool devicesOpen() const;
    MainMenu& menu() { return *menu_; }
    // The MIDI Monitor window once View, MIDI Monitor has opened it, else null.
    MidiMonitorWindow* monitorWindow() const { return monitorWindow_; }

    // A command of the menus or a socket button (301-316).
    void runCommand(int number);
    // Opens a file as File, Open does with the chosen name (the command line's file).
    void openFile(const std::string& path);

    void selectSocket(int socket);
    void selectKindInCombo(EditorKind kind);
    // Sets every view that shows the document as a whole from it: the title bar, the
    // usage gauge and the card size.
    void refreshFromDocument();
    // A line in the status bar that tells what happened without asking anything (a device
    // that went or came back, a start without MIDI hardware); it stays until the next.
    void showStatusLine(const QString& line);
    QString statusLine() const;

    // Every change to the configuration goes through here: edit runs on the document,
    // and what it changed becomes one undo step named text ("Apply Chord Builder on
    // Switched socket 3"). carriesFileName: undoing brings the file name back too (a
    // card read). A command that replaces the configuration outright (New, Open) does not
    // come here; it calls history().reset(). True when the configuration changed.
    bool changeDocument(const QString& text, const std::function<void()>& edit,
                        bool carriesFileName = false);
    DocumentHistory& history() { return *history_; }

Q_SIGNALS:
    // The set-up after the first showing is done (the splash may close).
    void setUpFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A command of the menus: its number and what it does.
    struct CommandEntry {
        int number;
        void (*run)(MainWindow& window);
    };
    static const std::vector<CommandEntry>& commandTable();
    // The second half of the set-up, once the window has been painted: the MIDI devices.
    void startDevices();

    void buildWidgets();
    void fitToContents();
    void setUp();
    void changeKind();
    void reselect();
    void afterRead(trimbelo::Result r);
    void exitProgram();
    void showAbout();
    // A Programming menu command (none while one runs), then the views refreshed.
    void runCardCommand(const std::function<Result(CardCommands&)>& operation);
    void readFromCard();
    void newFile();
    void editDescription();
    void editProgramMap();
    void printDescription();
    void loadNameListsOnce();
    void listExamplesOnce();
    // Shared configurations: File, Open Example and Compare With...
    void openExample(int item);
    void compareWithFile();
    void openHelp(const std::string& topic);
    void programMapToAudition();
    void chooseSoundFont();
    void showMidiMonitor();
    void syncDevicesWithWindowState();
    int runDialog(QDialog& dialog);
    void onApplied(EditorKind kind);
    void onCancelled(EditorKind kind);
    // After an undo or redo: the editor of the current socket and every view reload.
    void afterHistoryStep();
    void tellNoMidiDevices();
    // The front panel's sockets as the document holds them (used, names, descriptions).
    void showSockets();

    MainWindowServices services_;
    ConfigurationDocument doc_;
    RecentFiles recent_;
    // The name lists in use: the first of each kind, read before the first editor that
    // names things from them (loadNameListsOnce); the editors refer to these.
    NameList instruments_;
    NameList percussion_;
    NameList controllers_;
    bool nameListsLoaded_ = false;
    bool examplesListed_ = false;
    WorkingCopies working_;
    int currentSocket_ = 0;
    // The kind whose editor the panel shows for the current socket; choosing it again in
    // the list must not reload the editor and drop its unapplied edits.
    std::optional<EditorKind> shownKind_;
    unsigned currentCardSize_ = 2048;
    bool setUpDone_ = false;
    bool setUpQueued_ = false;
    bool devicesAfterPaint_ = false;
    bool exiting_ = false;

    std::unique_ptr<FileCommands> files_;
    std::vector<ExampleEntry> examples_; // the Open Example items, in order
    MainMenu* menu_ = nullptr;
    DocumentHistory* history_ = nullptr;
    DeviceControl* devices_ = nullptr;
    CardCommands* cards_ = nullptr;
    CardSafety* safety_ = nullptr;
    FrontPanel* panel_ = nullptr;
    QLineEdit* socketText_ = nullptr;
    QComboBox* functionList_ = nullptr;
    QLabel* statusLine_ = nullptr;
    EditorPanel* editors_ = nullptr;
    FuelGauge* gauge_ = nullptr;
    MidiMonitorWindow* monitorWindow_ = nullptr;
    std::unique_ptr<MidiMonitor> ownMonitor_; // when the program gave none
};

} // namespace trimbelo::gui
