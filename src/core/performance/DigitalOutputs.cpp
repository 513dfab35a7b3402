/*
 * Follows the notes that sound in the outgoing MIDI and tells from them which output sockets are
 * lit. load() takes channel, note and filter flag from the records, and pass() then has to see the
 * messages in the order they go out. It updates the note bits first and decides afterwards whether
 * the message is kept back, so a filtered trigger note still lights its socket through isLit().
 */
#include "performance/DigitalOutputs.h"

namespace trimbelo {

namespace {
constexpr std::uint8_t kNoteOff = 0x80;
constexpr std::uint8_t kNoteOn = 0x90;
constexpr std::uint8_t kPolyPressure = 0xA0;
constexpr std::uint8_t kControlChange = 0xB0;
constexpr std::uint8_t kAllSoundOff = 120;
constexpr std::uint8_t kAllNotesOff = 123;
constexpr std::size_t kTriggerByte = 4;
constexpr std::size_t kNoteByte = 5;
constexpr std::uint8_t kChannelMask = 0x0F;
constexpr std::uint8_t kFilterBit = 0x80;

// Channel 1, note 60 gives bit 188. There is no range check here: a note above 127 would land in
// the next channel's bits.
std::size_t index(int channel, int note) {
    return static_cast<std::size_t>(channel) * 128 + static_cast<std::size_t>(note);
}
} // namespace

void DigitalOutputs::load(std::span<const SocketSlot, kSocketCount> slots) {
    for (std::size_t s = 0; s < outputs_.size(); ++s) {
        const SocketSlot& slot = slots[s];
        Output& o = outputs_[s];
        // Wiped first, so a slot that held a digital output at an earlier load does not stay
        // present.
        o = Output{};
        if ((slot[kCodeOffset] & 0xF0) == kCodeDigitalOutput) {
            o.present = true;
            // One byte holds both settings: 0x83 means channel 3 with the filter on.
            o.channel = slot[kTriggerByte] & kChannelMask;
            o.note = slot[kNoteByte] & 0x7F;
            o.filter = (slot[kTriggerByte] & kFilterBit) != 0;
        }
    }
    sounding_.reset();
}

bool DigitalOutputs::pass(const MidiEvent& event) {
    const std::uint8_t type = event.type();
    const int channel = event.channel();
    // A Note On with velocity 0 ends the note, so it falls through to the branch below.
    if (type == kNoteOn && event.data2 > 0) {
        sounding_.set(index(channel, event.data1));
    } else if (type == kNoteOn || type == kNoteOff) {
        sounding_.reset(index(channel, event.data1));
    } else if (type == kControlChange &&
               (event.data1 == kAllNotesOff || event.data1 == kAllSoundOff)) {
        for (int n = 0; n < 128; ++n) {
            sounding_.reset(index(channel, n));
        }
    }
    // In these three types data1 is a note number. In others it means something else, so comparing
    // it with a trigger note would hold back unrelated messages.
    if (type != kNoteOn && type != kNoteOff && type != kPolyPressure) {
        return true;
    }
    for (const Output& o : outputs_) {
        if (o.present && o.filter && o.channel == channel && o.note == event.data1) {
            return false;
        }
    }
    return true;
}

bool DigitalOutputs::isOutput(int socket) const {
    return socket >= 0 && socket < kSocketCount &&
           outputs_[static_cast<std::size_t>(socket)].present;
}

bool DigitalOutputs::isLit(int socket) const {
    if (!isOutput(socket)) {
        return false;
    }
    const Output& o = outputs_[static_cast<std::size_t>(socket)];
    return noteSounding(o.channel, o.note);
}

bool DigitalOutputs::noteSounding(int channel, int note) const {
    if (channel < 0 || channel > 15 || note < 0 || note > 127) {
        return false;
    }
    return sounding_.test(index(channel, note));
}

} // namespace trimbelo
