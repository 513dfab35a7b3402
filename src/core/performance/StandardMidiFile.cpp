/*
 * Writes recordings as Standard MIDI Files and reads such files back into events. The writer
 * builds the track first, because its length has to stand before it, and then puts the headers in
 * front. The reader works through Reader, which checks each access against the bytes left and
 * remembers a failure, so a run of reads can be made and ok() asked once afterwards. readTrack()
 * gets a Reader of its own over one chunk, so a damaged track cannot read into the next.
 */
#include "performance/StandardMidiFile.h"

#include "audition/MidiByteParser.h"

namespace trimbelo {

namespace {

constexpr std::uint8_t kSysEx = 0xF0;
constexpr std::uint8_t kSysExEscape = 0xF7;
constexpr std::uint8_t kMeta = 0xFF;
constexpr std::uint8_t kMetaTempo = 0x51;
constexpr std::uint8_t kMetaEndOfTrack = 0x2F;

// High byte first, as the format wants: 480 becomes 01 E0.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v >> 16);
    put16(out, v & 0xFFFF);
}

// Seven bits to a byte, highest group first, with the top bit set on all but the last. The groups
// come out of the value lowest first, so they are collected and then written backwards: 480 is 3 *
// 128 + 96 and becomes 83 60.
void putVariable(std::vector<std::uint8_t>& out, std::uint32_t v) {
    std::uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = static_cast<std::uint8_t>(v & 0x7F);
        v >>= 7;
    } while (v != 0 && n < 5);
    while (n > 1) {
        out.push_back(groups[--n] | 0x80);
    }
    out.push_back(groups[0]);
}

// Data bytes that follow a channel message's status byte.
int dataLength(std::uint8_t status) {
    const std::uint8_t type = status & 0xF0;
    // Program Change and Channel Pressure have one data byte.
    return type == 0xC0 || type == 0xD0 ? 1 : 2;
}

class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, std::string* error)
        : bytes_(bytes), error_(error) {}

    // Keeps the first reason, as later failures tend to follow from it. It returns false so that a
    // caller can fail and return in one statement.
    bool fail(const char* why) {
        if (error_ != nullptr && error_->empty()) {
            *error_ = why;
        }
        ok_ = false;
        return false;
    }
    bool ok() const { return ok_; }
    std::size_t left() const { return bytes_.size() - at_; }

    std::uint8_t byte() {
        if (left() < 1) {
            fail("the file ends inside an event");
            return 0;
        }
        return bytes_[at_++];
    }
    // Past the end the missing bytes count as 0, so the value means nothing until ok() has been
    // asked.
    std::uint32_t number(int width) {
        std::uint32_t v = 0;
        for (int i = 0; i < width; ++i) {
            v = (v << 8) | byte();
        }
        return v;
    }
    std::uint32_t variable() {
        std::uint32_t v = 0;
        // Four bytes of seven bits give at most 28 bits, so the value cannot overflow. A fourth
        // byte that still has its top bit set is an error.
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t b = byte();
            v = (v << 7) | (b & 0x7F);
            if ((b & 0x80) == 0) {
                return v;
            }
        }
        fail("a number in the file is longer than four bytes");
        return 0;
    }
    std::span<const std::uint8_t> take(std::uint32_t n) {
        // Compared with what is left rather than added to the position, so a huge length cannot
        // wrap around. The span returned is a view into the input, not a copy.
        if (left() < n) {
            fail("the file ends inside a chunk");
            return {};
        }
        const auto out = bytes_.subspan(at_, n);
        at_ += n;
        return out;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::string* error_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

bool readTrack(std::span<const std::uint8_t> data, std::vector<MidiFileEvent>& events,
               std::string* error) {
    Reader r(data, error);
    std::uint32_t tick = 0;
    std::uint8_t running = 0;
    while (r.ok() && r.left() > 0) {
        // Times in the file are distances from the event before; the sum gives the tick from the
        // start of the track.
        tick += r.variable();
        std::uint8_t status = r.byte();
        MidiFileEvent event{tick, {}};
        if (status == kMeta) {
            const std::uint8_t type = r.byte();
            const auto body = r.take(r.variable());
            event.bytes = {kMeta, type};
            event.bytes.insert(event.bytes.end(), body.begin(), body.end());
            events.push_back(std::move(event));
            // Reading stops here, and bytes left in the chunk after it are ignored.
            if (type == kMetaEndOfTrack) {
                return r.ok();
            }
            continue;
        }
        if (status == kSysEx || status == kSysExEscape) {
            const auto body = r.take(r.variable());
            // The file puts a length between F0 and the data, so F0 is added back to give the
            // message as it is sent. After F7 the bytes are taken as they stand.
            if (status == kSysEx) {
                event.bytes.push_back(kSysEx);
            }
            event.bytes.insert(event.bytes.end(), body.begin(), body.end());
            // System Exclusive ends running status: a data byte straight after it is refused.
            running = 0;
            events.push_back(std::move(event));
            continue;
        }
        // Running status: the byte just read is already the first data byte and the status is the
        // one before. After 90 3C 40, the bytes 3E 40 following a time give 90 3E 40.
        if (status < 0x80) {
            if (running == 0) {
                return r.fail("a data byte stands where an event should start");
            }
            event.bytes = {running, status};
            if (dataLength(running) == 2) {
                event.bytes.push_back(r.byte());
            }
        } else if (status >= 0xF0) {
            return r.fail("a system message stands in a track");
        } else {
            running = status;
            event.bytes.push_back(status);
            for (int i = 0; i < dataLength(status); ++i) {
                event.bytes.push_back(r.byte());
            }
        }
        events.push_back(std::move(event));
    }
    // Leaving the loop means no end of track was met. If a read had failed, its reason is kept and
    // just false is returned.
    return r.ok() ? r.fail("a track has no end") : false;
}

} // namespace

