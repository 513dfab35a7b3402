#pragma once

#include "DeviceFollower.h"
#include "DeviceLists.h"

#include <QObject>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace trimbelo::gui {

class MainMenu;

// The Setup menu's device popups: "&Input" and "&Output" before its separator and
// "&Audition Output" after it, each entry with its command and the current choice checked.
// With the built-in synthesiser among the audition devices, "&SoundFont..." follows.
class SetupMenu : public QObject {
    Q_OBJECT
public:
    enum class Role { Input, Output, Audition };
    struct Choice {
        Role role;
        std::uint32_t value;
    };

    SetupMenu(MainMenu& menu, QObject* parent);

    // Builds the popups from the device lists (once).
    void show(const midi::DeviceMenus& menus);
    // Moves the check marks to the current choice.
    void refresh(const midi::DeviceMenus& menus);
    // Builds the popups' entries afresh (the devices came or went).
    void rebuild(const midi::DeviceMenus& menus);
    // The choice a command stands for, or nothing.
    const Choice* choice(int command) const;

private:
    QMenu* popup(Role role);
    void fill(QMenu* m, const midi::DeviceMenus& menus, Role role);
    static const char* objectName(Role role);
    int commandFor(Role role, std::uint32_t value, std::size_t position);

    MainMenu& menu_;
    std::map<int, Choice> choices_;
    std::vector<QAction*> entries_[3];
    QMenu* input_ = nullptr;
    QMenu* output_ = nullptr;
    QMenu* audition_ = nullptr;
};

// The file dialog of "&SoundFont...", starting where the current one is; nothing when
// cancelled.
std::optional<std::string> askForSoundFont(QWidget* owner, const std::string& current);

} // namespace trimbelo::gui
