#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace trimbelo::audio {

// A file's size and time of change, to know it for the same file later.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
    static std::optional<FileStamp> of(int fd);
};

struct PresetNumber {
    int bank = 0;
    int program = 0;
    auto operator<=>(const PresetNumber&) const = default;
};

// A SoundFont file cut down to some of its presets, as a file that FluidSynth reads: the
// original's bytes up to its preset data (the information and every sample, in place),
// then preset data that holds those presets alone, with the instruments and sample headers
// they use. The RIFF size is the cut-down file's own.
class SoundFontView {
public:
    SoundFontView(std::string path, std::optional<FileStamp> stamp,
                  std::array<std::uint8_t, 12> head, std::uint64_t presetsAt,
                  std::vector<std::uint8_t> presetData);

    const std::string& path() const { return path_; }
    std::uint64_t size() const { return presetsAt_ + presetData_.size(); }
    // Where the preset data starts, in both files.
    std::uint64_t presetsAt() const { return presetsAt_; }
    // Whether fd is still the file that was read: one replaced since (an upgrade of its
    // package) would give other samples at the offsets kept here.
    bool isTheFileRead(int fd) const;
    // Fills out with the bytes at offset, reading the original's part from fd (the file
    // at path()). False past the end or when the file cannot be read.
    bool read(int fd, std::uint64_t offset, std::span<std::uint8_t> out) const;

private:
    std::string path_;
    std::optional<FileStamp> stamp_;    // none for bytes given whole
    std::array<std::uint8_t, 12> head_; // "RIFF", the size, "sfbk"
    std::uint64_t presetsAt_;
    std::vector<std::uint8_t> presetData_; // the "pdta" list, header included
};

// The presets of a SoundFont 2 file, read from its preset data alone (some hundred
// kilobytes even for a large set): which presets it has, and the cut-down file of a few.
// FluidSynth builds tables for every preset of a file it loads, about 10 MB for a General
// MIDI set; a file of the presets in use costs a few kilobytes each.
class SoundFontIndex {
public:
    // Nothing when the file is no SoundFont 2 laid out with its sample data before its
    // preset data, or when its preset data does not hold together: such a file is for
    // FluidSynth to read whole, and to judge.
    static std::optional<SoundFontIndex> read(const std::string& path);
    // The same from the bytes of a whole file.
    static std::optional<SoundFontIndex> parse(std::string path,
                                               std::span<const std::uint8_t> file);

    const std::string& path() const { return path_; }
    bool has(PresetNumber preset) const;
    // The presets in the file's order.
    std::vector<PresetNumber> presets() const;
    // The presets that share a sample with this one, directly or through others, itself
    // included, in the file's order; none when the file lacks it. FluidSynth reads a
    // sample once for each file it is in: presets loaded together share it.
    std::vector<PresetNumber> sharingSamples(PresetNumber preset) const;
    // The file cut down to the presets given that it has (each with every preset of its
    // number, as the original has them).
    SoundFontView viewOf(std::span<const PresetNumber> presets) const;

    // The preset data's nine record lists: phdr, pbag, pmod, pgen, inst, ibag, imod, igen,
    // shdr, each with its terminal record.
    using Lists = std::array<std::vector<std::uint8_t>, 9>;

private:
    SoundFontIndex(std::string path, std::optional<FileStamp> stamp,
                   std::array<std::uint8_t, 12> head, std::uint64_t presetsAt, Lists lists);
    static std::optional<SoundFontIndex> fromParts(std::string path, std::optional<FileStamp> stamp,
                                                   std::span<const std::uint8_t> head,
                                                   std::uint64_t presetsAt,
                                                   std::span<const std::uint8_t> presetList);
    PresetNumber numberOf(std::size_t preset) const; // of the preset header at this index

    std::string path_;
    std::optional<FileStamp> stamp_; // none for bytes given whole
    std::array<std::uint8_t, 12> head_;
    std::uint64_t presetsAt_;
    Lists lists_;
    std::vector<std::size_t> group_; // of each preset: the first preset it shares samples with
};

} // namespace trimbelo::audio
