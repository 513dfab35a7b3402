#pragma once

#include "ConduoSettings.h"
#include "LinkAnimation.h"
#include "LinkDevices.h"

#include "common/Prompter.h"

#include <QMainWindow>
#include <QPixmap>
#include <QTimer>

#include <array>
#include <deque>
#include <string>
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

    // The device choices, to be stored at exit.
    const ConduoSettings& choices() const { return choices_; }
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

    ConduoWindowServices services_;
    ConduoSettings choices_;
    LinkAnimation animation_;
    std::array<QPixmap, LinkAnimation::kPictures> pictures_;
    std::vector<std::string> inputs_;
    std::vector<std::string> outputs_;
    QLabel* picture_ = nullptr;
    QPushButton* button_ = nullptr;
    QMenu* testMenu_ = nullptr;
    QTimer timer_;
    std::deque<StatusRecord> pendingReplies_;
    bool replyBoxUp_ = false;
    bool started_ = false;
    bool midiSupported_ = false;
    bool devicesOpen_ = false;
};

} // namespace trimbelo::link
