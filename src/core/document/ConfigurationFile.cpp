#include "document/ConfigurationFile.h"

#include "common/AtomicFile.h"
#include "common/Format.h"
#include "common/RegularFile.h"
#include "common/Texts.h"
#include "document/ConfigurationDocument.h"
#include "document/ProgramMap.h"
#include "functions/SocketNames.h"

#include <algorithm>

namespace trimbelo {

namespace {

constexpr std::uint8_t kLineFeed = 0x0A;

void showFileError(Prompter& prompter, std::string_view text) {
    showError(prompter, std::string(text), std::string(texts::kAppTitle));
}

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

// The section check: the whole file is in memory, so only its end can stop a section.
bool sectionFailed(const FieldReader& in, Prompter& prompter) {
    if (in.endOfData()) {
        showFileError(prompter, texts::kFileTooShort);
    }
    return in.endOfData();
}

// Reads the whole layout into next, which starts out zero; gives the failure, if any,
// after showing its message.
Result readLayout(std::span<const std::uint8_t> bytes, ConfigurationDocument& next,
                  Prompter& prompter) {
    FieldReader in(bytes);

    std::uint32_t magic = 0;
    if (!in.word(magic) || magic != kMagic) {
        showFileError(prompter, texts::kNotConfigurationFile);
        return Result::NotConfigurationFile;
    }
    next.magic = magic;
    std::uint32_t version = 0;
    if (in.word(version) && version > kVersion) {
        showFileError(prompter, texts::kLaterVersion);
        return Result::LaterFileVersion;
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
    if (sectionFailed(in, prompter)) {
        return Result::FileLength;
    }

    in.bytes(next.headerBlock.data(), next.headerBlock.size());
    in.bytes(next.programMapBlock.data(), 3);
    in.bytes(next.programMapBlock.data() + 3, next.programMapCount());
    if (sectionFailed(in, prompter)) {
        return Result::FileLength;
    }

    for (auto& b : next.userSequenceBlocks) {
        in.word(b.inUse);
        in.byte(b.code);
        in.byte(b.length);
        in.bytes(b.body.data(), b.length);
    }
    if (sectionFailed(in, prompter)) {
        return Result::FileLength;
    }

    for (auto& s : next.slots) {
        in.bytes(s.data(), 2);
        if (s[kCodeOffset] != kCodeEmpty) {
            in.bytes(s.data() + 2, s[kLengthOffset]);
        }
    }
    if (sectionFailed(in, prompter)) {
        return Result::FileLength;
    }

    // A file cut inside the end block is as short as one cut anywhere else.
    in.bytes(next.endBlock.data(), next.endBlock.size());
    if (sectionFailed(in, prompter)) {
        return Result::FileLength;
    }
    if (!in.atEnd()) {
        showFileError(prompter, texts::kFileTooLong);
        return Result::FileLength;
    }
    return Result::Success;
}

// Brings what the file says back to what the document always holds, so that every block
// can go to the card and come back: the header and end blocks the card layout fixes (their
// bytes are never examined), each user sequence block's own code, and no slot record of a
// code that stands for another block in the card image. Warns of what a user would miss.
void mendLayout(ConfigurationDocument& next, Prompter& prompter) {
    next.headerBlock[kCodeOffset] = kCodeHeaderBlock;
    next.headerBlock[kLengthOffset] = kHeaderBlockSize - 2;
    next.endBlock = {kCodeEndBlock, 0x00};
    for (int n = 0; n < kUserSequenceBlockCount; ++n) {
        UserSequenceBlock& b = next.userSequenceBlocks[static_cast<std::size_t>(n)];
        const auto code = static_cast<std::uint8_t>(kCodeUserSequenceBlock + n);
        if (b.code != code) {
            showWarning(prompter,
                        formatText(texts::kSequenceBlockCodeMended, n, int{b.code}, int{code}),
                        std::string(texts::kAppTitle));
            b.code = code;
        }
    }
    for (int s = 0; s < kSocketCount; ++s) {
        SocketSlot& slot = next.slots[static_cast<std::size_t>(s)];
        if (!slotMayHold(slot[kCodeOffset])) {
            showWarning(prompter,
                        formatText(texts::kSlotCodeRemoved, socketName(s), int{slot[kCodeOffset]}),
                        std::string(texts::kAppTitle));
            slot.fill(0);
        }
    }
}

// Reads into a fresh record and replaces the document only when the whole file was read.
Result readInto(ConfigurationDocument& doc, std::span<const std::uint8_t> bytes, Prompter& prompter,
                const std::string* path) {
    ConfigurationDocument next;
    const Result r = readLayout(bytes, next, prompter);
    if (r != Result::Success) {
        return r;
    }
    mendLayout(next, prompter);
    next.currentFileName = path ? *path : doc.currentFileName;
    if (parseProgramMap(next) == Result::UnsupportedProgramMapData) {
        showWarning(prompter, std::string(texts::kUnsupportedBlockData),
                    std::string(texts::kAppTitle));
    }
    next.modified = 0;
    doc = std::move(next);
    return Result::Success;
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

bool needsName(const std::string& name) {
    return name.empty() || name == texts::kFromMemoryCard;
}

} // namespace

Result readConfigurationFile(ConfigurationDocument& doc, const std::string& path,
                             Prompter& prompter) {
    if (path.empty()) {
        return Result::NothingDone;
    }
    const FileContents file = readRegularFile(path);
    if (file.failure) {
        switch (*file.failure) {
        case FileReadFailure::CannotOpen:
            showFileError(prompter, texts::kUnableToFindFile);
            return Result::Failed;
        case FileReadFailure::NotRegularFile:
            showFileError(prompter, formatText(texts::kNotRegularFile, path));
            return Result::Failed;
        case FileReadFailure::TooLarge:
            showFileError(prompter, texts::kFileTooLong);
            return Result::FileLength;
        case FileReadFailure::ReadError:
            break;
        }
        showFileError(prompter, texts::kFileReadError);
        return Result::FileLength;
    }
    return readInto(doc, file.bytes, prompter, &path);
}

Result readConfigurationBytes(ConfigurationDocument& doc, std::span<const std::uint8_t> bytes,
                              Prompter& prompter) {
    return readInto(doc, bytes, prompter, nullptr);
}

std::vector<std::uint8_t> serializeConfiguration(ConfigurationDocument& doc) {
    buildProgramMap(doc);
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

Result saveConfigurationAs(ConfigurationDocument& doc, const std::string& path,
                           Prompter& prompter) {
    doc.currentFileName = path;
    if (buildProgramMap(doc).truncated) {
        showWarning(prompter, std::string(texts::kProgramMapTooLarge),
                    std::string(texts::kAppTitle));
    }
    if (const auto reason = replaceFileAtomically(path, serializeConfiguration(doc))) {
        showFileError(prompter, formatText(texts::kUnableToSave, *reason));
        return Result::Failed;
    }
    doc.modified = 0;
    return Result::Success;
}

Result writeConfigurationFile(ConfigurationDocument& doc, bool saveAs, FileChooser& chooser,
                              Prompter& prompter) {
    std::string path = doc.currentFileName;
    if (saveAs || needsName(path)) {
        const auto chosen = chooser.chooseFileToSave(doc.currentFileName);
        if (!chosen || chosen->empty()) {
            return Result::SaveCancelled;
        }
        path = *chosen;
    }
    return saveConfigurationAs(doc, path, prompter);
}

} // namespace trimbelo
