/*
 * Fills three device popups in the Setup menu and keeps a map from command number to the role and
 * device value behind each entry. The first show builds and places the popups; later calls only
 * move check marks, while rebuild replaces the entries inside the same popups. Whoever handles a
 * command looks its number up with choice, so the numbers given to the menu actions and the keys
 * of the map must stay in step.
 */
#include "mainwindow/SetupMenu.h"

#include "common/Texts.h"
#include "mainwindow/Commands.h"
#include "mainwindow/MainMenu.h"
#include "settings/DeviceSettings.h"
#include "shared/UiText.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>

namespace trimbelo::gui {

namespace {
// Commands are numbered in blocks of 20 per direction; devices past the twentieth of a
// direction get numbers of their own from here on.
constexpr int kDevicesPerBlock = 20;
constexpr int kOverflowCommands = 5000;
} // namespace

SetupMenu::SetupMenu(MainMenu& menu, QObject* parent) : QObject(parent), menu_(menu) {}

// The two special audition values are tested first, since they stand for choices of their own and
// not for a place in the numbered block.
int SetupMenu::commandFor(Role role, std::uint32_t value, std::size_t position) {
    using namespace command;
    if (role == Role::Audition && value == kNoAuditionDevice) {
        return kNoAuditionDevice;
    }
    if (role == Role::Audition && value == kBuiltInSynthDevice) {
        return kBuiltInSynthesiser;
    }
    // The number follows the device value, not its place in the list: output value 3 gives
    // kFirstOutputDevice + 3 wherever it is listed. Values from 20 up would run past the block.
    if (value < kDevicesPerBlock) {
        const int first = role == Role::Input    ? kFirstInputDevice
                          : role == Role::Output ? kFirstOutputDevice
                                                 : kFirstAuditionDevice;
        return first + static_cast<int>(value);
    }
    // Here the list position counts, as the value may be too large to add. An output entry at
    // position 22 gets 5000 + 1000 + 22 = 6022; the step of 1000 keeps the roles apart below 1000
    // entries.
    return kOverflowCommands + static_cast<int>(role) * 1000 + static_cast<int>(position);
}

QMenu* SetupMenu::popup(Role role) {
    const std::string_view title = role == Role::Input    ? texts::kMenuInput
                                   : role == Role::Output ? texts::kMenuOutput
                                                          : texts::kMenuAuditionOutput;
    auto* m = new QMenu(ui(title), menu_.setupMenu());
    m->setObjectName(QString::fromLatin1(objectName(role)));
    return m;
}

const char* SetupMenu::objectName(Role role) {
    return role == Role::Input    ? "menuInput"
           : role == Role::Output ? "menuOutput"
                                  : "menuAuditionOutput";
}

void SetupMenu::fill(QMenu* m, const midi::DeviceMenus& menus, Role role) {
    const auto& entries = role == Role::Input    ? menus.input
                          : role == Role::Output ? menus.output
                                                 : menus.audition;
    auto& actions = entries_[static_cast<int>(role)];
    for (QAction* old : actions) {
        // The number is read from the action before it is deleted. Without the erase, a command of
        // a vanished device would still find a choice.
        choices_.erase(old->data().toInt());
        delete old;
    }
    actions.clear();
    const QLatin1String name(objectName(role));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        const int number = commandFor(role, e.value, i);
        // A device's own '&' is shown as it is, not taken as the item's shortcut key.
        QAction* a = menu_.addCommand(m, number, fromUtf8(e.text).replace('&', "&&"),
                                      QStringLiteral("%1Device%2").arg(name).arg(i));
        a->setCheckable(true);
        a->setChecked(e.checked);
        actions.push_back(a);
        // A missing device is shown, checked, but cannot be chosen again until it is back.
        if (e.value == midi::kMissingDevice) {
            a->setEnabled(false);
            continue;
        }
        choices_[number] = Choice{role, e.value};
    }
}

// Entries are matched by position, so the lists must have the order they had at the last fill;
// texts, numbers and enabled states stay as they are.
void SetupMenu::refresh(const midi::DeviceMenus& menus) {
    const std::vector<midi::DeviceMenuEntry>* lists[3] = {&menus.input, &menus.output,
                                                          &menus.audition};
    for (int role = 0; role < 3; ++role) {
        const auto& actions = entries_[role];
        for (std::size_t i = 0; i < actions.size() && i < lists[role]->size(); ++i) {
            // Set even when the choice is the same, because triggering a checkable action toggles
            // its own mark.
            actions[i]->setChecked((*lists[role])[i].checked);
        }
    }
}

void SetupMenu::rebuild(const midi::DeviceMenus& menus) {
    // Before the first show there are no popups to refill, so they are built and placed now.
    if (input_ == nullptr) {
        show(menus);
        return;
    }
    fill(input_, menus, Role::Input);
    fill(output_, menus, Role::Output);
    fill(audition_, menus, Role::Audition);
}

void SetupMenu::show(const midi::DeviceMenus& menus) {
    QMenu* setup = menu_.setupMenu();
    if (input_ != nullptr) {
        refresh(menus);
        return;
    }
    input_ = popup(Role::Input);
    output_ = popup(Role::Output);
    audition_ = popup(Role::Audition);
    fill(input_, menus, Role::Input);
    fill(output_, menus, Role::Output);
    fill(audition_, menus, Role::Audition);
    // Input, Output, separator, Audition Output, then the menu's other items, which may
    // have been added before the devices were listed.
    QAction* separator = setup->actions().value(0);
    setup->insertMenu(separator, input_);
    setup->insertMenu(separator, output_);
    // Taken before the audition popup goes in, so it is the item that followed the separator. When
    // nothing follows, it is null and insertMenu appends.
    QAction* others = setup->actions().value(setup->actions().indexOf(separator) + 1);
    setup->insertMenu(others, audition_);
    const bool builtIn =
        std::any_of(menus.audition.begin(), menus.audition.end(),
                    [](const midi::DeviceMenuEntry& e) { return e.value == kBuiltInSynthDevice; });
    if (builtIn) {
        QAction* soundFont =
            menu_.addCommand(setup, command::kChooseSoundFont, ui(texts::kMenuSoundFont),
                             QStringLiteral("menuSoundFont"));
        // addCommand has put the action into the menu already; it is moved to stand before the
        // same item as the audition popup, and so directly after that popup.
        setup->removeAction(soundFont);
        setup->insertAction(others, soundFont);
    }
}

std::optional<std::string> askForSoundFont(QWidget* owner, const std::string& current) {
    const QString start = current.empty() ? QStringLiteral("/usr/share/sounds/sf2")
                                          : QFileInfo(fromUtf8(current)).absolutePath();
    const QString path = QFileDialog::getOpenFileName(owner, ui(texts::kSoundFontCaption), start,
                                                      ui(texts::kSoundFontFilter));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path.toStdString();
}

// The pointer leads into the map and holds only until the entries of that role are filled again.
// Unknown numbers and missing devices give null.
const SetupMenu::Choice* SetupMenu::choice(int command) const {
    const auto it = choices_.find(command);
    return it == choices_.end() ? nullptr : &it->second;
}

} // namespace trimbelo::gui
