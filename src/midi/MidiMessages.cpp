#include "MidiMessages.h"

#include <cstddef>

namespace trimbelo::midi {

namespace {

constexpr std::uint8_t kSysExStart = 0xF0;
constexpr std::uint8_t kSysExEnd = 0xF7;

bool isStatus(std::uint8_t b) {
    return (b & 0x80) != 0;
}
bool isRealTime(std::uint8_t b) {
    return b >= 0xF8;
}

// Length with its status byte of every message other than System Exclusive.
std::size_t messageLength(std::uint8_t status) {
    switch (status & 0xF0) {
    case 0xC0:
    case 0xD0:
        return 2;
    case 0xF0:
        break;
    default:
        return 3;
    }
    switch (status) {
    case 0xF1:
    case 0xF3:
        return 2;
    case 0xF2:
        return 3;
    default:
        return 1; // tune request, undefined
    }
}

} // namespace

std::vector<std::vector<std::uint8_t>> splitMidiMessages(std::span<const std::uint8_t> bytes) {
    std::vector<std::vector<std::uint8_t>> out;
    std::vector<std::uint8_t> current;
    std::uint8_t runningStatus = 0;
    bool inSysEx = false;

    for (const std::uint8_t b : bytes) {
        if (isRealTime(b)) {
            out.push_back({b});
            continue;
        }
        if (inSysEx) {
            if (b == kSysExEnd) {
                current.push_back(b);
                out.push_back(std::move(current));
                current.clear();
                inSysEx = false;
                continue;
            }
            if (!isStatus(b)) {
                current.push_back(b);
                continue;
            }
            // Another status ends an unterminated System Exclusive message: it is dropped.
            current.clear();
            inSysEx = false;
        }
        if (b == kSysExEnd) {
            continue; // an end with no start is no message
        }
        if (b == kSysExStart) {
            current.assign(1, b);
            inSysEx = true;
            runningStatus = 0;
            continue;
        }
        if (isStatus(b)) {
            current.assign(1, b);
            runningStatus = b < 0xF0 ? b : 0; // system common messages cancel running status
        } else if (current.empty()) {
            if (runningStatus == 0) {
                continue;
            }
            current.assign(1, runningStatus);
            current.push_back(b);
        } else {
            current.push_back(b);
        }
        if (current.size() == messageLength(current.front())) {
            out.push_back(std::move(current));
            current.clear();
        }
    }
    return out;
}

} // namespace trimbelo::midi
