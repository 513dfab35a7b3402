/*
 * Shows the link's picture, button and device menus, and drives the ports through
 * services_.devices. start() reads the device lists, builds the menus, opens the ports and begins
 * watching for changes. Calls from the MIDI input and the port watcher are queued to the window's
 * own thread before they touch its state. choices_ holds indices into inputs_ and outputs_, and
 * names_ the matching names; both must change together with the lists. Minimising closes the ports
 * and restoring opens them again.
 */
#include "ConduoWindow.h"

#include "DeviceMenu.h"
#include "LinkPictures.h"
#include "TestReply.h"

#include "common/Format.h"
#include "common/Texts.h"
#include "shared/UiText.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace trimbelo::link {

namespace {
constexpr double kTestModeWidthFactor = 1.2;
constexpr int kMargin = 12;

// An index beyond the list gives an empty name, as when a stored choice is 3 and only two devices
// are present.
std::string nameAt(const std::vector<std::string>& names, std::uint32_t index) {
    return index < names.size() ? names[index] : std::string();
}
} // namespace

// choices_ is read from services_.stored, so services_ must be declared before choices_ in the
// class: members are initialised in that order, and the parameter has been moved from.
ConduoWindow::ConduoWindow(ConduoWindowServices services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)), choices_(services_.stored) {
    setObjectName(QStringLiteral("conduoWindow"));
    setWindowTitle(gui::ui(texts::kConduoTitle));
    setWindowIcon(linkIcon());
    const qreal ratio = devicePixelRatioF();
    // All pictures are made once, for the pixel ratio at this moment; the animation then only
    // swaps pixmaps.
    for (int i = 0; i < LinkAnimation::kPictures; ++i) {
        pictures_[static_cast<std::size_t>(i)] = linkPicture(i, ratio);
    }

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kMargin);
    picture_ = new QLabel(central);
    picture_->setObjectName(QStringLiteral("picture"));
    picture_->setFixedSize(kPictureSize);
    layout->addWidget(picture_, 0, Qt::AlignHCenter);
    button_ = new QPushButton(gui::ui(texts::kConduoStartLink), central);
    button_->setObjectName(QStringLiteral("linkButton"));
    button_->setDefault(true);
    layout->addWidget(button_, 0, Qt::AlignHCenter);
    setCentralWidget(central);
    connect(button_, &QPushButton::clicked, this, [this] { toggleLink(); });
    showPicture();

    timer_.setInterval(LinkAnimation::kTickMs);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
}

ConduoWindow::~ConduoWindow() {
    // The watcher's thread must not post to a window that has gone.
    services_.devices->watchPorts({});
    timer_.stop();
    // After the input has closed no reply can be handed to this window any more.
    if (devicesOpen_) {
        closeDevices();
    }
    // Calls already queued for this window need no care: Qt drops them when their context object
    // is destroyed.
    services_.devices->setStatusReplyHandler({});
}

// Runs once, and a second call does nothing. The lists must be read before the menus are built
// from them, and the menus must exist before the window is measured.
void ConduoWindow::start() {
    if (started_) {
        return;
    }
    started_ = true;
    inputs_ = services_.devices->inputNames();
    outputs_ = services_.devices->outputNames();
    // A link needs both ends, so one empty list is enough to go without MIDI.
    midiSupported_ = !inputs_.empty() && !outputs_.empty();
    if (midiSupported_) {
        buildDeviceMenus();
    }
    // The plain window fits the picture and the device menus; test mode widens it.
    const int base =
        std::max(centralWidget()->sizeHint().width(), menuBar()->sizeHint().width() + 2 * kMargin);
    // Added after base was measured, so its own width is not counted: a base of 200 gives 240 in
    // test mode.
    if (services_.testMode) {
        addTestMenu();
    }
    const int width = services_.testMode ? static_cast<int>(base * kTestModeWidthFactor) : base;
    setFixedSize(width, sizeHint().height());
    placeOnScreen();
    if (!midiSupported_) {
        // The window stays, without device menus, devices or timer.
        showError(*services_.prompter, std::string(texts::kConduoNeedsMidi),
                  std::string(texts::kConduoTitle));
        return;
    }
    services_.devices->setStatusReplyHandler([this](const StatusRecord& status) {
        // From the MIDI input thread: the box waits in the window's queue.
        QMetaObject::invokeMethod(
            this, [this, status] { showTestReply(status); }, Qt::QueuedConnection);
    });
    // An index loses its meaning when the list changes, so the names are kept for followDevices()
    // to hand on.
    names_ = midi::namesOf(midi::DeviceLists::of(inputs_, outputs_),
                           {choices_.inDevice, choices_.outDevice, choices_.outComms});
    openDevices();
    timer_.start();
    // Watching starts last, when the menus, names and ports that followDevices() works on are in
    // place.
    services_.devices->watchPorts([this] {
        QMetaObject::invokeMethod(
            this, [this] { followDevices(); }, Qt::QueuedConnection);
    });
}

