#include "document/ConfigurationFile.h"

#include "common/AtomicFile.h"
#include "common/Format.h"
#include "common/Texts.h"
#include "document/ConfigurationDocument.h"
#include "document/ProgramMap.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace trimbelo {

namespace {

constexpr std::uint8_t kLineFeed = 0x0A;

void showFileError(Prompter& prompter, std::string_view text) {
    showError(prompter, std::string(text), std::string(texts::kAppTitle));
}

// Where the reader takes its bytes from; a short read is the end of the data or a
// failure, which failed() tells apart.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::size_t read(std::uint8_t* out, std::size_t n) = 0;
    virtual bool failed() const = 0;
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::size_t read(std::uint8_t* out, std::size_t n) override {
        const std::size_t got = std::min(n, bytes_.size() - at_);
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), got, out);
        at_ += got;
        return got;
    }
    bool failed() const override { return false; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

class FileSource : public ByteSource {
public:
    explicit FileSource(std::FILE* file) : file_(file) {}
    std::size_t read(std::uint8_t* out, std::size_t n) override {
        return std::fread(out, 1, n, file_);
    }
    bool failed() const override { return std::ferror(file_) != 0; }

private:
    std::FILE* file_;
};

// Reads the fields one after another and remembers why the first short read happened.
class FieldReader {
public:
    explicit FieldReader(ByteSource& source) : source_(source) {}

    bool bytes(std::uint8_t* out, std::size_t n) {
        if (stopped()) {
            return false;
        }
        if (source_.read(out, n) == n) {
            return true;
        }
        (source_.failed() ? readError_ : endOfData_) = true;
        return false;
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
        std::string text;
        std::uint8_t b = 0;
        while (byte(b)) {
            if (b == kLineFeed) {
                field.assign(text);
                return true;
            }
            if (text.size() < FixedText<N>::kCapacity) {
                text.push_back(static_cast<char>(b));
            }
        }
        return false;
    }

    bool stopped() const { return endOfData_ || readError_; }
    bool endOfData() const { return endOfData_; }
    bool readError() const { return readError_; }

private:
    ByteSource& source_;
    bool endOfData_ = false;
    bool readError_ = false;
};

// The section check: the end of the data is reported before a read failure.
bool sectionFailed(const FieldReader& in, Prompter& prompter) {
    if (in.endOfData()) {
        showFileError(prompter, texts::kFileTooShort);
    } else if (in.readError()) {
        showFileError(prompter, texts::kFileReadError);
    }
    return in.stopped();
}

// Reads the whole layout into next, which starts out zero; gives the failure, if any,
// after showing its message.
Result readLayout(ByteSource& source, ConfigurationDocument& next, Prompter& prompter) {
    FieldReader in(source);

    std::uint32_t magic = 0;
    if (!in.word(magic) && in.readError()) {
        showFileError(prompter, texts::kFileReadError);
        return Result::FileLength;
    }
    if (in.stopped() || magic != kMagic) {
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
    std::uint8_t extra = 0;
    if (in.byte(extra)) {
        showFileError(prompter, texts::kFileTooLong);
        return Result::FileLength;
    }
    if (in.readError()) {
        showFileError(prompter, texts::kFileReadError);
        return Result::FileLength;
    }
    return Result::Success;
}

// Reads into a fresh record and replaces the document only when the whole file was read.
Result readInto(ConfigurationDocument& doc, ByteSource& source, Prompter& prompter,
                const std::string* path) {
    ConfigurationDocument next;
    const Result r = readLayout(source, next, prompter);
    if (r != Result::Success) {
        return r;
    }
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
    std::error_code ec;
    std::FILE* file =
        std::filesystem::is_directory(path, ec) ? nullptr : std::fopen(path.c_str(), "rb");
    if (!file) {
        showFileError(prompter, texts::kUnableToFindFile);
        return Result::Failed;
    }
    FileSource source(file);
    const Result r = readInto(doc, source, prompter, &path);
    std::fclose(file);
    return r;
}

Result readConfigurationBytes(ConfigurationDocument& doc, std::span<const std::uint8_t> bytes,
                              Prompter& prompter) {
    MemorySource source(bytes);
    return readInto(doc, source, prompter, nullptr);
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
