#include "document/ConfigurationCodec.h"

#include "document/ConfigurationDocument.h"
#include "document/ProgramMap.h"

#include <algorithm>
#include <string>

namespace trimbelo {

namespace {

constexpr std::uint8_t kLineFeed = 0x0A;

// Reads the fields one after another from the file's bytes; a field that runs past
// the end stops it.
class FieldReader {
public:
    explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool bytes(std::uint8_t* out, std::size_t n) {
        if (endOfData_ || n > bytes_.size() - at_) {
            endOfData_ = true;
            return false;
        }
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), n, out);
        at_ += n;
        return true;
    }
    bool byte(std::uint8_t& out) { return bytes(&out, 1); }
    bool word(std::uint32_t& out) {
        std::uint8_t b[4];
        if (!bytes(b, 4)) {
            return false;
        }
        out = b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t{b[3]} << 24);
        return true;
    }

    // One text line up to its line feed, which is dropped. A line longer than the field
    // keeps what fits; the rest of it is passed over so the next line is the next field.
    template <std::size_t N> bool line(FixedText<N>& field) {
        if (endOfData_) {
            return false;
        }
        const auto rest = bytes_.subspan(at_);
        const auto feed = std::find(rest.begin(), rest.end(), kLineFeed);
        if (feed == rest.end()) {
            endOfData_ = true;
            return false;
        }
        const auto length = static_cast<std::size_t>(feed - rest.begin());
        field.assign(std::string(
            rest.begin(),
            rest.begin() + static_cast<std::ptrdiff_t>(std::min(length, FixedText<N>::kCapacity))));
        at_ += length + 1;
        return true;
    }

    bool endOfData() const { return endOfData_; }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool endOfData_ = false;
};

using LayoutError = std::optional<ConfigurationError>;

// Reads the whole layout into next, which starts out zero. The whole file is in memory,
// so only its end can stop a section.
LayoutError readLayout(std::span<const std::uint8_t> bytes, ConfigurationDocument& next) {
    FieldReader in(bytes);

    std::uint32_t magic = 0;
    if (!in.word(magic) || magic != kMagic) {
        return ConfigurationError::NotConfigurationFile;
    }
    next.magic = magic;
    std::uint32_t version = 0;
    if (in.word(version) && version > kVersion) {
        return ConfigurationError::LaterVersion;
    }
    // Every earlier version has this layout; the document always holds the current one,
    // which the next save writes.
    next.version = kVersion;
    for (auto& w : next.reserved) {
        in.word(w);
    }
    in.line(next.title);
    in.line(next.description);
    for (auto& d : next.socketDescriptions) {
        in.line(d);
    }
    if (in.endOfData()) {
        return ConfigurationError::TooShort;
    }

    in.bytes(next.headerBlock.data(), next.headerBlock.size());
    in.bytes(next.programMapBlock.data(), 3);
    in.bytes(next.programMapBlock.data() + 3, next.programMapCount());
    if (in.endOfData()) {
        return ConfigurationError::TooShort;
    }

    for (auto& b : next.userSequenceBlocks) {
        in.word(b.inUse);
        in.byte(b.code);
        in.byte(b.length);
        in.bytes(b.body.data(), b.length);
    }
    if (in.endOfData()) {
        return ConfigurationError::TooShort;
    }

    for (auto& s : next.slots) {
        in.bytes(s.data(), 2);
        if (s[kCodeOffset] != kCodeEmpty) {
            in.bytes(s.data() + 2, s[kLengthOffset]);
        }
    }
    if (in.endOfData()) {
        return ConfigurationError::TooShort;
    }

    // A file cut inside the end block is as short as one cut anywhere else.
    in.bytes(next.endBlock.data(), next.endBlock.size());
    if (in.endOfData()) {
        return ConfigurationError::TooShort;
    }
    if (!in.atEnd()) {
        return ConfigurationError::TooLong;
    }
    return std::nullopt;
}

// A record whose code names another slot would take that slot's place on the card. The
// socket bits are set as the editors set them; the family is never changed, as it says how
// the box reads the socket's level, so a record of the other group's family goes.
void mendSlotCode(int socket, SocketSlot& slot, std::vector<ConfigurationWarning>& warnings) {
    const std::uint8_t code = slot[kCodeOffset];
    const int named = slotNamedByCode(code);
    if (named < 0 || named == socket) {
        return;
    }
    if (isSwitchedSocket(named) == isSwitchedSocket(socket)) {
        const auto own = static_cast<std::uint8_t>((code & 0xF8) | (socket & 0x07));
        warnings.push_back({ConfigurationWarning::Kind::SlotCodeMended, socket, code, own});
        slot[kCodeOffset] = own;
        return;
    }
    warnings.push_back({ConfigurationWarning::Kind::SlotRecordOtherGroup, socket, code, 0});
    slot.fill(0);
}