namespace {
// The names with the missing device's entry after them, and the entry to check.
std::vector<std::string> entriesOf(std::vector<std::string> names, std::uint32_t& checked,
                                   const std::string& name) {
    // checked goes in as the marker and comes out as a real index: with two names and a missing
    // device it becomes 2, the place of the entry added.
    if (checked == midi::kMissingDevice) {
        checked = static_cast<std::uint32_t>(names.size());
        names.push_back(formatText(texts::kMissingDeviceEntry, name));
    }
    return names;
}

} // namespace

QMenu* ConduoWindow::deviceMenu(std::string_view title, const std::vector<std::string>& names,
                                std::uint32_t chosen, const std::string& chosenName,
                                int commandBase, const QString& prefix,
                                void (ConduoWindow::*choose)(std::uint32_t)) {
    // A copy, because entriesOf() rewrites it, while chosen must still tell below whether the
    // device is missing.
    std::uint32_t checked = chosen;
    const std::vector<std::string> entries = entriesOf(names, checked, chosenName);
    QMenu* menu = makeDeviceMenu(
        gui::ui(title), entries, checked, commandBase, prefix,
        [this, choose](std::uint32_t i) { (this->*choose)(i); }, this);
    // A missing device's entry cannot be chosen until it is back.
    if (chosen == midi::kMissingDevice && !menu->actions().isEmpty()) {
        menu->actions().back()->setEnabled(false);
    }
    return menu;
}

QMenu* ConduoWindow::inputMenu() {
    return deviceMenu(texts::kConduoInputMenu, inputs_, choices_.inDevice, names_.input,
                      kInputCommandBase, QStringLiteral("inputDevice"), &ConduoWindow::chooseInput);
}

QMenu* ConduoWindow::outputMenu() {
    return deviceMenu(texts::kConduoOutputMenu, outputs_, choices_.outDevice, names_.output,
                      kOutputCommandBase, QStringLiteral("outputDevice"),
                      &ConduoWindow::chooseOutput);
}

QMenu* ConduoWindow::commsMenu() {
    return deviceMenu(texts::kConduoCommsMenu, outputs_, choices_.outComms, names_.audition,
                      kCommsCommandBase, QStringLiteral("commsDevice"), &ConduoWindow::chooseComms);
}

// The input and output menus must exist already. That holds because followDevices() gets this far
// only with the devices open, and start() builds the menus before opening them.
void ConduoWindow::rebuildDeviceMenus() {
    const auto replace = [](QWidget* holder, QMenu*& old, QMenu* fresh) {
        // The new entry goes in before the old one is removed, so the old one marks the place and
        // the order of the menus stays the same.
        holder->insertAction(old->menuAction(), fresh->menuAction());
        holder->removeAction(old->menuAction());
        delete old; // never from its own entry: the follow comes queued

        old = fresh;
    };
    replace(menuBar(), inputMenu_, inputMenu());
    replace(menuBar(), outputMenu_, outputMenu());
    if (commsMenu_ != nullptr) {
        replace(testMenu_, commsMenu_, commsMenu());
    }
}

