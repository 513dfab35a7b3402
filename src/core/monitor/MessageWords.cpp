#include "monitor/MessageWords.h"

#include "audition/MidiByteParser.h"
#include "common/Format.h"
#include "common/Hex.h"
#include "device/CardStateName.h"
#include "device/Protocol.h"
#include "functions/NoteNames.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace trimbelo {

namespace {

constexpr std::uint8_t kNoteOff = 0x80;
constexpr std::uint8_t kNoteOn = 0x90;
constexpr std::uint8_t kKeyPressure = 0xA0;
constexpr std::uint8_t kController = 0xB0;
constexpr std::uint8_t kProgramChange = 0xC0;
constexpr std::uint8_t kChannelPressure = 0xD0;
[[maybe_unused]] constexpr std::uint8_t kPitchBend = 0xE0;
constexpr int kPitchBendCentre = 8192;

std::string hex2(unsigned value) {
    return formatText("0x%02X", value);
}

// An empty result means no name is known, and channelWords then writes the bare number.
std::string_view controllerName(std::uint8_t number) {
    switch (number) {
    case 0:
        return "bank select";
    case 1:
        return "modulation";
    case 7:
        return "volume";
    case 10:
        return "pan";
    case 11:
        return "expression";
    case 32:
        return "bank select LSB";
    case 64:
        return "sustain";
    case 91:
        return "reverb";
    case 93:
        return "chorus";
    default:
        return {};
    }
}

// The channel mode messages, which read as commands of their own.
std::string_view channelModeName(std::uint8_t number) {
    // A number left out, such as 122, returns empty and is worded as an ordinary controller.
    switch (number) {
    case 120:
        return "All Sound Off";
    case 121:
        return "Reset All Controllers";
    case 123:
        return "All Notes Off";
    default:
        return {};
    }
}

// Kbit counts bits: a card of 32768 bytes gives 32768 * 8 / 1024 = 256 Kbit.
std::string sizeWords(std::uint8_t sizeCode) {
    return formatText("%u Kbit", static_cast<unsigned>(cardSizeBytes(sizeCode) * 8 / 1024));
}

// Other error bytes read as a plain failure; replyWords prints the byte in hex beside the words,
// so its value is still shown.
std::string_view deviceErrorWords(std::uint8_t error) {
    switch (error) {
    case kErrorCardRemoved:
        return "card taken out";
    case kErrorCardNotResponding:
        return "card stopped responding";
    default:
        return "failure";
    }
}

// The message must be longer than kCommandOffset, which systemExclusiveWords checks: the bad
// request line reads the command byte even though decodeRequest rejected the message.
std::string requestWords(std::span<const std::uint8_t> message) {
    const auto request = decodeRequest(message);
    if (!request) {
        return formatText("bad request: command %s, %zu bytes",
                          hex2(message[kCommandOffset]).c_str(), message.size());
    }
    switch (request->command) {
    case kCommandStatus:
        return "status request";
    case kCommandSelect:
        return formatText("select configuration %u", unsigned{request->configuration});
    case kCommandRead:
        return formatText("read %u bytes at 0x%04X", unsigned{request->count},
                          unsigned{request->address});
    default:
        return formatText("write %u bytes at 0x%04X", unsigned{request->count},
                          unsigned{request->address});
    }
}

std::string_view replyName(std::uint8_t command) {
    switch (command) {
    case kReplyStatus:
        return "status";
    case kReplySelect:
        return "select";
    case kReplyRead:
        return "read";
    default:
        return "write";
    }
}

// Must agree with replyName case by case, since replyWords uses both for the same command byte.
ExpectedReply expectedFor(std::uint8_t command) {
    switch (command) {
    case kReplyStatus:
        return kExpectStatus;
    case kReplySelect:
        return kExpectSelect;
    case kReplyRead:
        return kExpectRead;
    default:
        return kExpectWrite;
    }
}

std::string statusWords(std::span<const std::uint8_t, kStatusReplyLength> reply) {
    const StatusRecord s = decodeStatusReply(reply);
    std::string words = formatText("status reply: firmware %u.%u", unsigned{s.firmwareMajor},
                                   unsigned{s.firmwareMinor});
    // The size code is worded only when there is a card; otherwise the line goes straight from the
    // firmware to "no card".
    if (s.cardState != kCardStateNone) {
        words += ", " + sizeWords(s.sizeCode);
    }
    words += ", ";
    words += s.cardState == kCardStateNone ? "no card" : cardStateName(s.cardState);
    if (s.writeProtected != 0) {
        words += ", write protected";
    }
    if (s.copyProtected != 0) {
        words += ", copy protected";
    }
    return words;
}

std::string replyWords(std::span<const std::uint8_t> message) {
    const std::uint8_t command = message[kCommandOffset];
    const std::string name(replyName(command));
    const ReplyCheck check = checkReply(message, expectedFor(command));
    // Failed checks return from this switch, so the decoding below sees only replies that passed.
    switch (check.result) {
    case Result::Success:
        break;
    case Result::ReplyWrongIdentification:
        return formatText("bad %s reply: wrong identification %s", name.c_str(),
                          hexSpaced(message.subspan(1, 3)).c_str());
    case Result::ReplyDeviceError:
        return formatText("reply: %s error %s (%s)", name.c_str(),
                          hex2(check.deviceErrorByte).c_str(),
                          std::string(deviceErrorWords(check.deviceErrorByte)).c_str());
    default:
        // The remaining failures are told apart by size: at the expected length the count is
        // reported, at any other the length.
        if (message.size() == expectedFor(command).length) {
            return formatText("bad %s reply: count %u", name.c_str(),
                              unsigned(message[kPayloadOffset] & kReadCountMask));
        }
        return formatText("bad %s reply: wrong length, %zu bytes", name.c_str(), message.size());
    }
    switch (command) {
    case kReplyStatus:
        // first<> needs at least kStatusReplyLength bytes, so this call must stay behind the check
        // above.
        return statusWords(message.first<kStatusReplyLength>());
    case kReplyRead:
        return "reply: read " + std::to_string(kTransferBlockSize) + " bytes";
    default:
        return "reply: " + name + " OK";
    }
}

std::string systemExclusiveWords(std::span<const std::uint8_t> message) {
    // The size test comes first, so a short message is never read at index 1 or at the command
    // byte.
    const bool ours = message.size() > kCommandOffset && message[1] == kManufacturerId;
    if (ours) {
        const std::uint8_t command = message[kCommandOffset];
        if (command >= kCommandStatus && command <= kCommandWrite) {
            return requestWords(message);
        }
        if (command >= kReplyStatus && command <= kReplyWrite) {
            return replyWords(message);
        }
    }
    // Reached by other makers' messages and by unknown commands. The size test also keeps back()
    // from being called on an empty span.
    if (message.size() < kFrameSize || message.back() != kSysExEnd) {
        return formatText("bad System Exclusive, %zu bytes", message.size());
    }
    return formatText("System Exclusive, %zu bytes", message.size());
}

// A channel message as the words before and after its channel, so that a run over
// consecutive channels can be written once.
struct ChannelWords {
    std::string before;
    std::string after;
    int channel = 0; // 1-16
};

ChannelWords channelWords(const MidiEvent& e) {
    ChannelWords w{{}, {}, e.channel() + 1};
    const auto note = [](std::uint8_t n) { return " " + noteName(n); };
    switch (e.type()) {
    case kNoteOff:
        w.before = "note off";
        w.after = note(e.data1) + " " + std::to_string(e.data2);
        break;
    case kNoteOn:
        // In MIDI a note on with velocity 0 means note off. The words say so, and the zero is not
        // repeated after the note.
        w.before = e.data2 == 0 ? "note off (on, velocity 0)" : "note on";
        w.after = note(e.data1) + (e.data2 == 0 ? "" : " " + std::to_string(e.data2));
        break;
    case kKeyPressure:
        w.before = "key pressure";
        w.after = note(e.data1) + " " + std::to_string(e.data2);
        break;
    case kController:
        // The value is dropped and `after` stays empty, so All Notes Off on consecutive channels
        // differs only in its channel and can merge.
        if (const auto mode = channelModeName(e.data1); !mode.empty()) {
            w.before = std::string(mode);
            break;
        }
        w.before = "controller";
        w.after = " " + std::to_string(e.data1);
        if (const auto name = controllerName(e.data1); !name.empty()) {
            w.after += " (" + std::string(name) + ")";
        }
        w.after += " = " + std::to_string(e.data2);
        break;
    case kProgramChange:
        w.before = "program change";
        w.after = " " + std::to_string(e.data1);
        break;
    case kChannelPressure:
        w.before = "channel pressure";
        w.after = " " + std::to_string(e.data1);
        break;
    // Pitch bend is what remains, because messageWords handles statuses from 0xF0 up itself.
    default: {
        // data1 holds the low seven bits and data2 the high seven: 00 40 gives 64 * 128 - 8192 =
        // 0, 7F 7F gives 16383 - 8192 = +8191, and 00 00 gives -8192.
        const int bend = ((e.data2 << 7) | e.data1) - kPitchBendCentre;
        w.before = "pitch bend";
        w.after = formatText(" %+d", bend);
        break;
    }
    }
    return w;
}

std::string runWords(const ChannelWords& w, int lastChannel) {
    const std::string channels = lastChannel == w.channel
                                     ? std::to_string(w.channel)
                                     : formatText("%d-%d", w.channel, lastChannel);
    return w.before + " ch " + channels + w.after;
}

} // namespace

