/*
 * Splits a MIDI byte stream into events and turns an event back into bytes. The parser collects
 * one pending message at a time and remembers the last channel status, so that data bytes without
 * a status of their own can reuse it. Both directions take message lengths from dataCount, which
 * keeps them in agreement.
 */
#include "audition/MidiByteParser.h"

namespace trimbelo {

namespace {

constexpr std::uint8_t kSysEx = 0xF0;
constexpr std::uint8_t kEndOfSysEx = 0xF7;
constexpr std::uint8_t kFirstRealTime = 0xF8;

// Data bytes that follow a status byte; F4, F5 and a stray F7 carry none and mean
// nothing here.
int dataCount(std::uint8_t status) {
    // Channel messages carry the channel in the low four bits, so only the high four decide.
    // System messages need the whole byte and fall through to the second switch.
    switch (status & 0xF0) {
    case 0xC0:
    case 0xD0:
        return 1;
    case 0xF0:
        break;
    default:
        return 2;
    }
    switch (status) {
    case 0xF1: // time code quarter frame
    case 0xF3: // song select
        return 1;
    case 0xF2: // song position
        return 2;
    default:
        return 0;
    }
}

bool isStatus(std::uint8_t b) {
    return b >= 0x80;
}

} // namespace

std::vector<MidiEvent> parseMidiBytes(std::span<const std::uint8_t> bytes) {
    std::vector<MidiEvent> events;
    std::uint8_t running = 0; // channel status in force, 0 for none
    MidiEvent pending;        // status 0: no message under way
    int need = 0;
    int have = 0;

    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t b = bytes[i];
        // Real-time bytes may arrive between the bytes of another message, so they are passed on
        // at once without touching pending or running.
        if (b >= kFirstRealTime) {
            events.push_back(MidiEvent{b, 0, 0, {}});
            continue;
        }
        if (b == kSysEx) {
            pending.status = 0;
            running = 0;
            std::size_t end = i + 1;
            while (end < bytes.size() && !isStatus(bytes[end])) {
                ++end;
            }
            if (end < bytes.size() && bytes[end] == kEndOfSysEx) {
                // The event covers the bytes from F0 through F7. A SysEx that ends without F7
                // gives no event.
                events.push_back(MidiEvent{kSysEx, 0, 0, bytes.subspan(i, end - i + 1)});
                i = end;
            } else {
                i = end - 1; // the status byte that cut it short is read next
            }
            continue;
        }
        if (isStatus(b)) {
            // Only channel messages set a running status; a system common message clears it.
            running = b < kSysEx ? b : 0;
            need = dataCount(b);
            have = 0;
            pending = MidiEvent{b, 0, 0, {}};
            if (need == 0) {
                if (b == 0xF6) { // tune request
                    events.push_back(pending);
                }
                // Nothing is left to collect, so data bytes that follow must not be added to this
                // message.
                pending.status = 0;
            }
            continue;
        }
        if (pending.status == 0) {
            // Data with no status to belong to is skipped.
            if (running == 0) {
                continue;
            }
            // Running status: 90 3C 64 40 64 gives two events, 90 3C 64 and 90 40 64.
            pending = MidiEvent{running, 0, 0, {}};
            need = dataCount(running);
            have = 0;
        }
        (have == 0 ? pending.data1 : pending.data2) = b;
        if (++have == need) {
            events.push_back(pending);
            pending.status = 0;
        }
    }
    // A message still waiting for data bytes at the end of the input is dropped, as no state is
    // carried to the next call.
    return events;
}

// Writes the status out in full, even for an event that was read under running status.
std::vector<std::uint8_t> midiMessageBytes(const MidiEvent& event) {
    if (event.status == kSysEx) {
        return {event.sysex.begin(), event.sysex.end()};
    }
    std::vector<std::uint8_t> out{event.status};
    const int count = dataCount(event.status);
    if (count >= 1) {
        out.push_back(event.data1);
    }
    if (count >= 2) {
        out.push_back(event.data2);
    }
    return out;
}

} // namespace trimbelo