// Brings the lists, choices, ports and menus into line with the devices now present. The old
// indices are kept in before, the new ones replace choices_, and then ports are closed or opened
// for the roles that changed.
void ConduoWindow::followDevices() {
    if (!devicesOpen_) {
        followPending_ = true; // minimised: followed when restored
        return;
    }
    followPending_ = false;
    const bool reopenAll = services_.devices->dropDeadPorts();
    inputs_ = services_.devices->inputNames();
    outputs_ = services_.devices->outputNames();
    const midi::ChosenDevices before{choices_.inDevice, choices_.outDevice, choices_.outComms};
    const midi::FollowedDevices followed =
        midi::followDevices(midi::DeviceLists::of(inputs_, outputs_), before, names_);
    choices_.inDevice = followed.chosen.input;
    choices_.outDevice = followed.chosen.output;
    choices_.outComms = followed.chosen.audition;
    names_ = followed.names;
    // Opens by the new lists and choices_, so it may run only after both have been replaced.
    const auto open = [this](DeviceRole role) {
        if (role == DeviceRole::Input) {
            openInput();
        } else if (role == DeviceRole::Output) {
            openOutput();
        } else if (services_.testMode) {
            openComms();
        }
    };
    for (const midi::RoleChange& c : followed.changes) {
        // A device that is back is opened. Any other change is handled as a loss: its old index is
        // kept for choices(), then its port is closed.
        if (c.change == midi::DeviceChange::Back) {
            open(c.role);
            continue;
        }
        const std::uint32_t was = c.role == DeviceRole::Input    ? before.input
                                  : c.role == DeviceRole::Output ? before.output
                                                                 : before.audition;
        if (c.role == DeviceRole::Input) {
            beforeMissing_.inDevice = was;
            services_.devices->closeInput();
        } else if (c.role == DeviceRole::Output) {
            beforeMissing_.outDevice = was;
            services_.devices->closeOutput();
        } else {
            beforeMissing_.outComms = was;
            services_.devices->closeComms();
        }
    }
    if (reopenAll) {
        // The ports that stayed chosen lost their clients with the server.
        for (const DeviceRole role :
             {DeviceRole::Output, DeviceRole::Audition, DeviceRole::Input}) {
            // Roles in the change list were opened or closed above, so only the others are opened
            // here.
            const bool changed =
                std::any_of(followed.changes.begin(), followed.changes.end(),
                            [role](const midi::RoleChange& c) { return c.role == role; });
            if (!changed) {
                open(role);
            }
        }
    }
    rebuildDeviceMenus();
}

// Gives the choices to store, with the old index in place of a missing-device marker. If output 2
// is unplugged, choices_.outDevice becomes the marker and beforeMissing_.outDevice 2, and 2 is
// what gets stored.
ConduoSettings ConduoWindow::choices() const {
    ConduoSettings stored = choices_;
    if (stored.inDevice == midi::kMissingDevice) {
        stored.inDevice = beforeMissing_.inDevice;
    }
    if (stored.outDevice == midi::kMissingDevice) {
        stored.outDevice = beforeMissing_.outDevice;
    }
    if (stored.outComms == midi::kMissingDevice) {
        stored.outComms = beforeMissing_.outComms;
    }
    return stored;
}

void ConduoWindow::buildDeviceMenus() {
    inputMenu_ = inputMenu();
    outputMenu_ = outputMenu();
    menuBar()->addMenu(inputMenu_);
    menuBar()->addMenu(outputMenu_);
}

void ConduoWindow::addTestMenu() {
    testMenu_ = menuBar()->addMenu(gui::ui(texts::kConduoTestMenu));
    testMenu_->setObjectName(QStringLiteral("testMenu"));
    // The comms menu exists only in test mode with MIDI present, which is why rebuildDeviceMenus()
    // checks for it first.
    if (midiSupported_) {
        commsMenu_ = commsMenu();
        testMenu_->addMenu(commsMenu_);
    }
    QAction* test = testMenu_->addAction(gui::ui(texts::kConduoTestTrimbelo));
    test->setObjectName(QStringLiteral("testTrimbelo"));
    test->setProperty("command", kTestTrimbeloCommand);
    connect(test, &QAction::triggered, this, [this] { testTrimbelo(); });
}

void ConduoWindow::placeOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    // The frame is known only once the native window exists; before that the placement
    // would go by the inside alone.
    winId();
    const QSize frame = frameGeometry().size().expandedTo(size());
    // Centred across, and a third of the frame's own height below the top: a 200 by 300 frame on a
    // 1000 wide area at 0, 0 goes to 400, 100.
    move(area.x() + (area.width() - frame.width()) / 2, area.y() + frame.height() / 3);
}

