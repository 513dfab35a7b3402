#include "document/ConfigurationDiff.h"

#include "common/Format.h"
#include "common/Hex.h"
#include "common/TerminalText.h"
#include "common/Text8.h"
#include "common/Texts.h"
#include "document/ProgramMap.h"
#include "document/StoredBytes.h"
#include "functions/NoteNames.h"
#include "functions/SocketNames.h"

#include <algorithm>
#include <sstream>

namespace trimbelo {

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes toBytes(std::span<const std::uint8_t> span) {
    return {span.begin(), span.end()};
}

// A slot as the file stores it: an empty slot keeps its code and length bytes.
std::span<const std::uint8_t> storedSlot(const ConfigurationDocument& doc, int socket) {
    // Two empty slots can therefore still differ, in their length byte. The span points into doc
    // and is valid only as long as doc is.
    const auto record = storedRecord(doc, socket);
    return record.empty() ? std::span(doc.slots[static_cast<std::size_t>(socket)]).first(2)
                          : record;
}

// A 32-bit word as the file stores it, little-endian.
void appendWord(Bytes& out, std::uint32_t word) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
    }
}

Bytes reservedBytes(const ConfigurationDocument& doc) {
    Bytes out;
    for (const std::uint32_t w : doc.reserved) {
        appendWord(out, w);
    }
    return out;
}

