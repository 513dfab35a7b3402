/*
 * Converts between the stored program map block, a run of MIDI messages, and its editable form: a
 * table row per channel plus the additional data. parseProgramMap clears both and lets BlockParser
 * fill them from the block; programMapBlockOf goes the other way, and buildProgramMap stores its
 * result in the document. Building writes All Notes Off for the sixteen channels, then the
 * additional messages, then an entry for each used row. The additional data has no stored length,
 * so additionalDataMessages finds its end from the bytes.
 */
#include "document/ProgramMap.h"

#include "document/ConfigurationDocument.h"

#include <algorithm>
#include <vector>

namespace trimbelo {

namespace {

constexpr std::uint8_t kAllNotesOff = 0x7B;
constexpr std::uint8_t kControllerVolume = 0x07;
constexpr std::uint8_t kControllerPanAlternative = 0x08;
constexpr std::uint8_t kControllerPan = 0x0A;
constexpr std::uint8_t kControllerReverb = 0x5B;
constexpr std::uint8_t kControllerChorus = 0x5D;
constexpr std::uint8_t kSysExStart = 0xF0;
constexpr std::uint8_t kSysExEnd = 0xF7;
// 48 bytes, present in every built block whatever the table holds.
constexpr std::size_t kAllNotesOffSize = 3 * kChannelCount;
// Two bytes of program change, one controller status and four number and value pairs: 2 + 1 + 8 =
// 11.
constexpr std::size_t kChannelEntrySize = 11;

bool isStatus(std::uint8_t b) {
    return b >= 0x80;
}
bool isControllerStatus(std::uint8_t b) {
    return b >= 0xB0 && b <= 0xBF;
}
bool isProgramStatus(std::uint8_t b) {
    return b >= 0xC0 && b <= 0xCF;
}

// Walks the block's data bytes once, filling the table; never looks past the data.
class BlockParser {
public:
    // Keeps a reference and a view, so both must outlive the parser. It does not clear the table
    // or additional data; parseProgramMap does that first.
    BlockParser(ConfigurationDocument& doc, std::span<const std::uint8_t> data)
        : doc_(doc), data_(data) {}

    bool run() {
        // Each turn moves at_ forward by at least one byte, even on malformed input, so the loop
        // ends.
        while (at_ < data_.size()) {
            const std::uint8_t b = data_[at_];
            if (isControllerStatus(b)) {
                running_ = b;
                ++at_;
                controller(true);
            } else if (isProgramStatus(b)) {
                running_ = b;
                ++at_;
                program(true);
            } else if (b == kSysExStart) {
                sysEx();
            } else if (isStatus(b)) {
                // The data bytes go with their status; left in place, the next turn would read
                // them as values for running_.
                unsupported_ = true;
                ++at_;
                skipDataBytes();
            } else if (isControllerStatus(running_)) {
                controller(false);
            } else if (isProgramStatus(running_)) {
                program(false);
            } else {
                unsupported_ = true;
                ++at_;
            }
        }
        return unsupported_;
    }

private:
    ProgramMapRow& row() { return doc_.programMap[running_ & 0x0F]; }

    // True when n data bytes (below 0x80) follow at the current position.
    bool hasDataBytes(std::size_t n) const {
        // Subtracting cannot wrap because at_ never passes the end, and this test keeps the scan
        // below within the data.
        if (data_.size() - at_ < n) {
            return false;
        }
        return std::none_of(data_.begin() + static_cast<std::ptrdiff_t>(at_),
                            data_.begin() + static_cast<std::ptrdiff_t>(at_ + n), isStatus);
    }

    // A message cut short by the end of the data or by a status byte: drop what it has.
    void incomplete() {
        unsupported_ = true;
        skipDataBytes();
    }

    void skipDataBytes() {
        while (at_ < data_.size() && !isStatus(data_[at_])) {
            ++at_;
        }
    }

