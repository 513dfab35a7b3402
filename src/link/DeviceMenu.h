#pragma once

#include <QMenu>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace trimbelo::link {

// Command numbers of the device entries: entry i of each popup is base + i. The comms
// output has numbers of its own, so that its entries choose the comms output.
inline constexpr int kOutputCommandBase = 1074;
inline constexpr int kInputCommandBase = 1124;
inline constexpr int kCommsCommandBase = 1174;
inline constexpr int kTestTrimbeloCommand = 40002;

// A popup with one checkable entry per device; the entry at checked carries the check
// mark (none when it names no device). Choosing an entry checks it alone and calls choose
// with its index. Entries are named objectPrefix + index and carry their command number
// in the property "command".
QMenu* makeDeviceMenu(const QString& title, const std::vector<std::string>& names,
                      std::uint32_t checked, int commandBase, const QString& objectPrefix,
                      std::function<void(std::uint32_t)> choose, QWidget* parent);

} // namespace trimbelo::link