std::string messageWords(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return "no bytes";
    }
    // True when the first end byte is the last byte or there is none. An earlier end byte means
    // more bytes follow the message, and the parser below has to split them. A lone start byte
    // also passes, as the search then begins at the end.
    if (bytes.front() == kSysExStart &&
        std::find(bytes.begin() + 1, bytes.end(), kSysExEnd) >= bytes.end() - 1) {
        // One System Exclusive message, also a broken one: the box's traffic.
        return systemExclusiveWords(bytes);
    }
    std::vector<std::string> parts;
    std::optional<ChannelWords> run;
    int runLast = 0;
    // Writes out the pending run, if any, and forgets it. It runs before a part that cannot join
    // and once after the loop, or the last run would be lost.
    const auto closeRun = [&] {
        if (run) {
            parts.push_back(runWords(*run, runLast));
            run.reset();
        }
    };
    for (const MidiEvent& e : parseMidiBytes(bytes)) {
        if (e.status >= kSysExStart) {
            // The pending run came earlier in the buffer, so it is written before this message.
            closeRun();
            parts.push_back(e.status == kSysExStart ? systemExclusiveWords(e.sysex)
                                                    : "system message " + hex2(e.status));
            continue;
        }
        ChannelWords w = channelWords(e);
        // Channels 1, 2 and 4 with equal words give "ch 1-2" and then "ch 4". A repeat on the same
        // channel also starts a new part.
        if (run && w.before == run->before && w.after == run->after && w.channel == runLast + 1) {
            runLast = w.channel;
            continue;
        }
        closeRun();
        runLast = w.channel;
        run = std::move(w);
    }
    closeRun();
    // parts.front() below needs at least one element.
    if (parts.empty()) {
        return formatText("no complete message, %zu bytes", bytes.size());
    }
    std::string words = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) {
        words += "; " + parts[i];
    }
    return words;
}

} // namespace trimbelo
