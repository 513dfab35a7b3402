#pragma once

#include "ConduoSettings.h"
#include "LinkAnimation.h"
#include "LinkDevices.h"

#include "DeviceFollower.h"

#include "common/Prompter.h"

#include <QMainWindow>
#include <QPixmap>
#include <QTimer>

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;

namespace trimbelo::link {

struct ConduoWindowServices {
    LinkDevices* devices = nullptr; // outlives the window
    Prompter* prompter = nullptr;   // every box the window shows
    bool testMode = false;
    ConduoSettings stored;
};

// Conduo's one window: the picture, the link button, the device menus and, in test mode,
// the test facility. Everything here runs on the GUI thread; the link itself forwards on
// the MIDI input thread and hands only the test reply over, as a queued call.
class ConduoWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit ConduoWindow(ConduoWindowServices services, QWidget* parent = nullptr);
    ~ConduoWindow() override;

    // Opening the window: the device menus (or the message that there is no MIDI), the
    // devices, the place on the screen and the timer. Called once.
    void start();

    // The device choices, to be stored at exit; a missing device as the index it had.
    ConduoSettings choices() const;
    bool devicesOpen() const { return devicesOpen_; }
    bool midiSupported() const { return midiSupported_; }
    const LinkAnimation& animation() const { return animation_; }
    const QTimer& timer() const { return timer_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void toggleLink();
    void tick();
    void testTrimbelo();
    void showTestReply(const StatusRecord& status);
    void showPicture();
    void buildDeviceMenus();
    void addTestMenu();
    void placeOnScreen();
    void openDevices();
    void closeDevices();
    void openInput();
    void openOutput();
    void openComms();
    void chooseInput(std::uint32_t index);
    void chooseOutput(std::uint32_t index);
    void chooseComms(std::uint32_t index);
    // The device menus rebuilt from the ports as they are now; a chosen device that went is
    // closed and shown as missing, and opened again when a port of its name is back.
    void followDevices();
    void rebuildDeviceMenus();
    QMenu* deviceMenu(std::string_view title, const std::vector<std::string>& names,
                      std::uint32_t chosen, const std::string& chosenName, int commandBase,
                      const QString& prefix, void (ConduoWindow::*choose)(std::uint32_t));
    QMenu* inputMenu();
    QMenu* outputMenu();
    QMenu* commsMenu();

    ConduoWindowServices services_;
    ConduoSettings choices_;
    LinkAnimation animation_;
    std::array<QPixmap, LinkAnimation::kPictures> pictures_;
    std::vector<std::string> inputs_;
    std::vector<std::string> outputs_;
    QLabel* picture_ = nullptr;
    QPushButton* button_ = nullptr;
    QMenu* testMenu_ = nullptr;
    QMenu* inputMenu_ = nullptr;
    QMenu* outputMenu_ = nullptr;
    QMenu* commsMenu_ = nullptr;
    midi::ChosenNames names_; // input, output and (as the audition role) comms
    ConduoSettings beforeMissing_;
    bool followPending_ = false;
    QTimer timer_;
    std::deque<StatusRecord> pendingReplies_;
    bool replyBoxUp_ = false;
    bool started_ = false;
    bool midiSupported_ = false;
    bool devicesOpen_ = false;
};

} // namespace trimbelo::link