std::uint32_t midiFileTick(std::chrono::microseconds at) {
    // A negative time counts as 0. The sum is done in 64 bits, as the product would pass 32 bits
    // after about nine seconds.
    const auto us = static_cast<std::uint64_t>(std::max<std::int64_t>(at.count(), 0));
    // Half the divisor is added to round to the nearest tick: 1,000,000 microseconds give 960, 520
    // give 0 and 521 give 1.
    return static_cast<std::uint32_t>((us * kMidiFileDivision + kMidiFileTempo / 2) /
                                      kMidiFileTempo);
}

std::vector<std::uint8_t> writeStandardMidiFile(std::span<const TimedMessages> messages) {
    std::vector<std::uint8_t> track;
    putVariable(track, 0);
    track.insert(track.end(), {kMeta, kMetaTempo, 3});
    // The tempo takes three bytes: 500000 is written as 07 A1 20.
    track.push_back(static_cast<std::uint8_t>(kMidiFileTempo >> 16));
    put16(track, kMidiFileTempo & 0xFFFF);

    std::uint32_t last = 0;
    for (const TimedMessages& m : messages) {
        for (const MidiEvent& event : parseMidiBytes(m.bytes)) {
            if (event.status > kSysEx) {
                continue; // system common and real time have no place in a file
            }
            // Never before the previous tick, since the unsigned difference below would wrap to a
            // huge time.
            const std::uint32_t tick = std::max(midiFileTick(m.at), last);
            putVariable(track, tick - last);
            last = tick;
            if (event.status == kSysEx) {
                track.push_back(kSysEx);
                // The length counts what follows F0, the closing F7 included: F0 01 02 F7 is
                // written as F0 03 01 02 F7.
                putVariable(track, static_cast<std::uint32_t>(event.sysex.size() - 1));
                track.insert(track.end(), event.sysex.begin() + 1, event.sysex.end());
            } else {
                const auto bytes = midiMessageBytes(event);
                track.insert(track.end(), bytes.begin(), bytes.end());
            }
        }
    }
    putVariable(track, 0);
    track.insert(track.end(), {kMeta, kMetaEndOfTrack, 0});

    std::vector<std::uint8_t> out{'M', 'T', 'h', 'd'};
    put32(out, 6);
    put16(out, 0); // format 0
    put16(out, 1); // one track
    put16(out, kMidiFileDivision);
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    put32(out, static_cast<std::uint32_t>(track.size()));
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

std::optional<MidiFileContents> readStandardMidiFile(std::span<const std::uint8_t> bytes,
                                                     std::string* error) {
    Reader r(bytes, error);
    const auto id = r.take(4);
    if (!r.ok() || std::string(id.begin(), id.end()) != "MThd") {
        r.fail("not a Standard MIDI File");
        return std::nullopt;
    }
    const std::uint32_t headerLength = r.number(4);
    if (headerLength < 6) {
        r.fail("the header is too short");
        return std::nullopt;
    }
    MidiFileContents contents;
    contents.format = static_cast<int>(r.number(2));
    const std::uint32_t trackCount = r.number(2);
    contents.division = static_cast<int>(r.number(2));
    // A longer header is accepted and its extra bytes are skipped. The check above keeps this
    // subtraction from wrapping.
    r.take(headerLength - 6);
    // Ends once the promised number of tracks is read; whatever follows them is not looked at.
    // Skipped chunks do not count as tracks.
    while (r.ok() && contents.tracks.size() < trackCount) {
        const auto chunk = r.take(4);
        const std::uint32_t length = r.number(4);
        const auto data = r.take(length);
        if (!r.ok()) {
            break;
        }
        if (std::string(chunk.begin(), chunk.end()) != "MTrk") {
            continue; // chunks of other kinds are skipped, as the format allows
        }
        contents.tracks.emplace_back();
        // The track's reader has already put its reason in error, so nothing is added here.
        if (!readTrack(data, contents.tracks.back(), error)) {
            return std::nullopt;
        }
    }
    if (!r.ok()) {
        return std::nullopt;
    }
    if (contents.tracks.size() != trackCount) {
        r.fail("the file holds fewer tracks than its header says");
        return std::nullopt;
    }
    return contents;
}

} // namespace trimbelo
