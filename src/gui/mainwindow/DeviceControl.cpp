#include "mainwindow/DeviceControl.h"

#include "common/Format.h"
#include "common/Texts.h"
#include "mainwindow/DevicePorts.h"
#include "mainwindow/SetupMenu.h"
#include "shared/UiText.h"
#include "widgets/Cursors.h"

#include "JackClientLock.h"

#include <QApplication>
#include <QPointer>

namespace trimbelo::gui {

DeviceControl::DeviceControl(DevicePorts* ports, Prompter& prompter, MainMenu& menu,
                             QObject* parent)
    : QObject(parent), ports_(ports), prompter_(prompter), setupMenu_(new SetupMenu(menu, this)) {
    connect(this, &DeviceControl::PortsChangedMessage, this, &DeviceControl::followDevices,
            Qt::QueuedConnection);
    // A JACK wait given up on (another program stuck in libjack) is said in the status
    // bar; it comes from whichever thread opened or closed, so it is queued to the
    // application, and this object is looked at only there. libjack's own lines are not
    // the user's business.
    const QPointer<DeviceControl> self(this);
    setJackNoticeHandler([self](JackNotice kind, const std::string& text) {
        if (kind != JackNotice::WaitGivenUp || QCoreApplication::instance() == nullptr) {
            return;
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, line = QString::fromStdString(text)] {
                if (self) {
                    Q_EMIT self->statusLine(line);
                }
            },
            Qt::QueuedConnection);
    });
}

DeviceControl::~DeviceControl() {
    setJackNoticeHandler({});
    // The watcher's thread must not signal an object that has gone.
    if (ports_ != nullptr) {
        ports_->watchPorts({});
    }
}

void DeviceControl::startUpError(std::string_view text) {
    Message m;
    m.text = std::string(text);
    m.caption = std::string(texts::kAppTitle);
    m.icon = MessageIcon::Error;
    m.onTop = true;
    prompter_.show(m);
}

void DeviceControl::initialise(const std::function<void()>& noMidiDevices) {
    if (ports_ == nullptr || initialised_) {
        return;
    }
    // Set before the ports are tried, so a failed start is not tried again; shutdown() still shuts
    // the ports down after it.
    initialised_ = true;
    if (isFailure(ports_->initPorts())) {
        startUpError(texts::kUnableToInitialise);
        return;
    }
    // Without a device of the MIDI system the virtual ones remain, so the program goes on.
    if (ports_->buildDeviceMenus() == Result::NoMidiDevice) {
        noMidiDevices();
    }
    setupMenu_->show(ports_->menus());
    // Open failures are reported by the ports, through the same prompter.
    ports_->openAllPorts();
    devicesOpen_ = true;
    // A device still gone since the last run is shown missing and waited for.
    QStringList lines;
    for (const std::string& name : ports_->missingDevices()) {
        lines << ui(formatText(texts::kDeviceGone, name));
    }
    if (!lines.isEmpty()) {
        Q_EMIT statusLine(lines.join(QLatin1Char(' ')));
    }
    ports_->watchPorts([this] { Q_EMIT PortsChangedMessage(); });
}

void DeviceControl::followDevices() {
    // Closed (minimised) or in a transfer: followed when that ends.
    if (ports_ == nullptr || !devicesOpen_ || (busy_ && busy_())) {
        followPending_ = true;
        return;
    }
    followPending_ = false;
    QStringList lines;
    for (const midi::RoleChange& c : ports_->followDevices()) {
        // A device that has gone needs no look at opened; one that is back has two texts,
        // depending on whether it could be opened.
        const std::string_view text = c.change == midi::DeviceChange::Gone ? texts::kDeviceGone
                                      : c.opened                           ? texts::kDeviceBack
                                                 : texts::kDeviceBackNotOpen;
        lines << ui(formatText(text, c.name));
    }
    // Done even when the list of changes is empty, because the devices on offer may have changed
    // without touching one that a role uses.
    setupMenu_->rebuild(ports_->menus());
    if (!lines.isEmpty()) {
        Q_EMIT statusLine(lines.join(QLatin1Char(' ')));
    }
}

void DeviceControl::followPending() {
    if (followPending_) {
        followDevices();
    }
}

bool DeviceControl::select(int command) {
    const SetupMenu::Choice* c = setupMenu_->choice(command);
    if (c == nullptr || ports_ == nullptr) {
        return false;
    }
    // Copied, because c points into the menu's own data and the copy stays valid whatever the
    // calls below do to the menu.
    const SetupMenu::Choice choice = *c;
    QApplication::setOverrideCursor(pianoCursor());
    switch (choice.role) {
    case SetupMenu::Role::Input:
        ports_->selectInputDevice(choice.value);
        break;
    case SetupMenu::Role::Output:
        ports_->selectOutputDevice(choice.value);
        break;
    case SetupMenu::Role::Audition:
        ports_->selectAuditionDevice(choice.value);
        break;
    }
    QApplication::restoreOverrideCursor();
    // A refused choice leaves the check marks where they were.
    setupMenu_->refresh(ports_->menus());
    return true;
}

void DeviceControl::windowMinimised(bool minimised) {
    if (ports_ == nullptr || !initialised_) {
        return;
    }
    if (minimised && devicesOpen_) {
        ports_->closeAllPorts();
        devicesOpen_ = false;
    } else if (!minimised && !devicesOpen_) {
        ports_->openAllPorts();
        devicesOpen_ = true;
        // Comes after devicesOpen_ is set, since followDevices() would otherwise put the notice
        // off again.
        followPending();
    }
}

void DeviceControl::shutdown() {
    if (ports_ != nullptr && initialised_) {
        // The watcher stops first, so no new notice comes from ports being shut down. One already
        // queued finds devicesOpen_ false and is only noted as pending.
        ports_->watchPorts({});
        ports_->shutdownPorts();
    }
    devicesOpen_ = false;
}

void DeviceControl::refreshMenus() {
    if (ports_ != nullptr) {
        setupMenu_->refresh(ports_->menus());
    }
}

} // namespace trimbelo::gui
