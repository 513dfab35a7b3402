/*
 * Translates controller settings to and from a range record that carries one on template per
 * channel. Reading takes the message kind and controller number from the first template and just
 * the channel from the others, so all channels share one message. Writing repeats that message for
 * each channel in list order.
 */
#include "editors/controller/ControllerRecord.h"

#include "common/Format.h"
#include "common/Texts.h"
#include "functions/RangeBody.h"

#include <algorithm>

namespace trimbelo {

namespace {
constexpr std::uint8_t kControlChange = 0xB0;
constexpr std::uint8_t kChannelAftertouch = 0xD0;
constexpr std::uint8_t kPitchBend = 0xE0;
constexpr std::uint8_t kNoTimeout = kTimeoutOffBit;
constexpr std::size_t kRangeHeaderLength = 10;
constexpr std::size_t kMaxChannels = 16;

// The high four bits of a status byte give the message and the low four the channel. Any other
// status, including the 0 used for an empty template list, counts as Controller.
ControllerMessageKind kindOfStatus(std::uint8_t status) {
    switch (status & 0xF0) {
    case kChannelAftertouch:
        return ControllerMessageKind::Aftertouch;
    case kPitchBend:
        return ControllerMessageKind::PitchBend;
    default:
        return ControllerMessageKind::Controller;
    }
}
} // namespace

std::size_t controllerTemplateSize(ControllerMessageKind kind) {
    // Each template ends in a value reference and a select byte. Aftertouch puts only the status
    // before them; the other kinds add a data byte.
    return kind == ControllerMessageKind::Aftertouch ? 3 : 4;
}

void orderControllerRange(int& lowest, int& highest) {
    lowest = std::clamp(lowest, 0, kMaxControllerValue);
    highest = std::clamp(highest, 0, kMaxControllerValue);
    if (lowest < highest) {
        return;
    }
    // Going one below a highest of 0 would leave the range, so the highest moves up instead.
    if (highest == 0) {
        lowest = 0;
        highest = 1;
    } else {
        lowest = highest - 1;
    }
}

std::optional<ControllerRecordFields> readControllerRecord(std::span<const std::uint8_t> slot) {
    if (!isController(slot)) {
        return std::nullopt;
    }
    const RangeBody body = readRangeBody(slot);
    ControllerRecordFields f;
    f.levelLow = body.levelLow;
    f.levelHigh = body.levelHigh;
    f.lowest = body.firstStep;
    // The count includes both ends: first step 20 with 51 steps ends at 70. A count of 0 gives an
    // end below the start, which the ordering then repairs.
    f.highest = body.firstStep + body.stepCount - 1;
    orderControllerRange(f.lowest, f.highest);
    f.falling = (body.flags & range::kFlagReverse) != 0;
    const auto templates = body.onTemplates;
    f.kind = kindOfStatus(templates.empty() ? 0 : templates[0]);
    const std::size_t m = controllerTemplateSize(f.kind);
    f.channels.clear();
    // The division ignores an incomplete template at the end: 9 bytes of 4-byte templates give 2
    // channels.
    for (std::size_t i = 0; i < templates.size() / m && f.channels.size() < kMaxChannels; ++i) {
        const int channel = templates[m * i] & 0x0F;
        // The channel buttons remove one list entry per press, so a repeated channel would stay in
        // the list with its lamp off.
        if (std::find(f.channels.begin(), f.channels.end(), channel) == f.channels.end()) {
            f.channels.push_back(channel);
        }
    }
    const std::uint8_t number = templates.size() > 1 ? templates[1] : 0;
    f.controllerNumber = number <= kMaxControllerValue ? number : 0;
    return f;
}

void writeControllerRecord(int socket, const ControllerRecordFields& f, SocketSlot& slot) {
    const std::size_t m = controllerTemplateSize(f.kind);
    const std::size_t channelCount = std::min(f.channels.size(), kMaxChannels);
    // Sixteen 4-byte templates make 64 bytes, so this and the record length of 74 fit a byte.
    const auto onLength = static_cast<std::uint8_t>(m * channelCount);
    slot[kCodeOffset] = rangeCode(socket);
    slot[kLengthOffset] = static_cast<std::uint8_t>(onLength + kRangeHeaderLength);
    slot[kTimeoutOffset] = kNoTimeout;
    slot[range::kFlags] = f.falling ? range::kFlagReverse : 0;
    slot[range::kLevelLow] = f.levelLow;
    slot[range::kLevelHigh] = f.levelHigh;
    // The full range 0-127 gives 128 steps, which still fits the byte.
    slot[range::kStepCount] = static_cast<std::uint8_t>(f.highest - f.lowest + 1);
    slot[range::kFirstStep] = static_cast<std::uint8_t>(f.lowest);
    slot[range::kNoteTable] = 0;
    slot[range::kTranspose] = 0;
    slot[range::kOnLength] = onLength;
    std::size_t at = range::kOnTemplates;
    for (std::size_t i = 0; i < channelCount; ++i) {
        const auto c = static_cast<std::uint8_t>(f.channels[i] & 0x0F);
        switch (f.kind) {
        case ControllerMessageKind::Aftertouch:
            slot[at++] = kChannelAftertouch | c;
            break;
        case ControllerMessageKind::PitchBend:
            slot[at++] = kPitchBend | c;
            // Pitch bend sends its low data byte first; it stays 0 and the stepped value fills the
            // high one.
            slot[at++] = 0x00;
            break;
        case ControllerMessageKind::Controller:
            slot[at++] = kControlChange | c;
            slot[at++] = static_cast<std::uint8_t>(f.controllerNumber & 0x7F);
            break;
        }
        slot[at++] = range::kValueReference;
        slot[at++] = range::kSelectCurrent;
    }
    slot[at] = 0; // no off templates
}

std::string describeController(const ControllerRecordFields& f, const NameList& names) {
    // The text must end in two characters that can be dropped, with or without channels; a change
    // to either format text has to keep this.
    std::string text = formatText(texts::kControllerDescription, names.name(f.controllerNumber),
                                  f.lowest, f.highest);
    for (int channel : f.channels) {
        text += formatText(texts::kControllerDescriptionChannel, channel + 1);
    }
    text.resize(text.size() - 2); // the last ", " (or the "- " when no channel is on)
    return text;
}

} // namespace trimbelo