    // setsUsed is true only for a message with its own status byte. A pair that relies on running
    // status changes the value but does not mark the row used.
    void controller(bool setsUsed) {
        if (!hasDataBytes(2)) {
            incomplete();
            return;
        }
        const std::uint8_t number = data_[at_];
        const std::uint8_t value = data_[at_ + 1];
        at_ += 2;
        ProgramMapRow& r = row();
        switch (number) {
        case kControllerVolume:
            r.volume = value;
            break;
        case kControllerPanAlternative:
        case kControllerPan:
            r.pan = value;
            break;
        case kControllerReverb:
            r.reverb = value;
            break;
        case kControllerChorus:
            r.chorus = value;
            break;
        case kAllNotesOff:
            // Returns before the used mark, so the All Notes Off messages that open a built block
            // leave their channels unused.
            return;
        default:
            unsupported_ = true;
            return;
        }
        if (setsUsed) {
            r.used = 1;
        }
    }

    void program(bool setsUsed) {
        if (!hasDataBytes(1)) {
            incomplete();
            return;
        }
        ProgramMapRow& r = row();
        r.program = data_[at_++];
        if (setsUsed) {
            r.used = 1;
        }
    }

    void sysEx() {
        const auto begin = data_.begin() + static_cast<std::ptrdiff_t>(at_);
        auto end = std::find(begin, data_.end(), kSysExEnd);
        // Takes in the 0xF7 itself. Without one, the message runs to the end of the data, whatever
        // bytes lie there.
        if (end != data_.end()) {
            ++end;
        }
        const auto n = static_cast<std::size_t>(end - begin);
        // Messages are appended one after another. The block gives at most 255 bytes and the
        // buffer holds 336, so zeros remain after the last one, which additionalDataMessages needs
        // as an end mark.
        const std::size_t room = doc_.additionalData.size() - stored_;
        std::copy_n(begin, std::min(n, room),
                    doc_.additionalData.begin() + static_cast<std::ptrdiff_t>(stored_));
        stored_ += std::min(n, room);
        at_ += n;
    }

    ConfigurationDocument& doc_;
    std::span<const std::uint8_t> data_;
    std::size_t at_ = 0;
    std::size_t stored_ = 0;
    std::uint8_t running_ = 0;
    bool unsupported_ = false;
};

// The additional data cut into its messages, each ending with its 0xF7.
std::vector<std::span<const std::uint8_t>> splitMessages(std::span<const std::uint8_t> data) {
    // The spans point into data, which must outlive them. Bytes after the last 0xF7 are left out.
    std::vector<std::span<const std::uint8_t>> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i] == kSysExEnd) {
            out.push_back(data.subspan(start, i + 1 - start));
            start = i + 1;
        }
    }
    return out;
}

// Writes kChannelEntrySize bytes, for which the caller must have checked the room. One controller
// status serves all four pairs through running status.
void channelEntry(const ProgramMapRow& r, int n, std::uint8_t* out) {
    const auto channel = static_cast<std::uint8_t>(n);
    const std::uint8_t entry[kChannelEntrySize] = {static_cast<std::uint8_t>(0xC0 | channel),
                                                   r.program,
                                                   static_cast<std::uint8_t>(0xB0 | channel),
                                                   kControllerVolume,
                                                   r.volume,
                                                   kControllerPan,
                                                   r.pan,
                                                   kControllerReverb,
                                                   r.reverb,
                                                   kControllerChorus,
                                                   r.chorus};
    std::copy(std::begin(entry), std::end(entry), out);
}

} // namespace

Result parseProgramMap(ConfigurationDocument& doc) {
    // Channels the block does not mention keep these defaults, such as volume 100 and pan 64.
    for (auto& r : doc.programMap) {
        r = ProgramMapRow{};
    }
    doc.additionalData.fill(0);
    const std::size_t count = std::min(doc.programMapCount(), kProgramMapMaxData);
    BlockParser parser(doc, std::span<const std::uint8_t>(doc.programMapBlock.data() + 3, count));
    return parser.run() ? Result::UnsupportedProgramMapData : Result::Success;
}

