#include "SoundFontIndex.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trimbelo::audio {

namespace {

using Bytes = std::vector<std::uint8_t>;

enum List { Phdr, Pbag, Pmod, Pgen, Inst, Ibag, Imod, Igen, Shdr };
constexpr std::array<const char*, 9> kListIds = {"phdr", "pbag", "pmod", "pgen", "inst",
                                                 "ibag", "imod", "igen", "shdr"};
constexpr std::array<std::size_t, 9> kRecordSizes = {38, 4, 10, 4, 22, 4, 10, 4, 46};

// Field offsets within the records.
constexpr std::size_t kPresetProgram = 20, kPresetBank = 22, kPresetBag = 24;
constexpr std::size_t kInstBag = 20;
constexpr std::size_t kSampleLink = 42, kSampleType = 44;
constexpr std::uint16_t kGenInstrument = 41, kGenSampleId = 53;
constexpr std::uint16_t kSampleRom = 0x8000, kSampleStereoOrLinked = 2 | 4 | 8;

std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
void put16(std::uint8_t* p, std::size_t value) {
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
}
void append32(Bytes& out, std::size_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}
bool isId(const std::uint8_t* p, const char* id) {
    return std::memcmp(p, id, 4) == 0;
}

// One list of records, the last of them its terminal record.
struct Records {
    const Bytes& bytes;
    std::size_t size;
    std::size_t count() const { return bytes.size() / size; }
    std::size_t real() const { return count() - 1; }
    const std::uint8_t* at(std::size_t i) const { return bytes.data() + i * size; }
    std::uint16_t field(std::size_t i, std::size_t offset) const { return le16(at(i) + offset); }
};

// The nine lists as records.
struct Tables {
    explicit Tables(const SoundFontIndex::Lists& lists)
        : phdr{lists[Phdr], kRecordSizes[Phdr]}, pbag{lists[Pbag], kRecordSizes[Pbag]},
          pmod{lists[Pmod], kRecordSizes[Pmod]}, pgen{lists[Pgen], kRecordSizes[Pgen]},
          inst{lists[Inst], kRecordSizes[Inst]}, ibag{lists[Ibag], kRecordSizes[Ibag]},
          imod{lists[Imod], kRecordSizes[Imod]}, igen{lists[Igen], kRecordSizes[Igen]},
          shdr{lists[Shdr], kRecordSizes[Shdr]} {}
    Records phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr;
};

// Zones index generators and modulators in order, and headers index zones in order: each
// range must lie inside the list it indexes, so that no range of the cut-down file reaches
// outside its records.
bool indicesRise(const Records& headers, std::size_t bagField, const Records& bags,
                 const Records& mods, const Records& gens, std::uint16_t linkGen,
                 std::size_t linkCount) {
    for (std::size_t i = 0; i < headers.real(); ++i) {
        if (headers.field(i, bagField) > headers.field(i + 1, bagField)) {
            return false;
        }
    }
    if (headers.field(headers.real(), bagField) > bags.real()) {
        return false;
    }
    for (std::size_t k = 0; k < bags.real(); ++k) {
        if (bags.field(k, 0) > bags.field(k + 1, 0) || bags.field(k, 2) > bags.field(k + 1, 2)) {
            return false;
        }
    }
    if (bags.field(bags.real(), 0) > gens.real() || bags.field(bags.real(), 2) > mods.real()) {
        return false;
    }
    for (std::size_t g = 0; g < gens.real(); ++g) {
        if (gens.field(g, 0) == linkGen && gens.field(g, 2) >= linkCount) {
            return false;
        }
    }
    return true;
}

// The zones of headers [first, first+1) copied to out, with their generators and
// modulators; a generator linkGen's value is mapped by link (which numbers what it names
// in the cut-down file).
template <typename Link>
void copyZones(const Records& headers, std::size_t bagField, std::size_t first, const Records& bags,
               const Records& mods, const Records& gens, std::uint16_t linkGen, Bytes& outHeaders,
               Bytes& outBags, Bytes& outMods, Bytes& outGens, Link&& link) {
    const std::size_t start = outHeaders.size();
    outHeaders.insert(outHeaders.end(), headers.at(first), headers.at(first) + headers.size);
    put16(outHeaders.data() + start + bagField, outBags.size() / 4);
    for (std::size_t k = headers.field(first, bagField); k < headers.field(first + 1, bagField);
         ++k) {
        const std::size_t bag = outBags.size();
        outBags.resize(bag + 4);
        put16(outBags.data() + bag, outGens.size() / 4);
        put16(outBags.data() + bag + 2, outMods.size() / 10);
        outMods.insert(outMods.end(), mods.at(bags.field(k, 2)), mods.at(bags.field(k + 1, 2)));
        for (std::size_t g = bags.field(k, 0); g < bags.field(k + 1, 0); ++g) {
            const std::size_t gen = outGens.size();
            outGens.insert(outGens.end(), gens.at(g), gens.at(g) + 4);
            if (gens.field(g, 0) == linkGen) {
                put16(outGens.data() + gen + 2, link(gens.field(g, 2)));
            }
        }
    }
}

// The terminal records: the header list's own (its name kept) pointing past the last
// zone, a zone pointing past the last generator and modulator, and zeros.
void closeLists(const Records& headers, std::size_t bagField, Bytes& outHeaders, Bytes& outBags,
                Bytes& outMods, Bytes& outGens) {
    const std::size_t start = outHeaders.size();
    outHeaders.insert(outHeaders.end(), headers.at(headers.real()),
                      headers.at(headers.real()) + headers.size);
    put16(outHeaders.data() + start + bagField, outBags.size() / 4);
    const std::size_t bag = outBags.size();
    outBags.resize(bag + 4);
    put16(outBags.data() + bag, outGens.size() / 4);
    put16(outBags.data() + bag + 2, outMods.size() / 10);
    outMods.resize(outMods.size() + 10, 0);
    outGens.resize(outGens.size() + 4, 0);
}

// Numbers the records of a list that the cut-down file keeps, in the order first used.
struct Kept {
    explicit Kept(std::size_t count) : number(count, -1) {}
    std::vector<int> number;
    std::vector<std::size_t> order;
    std::size_t keep(std::size_t original) {
        if (number[original] < 0) {
            number[original] = static_cast<int>(order.size());
            order.push_back(original);
        }
        return static_cast<std::size_t>(number[original]);
    }
};

bool readAll(int fd, std::uint64_t offset, std::span<std::uint8_t> out) {
    while (!out.empty()) {
        const ssize_t got = ::pread(fd, out.data(), out.size(), static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        out = out.subspan(static_cast<std::size_t>(got));
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

// Where the preset data list starts and how long its body is, found by walking the file's
// top-level chunks: nothing unless the sample data comes before it.
struct Layout {
    std::uint64_t presetsAt = 0;
    std::uint64_t presetsSize = 0;
};

template <typename ReadAt>
std::optional<Layout> findPresetList(std::uint64_t fileSize, ReadAt&& readAt) {
    std::array<std::uint8_t, 12> head{};
    if (fileSize < 12 || !readAt(0, head) || !isId(head.data(), "RIFF") ||
        !isId(head.data() + 8, "sfbk")) {
        return std::nullopt;
    }
    const std::uint64_t end = std::min<std::uint64_t>(fileSize, 8ull + le32(head.data() + 4));
    bool samples = false;
    for (std::uint64_t at = 12; at + 12 <= end;) {
        std::array<std::uint8_t, 12> chunk{};
        if (!readAt(at, chunk)) {
            return std::nullopt;
        }
        const std::uint64_t size = le32(chunk.data() + 4);
        if (at + 8 + size > end) {
            return std::nullopt;
        }
        if (isId(chunk.data(), "LIST") && size >= 4) {
            if (isId(chunk.data() + 8, "sdta")) {
                samples = true;
            } else if (isId(chunk.data() + 8, "pdta")) {
                if (!samples) {
                    return std::nullopt;
                }
                return Layout{at, size - 4};
            }
        }
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace

std::optional<FileStamp> FileStamp::of(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return FileStamp{static_cast<std::uint64_t>(info.st_size),
                     static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 +
                         info.st_mtim.tv_nsec};
}

SoundFontView::SoundFontView(std::string path, std::optional<FileStamp> stamp,
                             std::array<std::uint8_t, 12> head, std::uint64_t presetsAt,
                             std::vector<std::uint8_t> presetData)
    : path_(std::move(path)), stamp_(stamp), head_(head), presetsAt_(presetsAt),
      presetData_(std::move(presetData)) {
    const std::uint64_t riffSize = size() - 8;
    for (int i = 0; i < 4; ++i) {
        head_[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(riffSize >> (8 * i));
    }
}

bool SoundFontView::isTheFileRead(int fd) const {
    return !stamp_ || FileStamp::of(fd) == stamp_;
}

bool SoundFontView::read(int fd, std::uint64_t offset, std::span<std::uint8_t> out) const {
    if (offset > size() || out.size() > size() - offset) {
        return false;
    }
    while (!out.empty()) {
        std::size_t n = 0;
        if (offset < head_.size()) {
            n = std::min<std::size_t>(out.size(), head_.size() - offset);
            std::copy_n(head_.begin() + static_cast<std::ptrdiff_t>(offset), n, out.begin());
        } else if (offset < presetsAt_) {
            n = static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), presetsAt_ - offset));
            if (!readAll(fd, offset, out.first(n))) {
                return false;
            }
        } else {
            n = out.size();
            std::copy_n(presetData_.begin() + static_cast<std::ptrdiff_t>(offset - presetsAt_), n,
                        out.begin());
        }
        out = out.subspan(n);
        offset += n;
    }
    return true;
}

SoundFontIndex::SoundFontIndex(std::string path, std::optional<FileStamp> stamp,
                               std::array<std::uint8_t, 12> head, std::uint64_t presetsAt,
                               Lists lists)
    : path_(std::move(path)), stamp_(stamp), head_(head), presetsAt_(presetsAt),
      lists_(std::move(lists)) {
    // References, not a structured binding, which clang 14 cannot capture in a lambda.
    const Tables t(lists_);
    const Records& phdr = t.phdr;
    const Records& pbag = t.pbag;
    const Records& pgen = t.pgen;
    const Records& inst = t.inst;
    const Records& ibag = t.ibag;
    const Records& igen = t.igen;
    const Records& shdr = t.shdr;
    // The values of the generators of header i's zones whose operator is which.
    const auto valuesOf = [](const Records& headers, std::size_t bagField, const Records& bags,
                             const Records& gens, std::size_t i, std::uint16_t which, auto&& take) {
        for (std::size_t k = headers.field(i, bagField); k < headers.field(i + 1, bagField); ++k) {
            for (std::size_t g = bags.field(k, 0); g < bags.field(k + 1, 0); ++g) {
                if (gens.field(g, 0) == which) {
                    take(gens.field(g, 2));
                }
            }
        }
    };
    // Presets joined by a sample that zones of both play. The other half of a stereo
    // sample does not join: what a preset's zones do not play is never read for it.
    group_.resize(phdr.real());
    for (std::size_t i = 0; i < group_.size(); ++i) {
        group_[i] = i;
    }
    const auto root = [this](std::size_t i) {
        while (group_[i] != i) {
            i = group_[i] = group_[group_[i]];
        }
        return i;
    };
    std::vector<std::size_t> owner(shdr.real(), group_.size());
    for (std::size_t i = 0; i < phdr.real(); ++i) {
        const auto join = [&](std::size_t sample) {
            if (owner[sample] == group_.size()) {
                owner[sample] = i;
            } else {
                group_[root(i)] = root(owner[sample]);
            }
        };
        valuesOf(phdr, kPresetBag, pbag, pgen, i, kGenInstrument, [&](std::size_t n) {
            valuesOf(inst, kInstBag, ibag, igen, n, kGenSampleId, join);
        });
    }
    for (std::size_t i = 0; i < group_.size(); ++i) {
        group_[i] = root(i);
    }
}

std::optional<SoundFontIndex> SoundFontIndex::read(const std::string& path) {
    const Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    const auto stamp = file.fd < 0 ? std::nullopt : FileStamp::of(file.fd);
    if (!stamp) {
        return std::nullopt;
    }
    const auto readAt = [&](std::uint64_t at, std::span<std::uint8_t> out) {
        return readAll(file.fd, at, out);
    };
    const auto layout = findPresetList(stamp->size, readAt);
    // The preset data of the largest sets is a few megabytes at most.
    if (!layout || layout->presetsSize > 64ull * 1024 * 1024) {
        return std::nullopt;
    }
    std::array<std::uint8_t, 12> head{};
    Bytes presetList(static_cast<std::size_t>(layout->presetsSize));
    if (!readAt(0, head) || !readAt(layout->presetsAt + 12, presetList)) {
        return std::nullopt;
    }
    return fromParts(path, stamp, head, layout->presetsAt, presetList);
}

std::optional<SoundFontIndex> SoundFontIndex::parse(std::string path,
                                                    std::span<const std::uint8_t> file) {
    const auto readAt = [&](std::uint64_t at, std::span<std::uint8_t> out) {
        if (at > file.size() || out.size() > file.size() - at) {
            return false;
        }
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), out.size(), out.begin());
        return true;
    };
    const auto layout = findPresetList(file.size(), readAt);
    if (!layout) {
        return std::nullopt;
    }
    return fromParts(std::move(path), std::nullopt, file.first(12), layout->presetsAt,
                     file.subspan(static_cast<std::size_t>(layout->presetsAt + 12),
                                  static_cast<std::size_t>(layout->presetsSize)));
}

std::optional<SoundFontIndex> SoundFontIndex::fromParts(std::string path,
                                                        std::optional<FileStamp> stamp,
                                                        std::span<const std::uint8_t> head,
                                                        std::uint64_t presetsAt,
                                                        std::span<const std::uint8_t> presetList) {
    Lists lists;
    std::size_t at = 0;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        if (presetList.size() - at < 8 || !isId(presetList.data() + at, kListIds[i])) {
            return std::nullopt;
        }
        const std::size_t size = le32(presetList.data() + at + 4);
        at += 8;
        if (size > presetList.size() - at || size % kRecordSizes[i] != 0 || size == 0) {
            return std::nullopt;
        }
        lists[i].assign(presetList.begin() + static_cast<std::ptrdiff_t>(at),
                        presetList.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    }
    const Tables t(lists);
    if (!indicesRise(t.phdr, kPresetBag, t.pbag, t.pmod, t.pgen, kGenInstrument, t.inst.real()) ||
        !indicesRise(t.inst, kInstBag, t.ibag, t.imod, t.igen, kGenSampleId, t.shdr.real())) {
        return std::nullopt;
    }
    std::array<std::uint8_t, 12> riff{};
    std::copy_n(head.begin(), riff.size(), riff.begin());
    return SoundFontIndex(std::move(path), stamp, riff, presetsAt, std::move(lists));
}

PresetNumber SoundFontIndex::numberOf(std::size_t preset) const {
    const Records phdr{lists_[Phdr], kRecordSizes[Phdr]};
    return {phdr.field(preset, kPresetBank), phdr.field(preset, kPresetProgram)};
}

bool SoundFontIndex::has(PresetNumber preset) const {
    for (std::size_t i = 0; i < group_.size(); ++i) {
        if (numberOf(i) == preset) {
            return true;
        }
    }
    return false;
}

std::vector<PresetNumber> SoundFontIndex::presets() const {
    std::vector<PresetNumber> out;
    for (std::size_t i = 0; i < group_.size(); ++i) {
        out.push_back(numberOf(i));
    }
    return out;
}

std::vector<PresetNumber> SoundFontIndex::sharingSamples(PresetNumber preset) const {
    std::vector<std::size_t> groups;
    for (std::size_t i = 0; i < group_.size(); ++i) {
        if (numberOf(i) == preset) {
            groups.push_back(group_[i]);
        }
    }
    std::vector<PresetNumber> out;
    for (std::size_t i = 0; i < group_.size(); ++i) {
        if (std::find(groups.begin(), groups.end(), group_[i]) != groups.end() &&
            std::find(out.begin(), out.end(), numberOf(i)) == out.end()) {
            out.push_back(numberOf(i));
        }
    }
    return out;
}

SoundFontView SoundFontIndex::viewOf(std::span<const PresetNumber> presets) const {
    const Tables t(lists_);
    const Records& phdr = t.phdr;
    const Records& inst = t.inst;
    const Records& shdr = t.shdr;

    Lists out;
    Kept instruments(inst.real());
    Kept samples(shdr.real());
    for (std::size_t i = 0; i < phdr.real(); ++i) {
        if (std::find(presets.begin(), presets.end(), numberOf(i)) == presets.end()) {
            continue;
        }
        copyZones(phdr, kPresetBag, i, t.pbag, t.pmod, t.pgen, kGenInstrument, out[Phdr], out[Pbag],
                  out[Pmod], out[Pgen], [&](std::size_t n) { return instruments.keep(n); });
    }
    closeLists(phdr, kPresetBag, out[Phdr], out[Pbag], out[Pmod], out[Pgen]);
    for (std::size_t n = 0; n < instruments.order.size(); ++n) {
        copyZones(inst, kInstBag, instruments.order[n], t.ibag, t.imod, t.igen, kGenSampleId,
                  out[Inst], out[Ibag], out[Imod], out[Igen],
                  [&](std::size_t s) { return samples.keep(s); });
    }
    closeLists(inst, kInstBag, out[Inst], out[Ibag], out[Imod], out[Igen]);

    // A stereo half keeps the other half it names, and the names follow the new numbers.
    const auto linked = [&](std::size_t s) {
        const std::uint16_t type = shdr.field(s, kSampleType);
        const std::uint16_t link = shdr.field(s, kSampleLink);
        return (type & kSampleRom) == 0 && (type & kSampleStereoOrLinked) != 0 &&
               link < shdr.real();
    };
    for (std::size_t n = 0; n < samples.order.size(); ++n) {
        if (linked(samples.order[n])) {
            samples.keep(shdr.field(samples.order[n], kSampleLink));
        }
    }
    for (std::size_t s : samples.order) {
        const std::size_t start = out[Shdr].size();
        out[Shdr].insert(out[Shdr].end(), shdr.at(s), shdr.at(s) + shdr.size);
        put16(out[Shdr].data() + start + kSampleLink,
              linked(s) ? static_cast<std::size_t>(samples.number[shdr.field(s, kSampleLink)]) : 0);
    }
    out[Shdr].insert(out[Shdr].end(), shdr.at(shdr.real()), shdr.at(shdr.real()) + shdr.size);

    Bytes presetList{'L', 'I', 'S', 'T', 0, 0, 0, 0, 'p', 'd', 't', 'a'};
    for (std::size_t i = 0; i < out.size(); ++i) {
        presetList.insert(presetList.end(), kListIds[i], kListIds[i] + 4);
        append32(presetList, out[i].size());
        presetList.insert(presetList.end(), out[i].begin(), out[i].end());
    }
    const std::size_t listSize = presetList.size() - 8;
    for (int i = 0; i < 4; ++i) {
        presetList[4 + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(listSize >> (8 * i));
    }
    return SoundFontView(path_, stamp_, head_, presetsAt_, std::move(presetList));
}

} // namespace trimbelo::audio