// As the file stores the block: the in-use word, code, length and body.
Bytes storedBlock(const UserSequenceBlock& block) {
    Bytes out;
    appendWord(out, block.inUse);
    out.insert(out.end(), {block.code, block.length});
    const auto body = sequenceBody(block);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

void compareSockets(const ConfigurationDocument& a, const ConfigurationDocument& b,
                    ConfigurationDiff& diff) {
    for (int s = 0; s < kSocketCount; ++s) {
        // Only the record decides whether a socket is listed. The descriptions are copied along to
        // tell the reader what is in it; a socket whose description alone changed appears under
        // the texts.
        auto runs = differingRuns(storedSlot(a, s), storedSlot(b, s));
        if (runs.empty()) {
            continue;
        }
        const auto i = static_cast<std::size_t>(s);
        diff.sockets.push_back({s, classifyRecord(a.slots[i]), classifyRecord(b.slots[i]),
                                a.socketDescriptions[i].str(), b.socketDescriptions[i].str(),
                                std::move(runs)});
    }
}

void compareProgramMaps(const ConfigurationDocument& a, const ConfigurationDocument& b,
                        ConfigurationDiff& diff) {
    for (int n = 0; n < kChannelCount; ++n) {
        const auto i = static_cast<std::size_t>(n);
        if (!(a.programMap[i] == b.programMap[i])) {
            diff.programMap.push_back({n, a.programMap[i], b.programMap[i]});
        }
    }
    // Compared as a whole, without runs: one changed byte puts the complete data of both sides in
    // the diff.
    const auto dataA = toBytes(additionalDataMessages(a));
    const auto dataB = toBytes(additionalDataMessages(b));
    if (dataA != dataB) {
        diff.additionalData =
            BytesDifference{std::string(texts::kDiffAdditionalData), dataA, dataB};
    }
}

void compareTexts(const ConfigurationDocument& a, const ConfigurationDocument& b,
                  ConfigurationDiff& diff) {
    // Takes the texts by value, as they are moved into the diff when they differ.
    const auto add = [&diff](std::string_view field, std::string textA, std::string textB) {
        if (textA != textB) {
            diff.texts.push_back({std::string(field), std::move(textA), std::move(textB)});
        }
    };
    add(texts::kDiffTitle, a.title.str(), b.title.str());
    add(texts::kDiffDescription, a.description.str(), b.description.str());
    for (int s = 0; s < kSocketCount; ++s) {
        const auto i = static_cast<std::size_t>(s);
        add(socketName(s), a.socketDescriptions[i].str(), b.socketDescriptions[i].str());
    }
}

void compareBlocks(const ConfigurationDocument& a, const ConfigurationDocument& b,
                   ConfigurationDiff& diff) {
    for (int n = 0; n < kUserSequenceBlockCount; ++n) {
        const UserSequenceBlock& blockA = a.userSequenceBlocks[static_cast<std::size_t>(n)];
        const UserSequenceBlock& blockB = b.userSequenceBlocks[static_cast<std::size_t>(n)];
        auto runs = differingRuns(storedBlock(blockA), storedBlock(blockB));
        if (runs.empty()) {
            continue;
        }
        diff.userSequenceBlocks.push_back({n, blockA.inUse != 0, blockB.inUse != 0, blockA.inUse,
                                           blockB.inUse, toBytes(sequenceNotes(blockA)),
                                           toBytes(sequenceNotes(blockB)), std::move(runs)});
    }
}

// The magic, the version and the end block are not compared: decoding gives them the same values
// in every document. The header block is, since decoding fixes only its code and length bytes.
void compareOtherFields(const ConfigurationDocument& a, const ConfigurationDocument& b,
                        ConfigurationDiff& diff) {
    const auto add = [&diff](std::string_view field, Bytes bytesA, Bytes bytesB) {
        if (bytesA != bytesB) {
            diff.otherFields.push_back({std::string(field), std::move(bytesA), std::move(bytesB)});
        }
    };
    add(texts::kDiffReserved, reservedBytes(a), reservedBytes(b));
    add(texts::kDiffHeaderBlock, toBytes(a.headerBlock), toBytes(b.headerBlock));
    // The rows and the additional data come from this block; bytes they do not show
    // (unsupported data, another order) are still a difference of the files.
    if (diff.programMap.empty() && !diff.additionalData) {
        // Skipped when rows or additional data already differ, as the block would then repeat that
        // difference in raw form. This relies on compareProgramMaps() having filled diff before.
        add(texts::kDiffProgramMapBlock, toBytes(storedProgramMapBlock(a)),
            toBytes(storedProgramMapBlock(b)));
    }
}

// Writes the report; texts from the files go through shown().
class ReportWriter {
public:
    explicit ReportWriter(bool forTerminal) : forTerminal_(forTerminal) {}

    // Converts to UTF-8 first, because terminalText() is given the converted text. Without
    // forTerminal the text is put out as converted.
    std::string shown(const std::string& text8) const {
        const std::string utf8 = text8ToUtf8(text8);
        return forTerminal_ ? terminalText(utf8) : utf8;
    }
    void heading(std::string_view text) { out_ << text << '\n'; }
    void item(const std::string& text) { out_ << "  " << text << '\n'; }
    void sides(const std::string& a, const std::string& b) {
        out_ << "    " << texts::kDiffSideA << a << '\n'
             << "    " << texts::kDiffSideB << b << '\n';
    }
    void runs(const std::vector<ByteRun>& runs) {
        for (const ByteRun& r : runs) {
            out_ << "    "
                 << formatText(texts::kDiffBytesAt, static_cast<int>(r.offset), spaced(r.a),
                               spaced(r.b))
                 << '\n';
        }
    }
    // One side of a run is empty where its data has already ended; a fixed text then stands in for
    // the bytes, so that the line does not show a blank.
    static std::string spaced(const Bytes& bytes) {
        return bytes.empty() ? std::string(texts::kDiffNoBytes) : hexSpaced(bytes);
    }
    std::string str() const { return out_.str(); }

private:
    bool forTerminal_;
    std::ostringstream out_;
};

std::string rowText(const ProgramMapRow& row) {
    return formatText(texts::kDiffRow,
                      std::string(row.used != 0 ? texts::kDiffIncluded : texts::kDiffNotIncluded),
                      int{row.program}, int{row.volume}, int{row.pan}, int{row.reverb},
                      int{row.chorus});
}

// Notes are separated by single blanks, with the placeholder note written as a word instead of a
// note name. With no notes the list is empty, but the line is still written.
std::string blockText(bool inUse, const Bytes& notes) {
    std::string list;
    for (const std::uint8_t note : notes) {
        if (!list.empty()) {
            list += ' ';
        }
        list += note == kPlaceholderNote ? std::string(texts::kDiffPlaceholder) : noteName(note);
    }
    return std::string(inUse ? texts::kDiffInUse : texts::kDiffNotInUse) +
           formatText(texts::kDiffNotes, list);
}

} // namespace