std::span<const std::uint8_t> additionalDataMessages(const ConfigurationDocument& doc) {
    const auto& a = doc.additionalData;
    if (a[0] != kSysExStart) {
        return {};
    }
    std::size_t lastEnd = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != kSysExEnd) {
            continue;
        }
        // A 0xF7 followed by zero, or in the last byte, ends the data. In F0 01 F7 F0 02 F7 00 the
        // first 0xF7 is followed by F0, so the search goes on and gives six bytes.
        if (i + 1 == a.size() || a[i + 1] == 0) {
            return std::span<const std::uint8_t>(a.data(), i + 1);
        }
        lastEnd = i + 1;
    }
    // No end mark: only the messages that are complete.
    return std::span<const std::uint8_t>(a.data(), lastEnd);
}

// The size before any cut, so it can exceed kProgramMapBuiltMaxData. A 10-byte message and two
// used rows give 48 + 10 + 22 = 80. It must count the same parts as programMapBlockOf.
std::size_t programMapDataSize(const ConfigurationDocument& doc) {
    std::size_t size = kAllNotesOffSize;
    for (const auto& m : splitMessages(additionalDataMessages(doc))) {
        size += m.size();
    }
    for (const auto& r : doc.programMap) {
        if (r.used == 1) {
            size += kChannelEntrySize;
        }
    }
    return size;
}

ProgramMapBuild programMapBlockOf(const ConfigurationDocument& doc) {
    ProgramMapBuild build;
    std::array<std::uint8_t, kProgramMapMaxData> data{};
    std::size_t count = 0;
    for (int n = 0; n < kChannelCount; ++n) {
        data[count++] = static_cast<std::uint8_t>(0xB0 | n);
        data[count++] = kAllNotesOff;
        data[count++] = 0x00;
    }
    for (const auto& m : splitMessages(additionalDataMessages(doc))) {
        // After one message fails to fit, later ones are dropped too, even shorter ones, so what
        // remains is an unbroken start of the list. With all 16 rows used, 254 - 48 - 176 leaves
        // 30 bytes for messages before rows are lost.
        if (build.truncated || count + m.size() > kProgramMapBuiltMaxData) {
            build.truncated = true;
            continue;
        }
        std::copy(m.begin(), m.end(), data.begin() + static_cast<std::ptrdiff_t>(count));
        count += m.size();
    }
    for (int n = 0; n < kChannelCount; ++n) {
        const ProgramMapRow& r = doc.programMap[static_cast<std::size_t>(n)];
        if (r.used != 1) {
            continue;
        }
        // Rows are tried even when messages were cut. All entries have the same size, so once one
        // fails the later ones fail as well.
        if (count + kChannelEntrySize > kProgramMapBuiltMaxData) {
            build.truncated = true;
            continue;
        }
        channelEntry(r, n, data.data() + count);
        count += kChannelEntrySize;
    }
    build.block[0] = kCodeProgramMapBlock;
    // The limit of 254 data bytes keeps count + 1 within a byte, at most 255.
    build.block[1] = static_cast<std::uint8_t>(count + 1);
    build.block[2] = static_cast<std::uint8_t>(count);
    std::copy_n(data.begin(), count, build.block.begin() + 3);
    return build;
}

ProgramMapBuild buildProgramMap(ConfigurationDocument& doc) {
    ProgramMapBuild build = programMapBlockOf(doc);
    // Only the block is replaced; after a cut, the table and additional data still hold
    // everything.
    doc.programMapBlock = build.block;
    return build;
}

// Empty input passes. F0 01 F7 passes, while F0 01 fails for lack of an end and F0 01 F0 fails on
// a status byte inside a message.
bool wholeSystemExclusiveMessages(std::span<const std::uint8_t> bytes) {
    bool inMessage = false;
    for (const std::uint8_t b : bytes) {
        if (!inMessage) {
            if (b != 0xF0) {
                return false;
            }
            inMessage = true;
        } else if (b == 0xF7) {
            inMessage = false;
        } else if (b >= 0x80) {
            return false;
        }
    }
    return !inMessage;
}

} // namespace trimbelo