// animation_ holds whether the link is on; the devices, the button's text and the picture are all
// set from it after the toggle.
void ConduoWindow::toggleLink() {
    animation_.toggle();
    services_.devices->setLinkOn(animation_.linkOn());
    button_->setText(
        gui::ui(animation_.linkOn() ? texts::kConduoStopLink : texts::kConduoStartLink));
    showPicture();
}

void ConduoWindow::tick() {
    const int before = animation_.picture();
    animation_.tick();
    // Most of the work is saved when a tick leaves the picture as it was.
    if (animation_.picture() != before) {
        showPicture();
    }
}

void ConduoWindow::showPicture() {
    const int index = animation_.picture();
    picture_->setPixmap(pictures_[static_cast<std::size_t>(index)]);
    picture_->setProperty("pictureIndex", index);
}

void ConduoWindow::testTrimbelo() {
    // The reply comes back on the input, while the link runs; nothing waits for it here.
    services_.devices->sendStatusRequest();
}

void ConduoWindow::showTestReply(const StatusRecord& status) {
    // A reply that comes while a box is up waits for it to close, as in a message queue,
    // rather than opening a box over the box.
    pendingReplies_.push_back(status);
    // If the open box runs an event loop, this method can be entered again from it. The inner call
    // only adds its reply to the queue and returns, and the outer loop shows it once the box has
    // closed.
    if (replyBoxUp_) {
        return;
    }
    replyBoxUp_ = true;
    while (!pendingReplies_.empty()) {
        Message box;
        box.text = testReplyText(pendingReplies_.front());
        box.caption = std::string(texts::kConduoTestCaption);
        box.buttons = MessageButtons::Ok;
        // Taken off before the box opens, so that the queue then holds only replies still to be
        // shown.
        pendingReplies_.pop_front();
        services_.prompter->show(box);
    }
    replyBoxUp_ = false;
}

void ConduoWindow::openInput() {
    services_.devices->openInput(nameAt(inputs_, choices_.inDevice));
}

void ConduoWindow::openOutput() {
    services_.devices->openOutput(nameAt(outputs_, choices_.outDevice));
}

void ConduoWindow::openComms() {
    services_.devices->openComms(nameAt(outputs_, choices_.outComms));
}

void ConduoWindow::openDevices() {
    // The output before the input, so that the first message in has somewhere to go.
    openOutput();
    if (services_.testMode) {
        openComms();
    }
    openInput();
    // followDevices(), changeEvent() and the destructor go by this flag to tell whether the ports
    // are in use.
    devicesOpen_ = true;
}

// The input closes first, so that no message arrives after its output has gone.
void ConduoWindow::closeDevices() {
    services_.devices->closeInput();
    services_.devices->closeOutput();
    if (services_.testMode) {
        services_.devices->closeComms();
    }
    devicesOpen_ = false;
}

// Like the two methods below, closes the old port first, then sets index and name together, so
// that a later followDevices() looks for the device just chosen. The index always fits the list,
// as a missing device's extra entry is disabled.
void ConduoWindow::chooseInput(std::uint32_t index) {
    services_.devices->closeInput();
    choices_.inDevice = index;
    names_.input = nameAt(inputs_, index);
    openInput();
}

void ConduoWindow::chooseOutput(std::uint32_t index) {
    services_.devices->closeOutput();
    choices_.outDevice = index;
    names_.output = nameAt(outputs_, index);
    openOutput();
}

void ConduoWindow::chooseComms(std::uint32_t index) {
    services_.devices->closeComms();
    choices_.outComms = index;
    names_.audition = nameAt(outputs_, index);
    openComms();
}

void ConduoWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !midiSupported_) {
        return;
    }
    // Window state also changes on maximising, for example; the checks of devicesOpen_ make such
    // events do nothing.
    if (isMinimized()) {
        if (devicesOpen_) {
            closeDevices();
        }
    } else if (!devicesOpen_) {
        openDevices();
        // The follow comes after openDevices() because followDevices() only puts itself off again
        // while the devices are closed. The ports are thus first opened by the old lists and then
        // corrected.
        if (followPending_) {
            followDevices();
        }
    }
}

} // namespace trimbelo::link