// Brings what the file says back to what the document always holds, so that every block
// can go to the card and come back: the header and end blocks the card layout fixes (their
// bytes are never examined), each user sequence block's own code, and no slot record of a
// code that stands for another block in the card image. Notes what a user would miss.
void mendLayout(ConfigurationDocument& next, std::vector<ConfigurationWarning>& warnings) {
    using Kind = ConfigurationWarning::Kind;
    const auto twoBytes = [](std::uint8_t a, std::uint8_t b) { return (a << 8) | b; };
    const std::uint8_t headerLength = kHeaderBlockSize - 2;
    if (next.headerBlock[kCodeOffset] != kCodeHeaderBlock ||
        next.headerBlock[kLengthOffset] != headerLength) {
        warnings.push_back(
            {Kind::HeaderBlockMended, 0,
             twoBytes(next.headerBlock[kCodeOffset], next.headerBlock[kLengthOffset]), 0});
        next.headerBlock[kCodeOffset] = kCodeHeaderBlock;
        next.headerBlock[kLengthOffset] = headerLength;
    }
    if (next.endBlock != std::array<std::uint8_t, 2>{kCodeEndBlock, 0x00}) {
        warnings.push_back(
            {Kind::EndBlockMended, 0, twoBytes(next.endBlock[0], next.endBlock[1]), 0});
        next.endBlock = {kCodeEndBlock, 0x00};
    }
    for (int n = 0; n < kUserSequenceBlockCount; ++n) {
        UserSequenceBlock& b = next.userSequenceBlocks[static_cast<std::size_t>(n)];
        const auto code = static_cast<std::uint8_t>(kCodeUserSequenceBlock + n);
        if (b.code != code) {
            warnings.push_back(
                {ConfigurationWarning::Kind::SequenceBlockCodeMended, n, int{b.code}, int{code}});
            b.code = code;
        }
    }
    for (int s = 0; s < kSocketCount; ++s) {
        SocketSlot& slot = next.slots[static_cast<std::size_t>(s)];
        const std::uint8_t code = slot[kCodeOffset];
        if (!slotMayHold(code)) {
            warnings.push_back({Kind::SlotCodeRemoved, s, int{code}, 0});
            slot.fill(0);
            continue;
        }
        mendSlotCode(s, slot, warnings);
    }
}

class ByteWriter {
public:
    void bytes(const std::uint8_t* p, std::size_t n) { out.insert(out.end(), p, p + n); }
    void byte(std::uint8_t b) { out.push_back(b); }
    void word(std::uint32_t w) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
        }
    }
    template <std::size_t N> void line(const FixedText<N>& field) {
        const std::string text = field.str();
        out.insert(out.end(), text.begin(), text.end());
        out.push_back(kLineFeed);
    }
    std::vector<std::uint8_t> out;
};

} // namespace

DecodedConfiguration DecodedConfiguration::failure(ConfigurationError e) {
    DecodedConfiguration d;
    d.error = e;
    return d;
}

DecodedConfiguration decodeConfiguration(std::span<const std::uint8_t> bytes) {
    auto next = std::make_unique<ConfigurationDocument>();
    if (const LayoutError e = readLayout(bytes, *next)) {
        return DecodedConfiguration::failure(*e);
    }
    DecodedConfiguration decoded;
    mendLayout(*next, decoded.warnings);
    if (parseProgramMap(*next) == Result::UnsupportedProgramMapData) {
        decoded.warnings.push_back({ConfigurationWarning::Kind::UnsupportedProgramMapData});
    }
    next->modified = 0;
    decoded.document = std::move(next);
    return decoded;
}

std::vector<std::uint8_t> serializeConfiguration(ConfigurationDocument& doc) {
    buildProgramMap(doc);
    return encodeConfiguration(doc);
}

std::vector<std::uint8_t> encodeConfiguration(const ConfigurationDocument& doc) {
    ByteWriter w;
    w.word(doc.magic);
    w.word(doc.version);
    for (std::uint32_t r : doc.reserved) {
        w.word(r);
    }
    w.line(doc.title);
    w.line(doc.description);
    for (const auto& d : doc.socketDescriptions) {
        w.line(d);
    }
    w.bytes(doc.headerBlock.data(), doc.headerBlock.size());
    w.bytes(doc.programMapBlock.data(), 3 + doc.programMapCount());
    for (const auto& b : doc.userSequenceBlocks) {
        w.word(b.inUse);
        w.byte(b.code);
        w.byte(b.length);
        w.bytes(b.body.data(), b.length);
    }
    for (const auto& s : doc.slots) {
        const bool empty = s[kCodeOffset] == kCodeEmpty;
        w.bytes(s.data(), empty ? 2 : 2 + std::size_t{s[kLengthOffset]});
    }
    w.bytes(doc.endBlock.data(), doc.endBlock.size());
    return std::move(w.out);
}

} // namespace trimbelo