// A new member of the diff has to be added here and in formatConfigurationDiff(), or documents
// differing only there would count as equal.
bool ConfigurationDiff::equal() const {
    return sockets.empty() && programMap.empty() && !additionalData && texts.empty() &&
           userSequenceBlocks.empty() && otherFields.empty();
}

// Compares position by position and does not realign: a byte inserted in the middle makes what
// follows differ wherever neighbouring bytes are unequal. For 01 02 03 04 against 01 09 03 04 05
// the runs are 02/09 at offset 1 and nothing/05 at offset 4. Equal input gives no runs.
std::vector<ByteRun> differingRuns(std::span<const std::uint8_t> a,
                                   std::span<const std::uint8_t> b) {
    std::vector<ByteRun> runs;
    const std::size_t end = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < end; ++i) {
        const bool inA = i < a.size();
        const bool inB = i < b.size();
        if (inA && inB && a[i] == b[i]) {
            continue;
        }
        // A run goes on while its offset plus its longer side reaches i. The longer side counts
        // because past the end of the shorter input only one side grows: 01 02 against 01 03 04 05
        // is one run at offset 1, with 02 on one side and 03 04 05 on the other.
        if (runs.empty() ||
            runs.back().offset + std::max(runs.back().a.size(), runs.back().b.size()) != i) {
            runs.push_back({i, {}, {}});
        }
        if (inA) {
            runs.back().a.push_back(a[i]);
        }
        if (inB) {
            runs.back().b.push_back(b[i]);
        }
    }
    return runs;
}

ConfigurationDiff compareConfigurations(const ConfigurationDocument& a,
                                        const ConfigurationDocument& b) {
    ConfigurationDiff diff;
    compareSockets(a, b, diff);
    compareProgramMaps(a, b, diff);
    compareTexts(a, b, diff);
    compareBlocks(a, b, diff);
    // Has to stay after compareProgramMaps(), whose results it reads from diff.
    compareOtherFields(a, b, diff);
    return diff;
}

// Sections without differences are left out with their headings, so a diff that is equal() gives
// an empty string.
std::string formatConfigurationDiff(const ConfigurationDiff& diff, bool forTerminal) {
    ReportWriter w(forTerminal);
    if (!diff.sockets.empty()) {
        w.heading(texts::kDiffSockets);
        for (const SocketDifference& s : diff.sockets) {
            w.item(socketName(s.socket));
            w.sides(std::string(kindName(s.kindA)) + ": " + w.shown(s.descriptionA),
                    std::string(kindName(s.kindB)) + ": " + w.shown(s.descriptionB));
            w.runs(s.bytes);
        }
    }
    if (!diff.programMap.empty()) {
        w.heading(texts::kDiffProgramMap);
        for (const ProgramMapRowDifference& r : diff.programMap) {
            // Channels are held from 0 and shown from 1: index 9 is printed as 10.
            w.item(formatText(texts::kDiffChannel, r.channel + 1));
            w.sides(rowText(r.a), rowText(r.b));
        }
    }
    if (diff.additionalData) {
        w.heading(texts::kDiffAdditionalData);
        w.sides(ReportWriter::spaced(diff.additionalData->a),
                ReportWriter::spaced(diff.additionalData->b));
    }
    if (!diff.texts.empty()) {
        w.heading(texts::kDiffTexts);
        for (const TextDifference& t : diff.texts) {
            // The field name is one of the program's own texts or a socket name, so it does not go
            // through shown() as the two sides do.
            w.item(t.field);
            w.sides(w.shown(t.a), w.shown(t.b));
        }
    }
    if (!diff.userSequenceBlocks.empty()) {
        w.heading(texts::kDiffUserSequenceBlocks);
        for (const UserSequenceBlockDifference& u : diff.userSequenceBlocks) {
            // Unlike the channels, the block number is printed as held, counting from 0.
            w.item(formatText(texts::kDiffBlock, u.block));
            w.sides(blockText(u.inUseA, u.notesA), blockText(u.inUseB, u.notesB));
            w.runs(u.bytes);
        }
    }
    if (!diff.otherFields.empty()) {
        w.heading(texts::kDiffOtherBytes);
        for (const BytesDifference& f : diff.otherFields) {
            w.item(f.field);
            w.sides(ReportWriter::spaced(f.a), ReportWriter::spaced(f.b));
        }
    }
    return w.str();
}

} // namespace trimbelo
